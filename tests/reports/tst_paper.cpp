/*
 * Checks that a report keeps its pages on every paper route: the preview, a real print job
 * captured as a PDF through the CupsPdf test helper, and a file saved by PdfExport. It also covers
 * the PDF and preview buttons of the report list window, and the statistics chart on screen, on
 * the recorder and on a rendered PDF page. Reports travel as PaperReport values, which pair a
 * function writing to a ReportOutput with the file name to offer and the feedback to report to.
 * Modal dialogs are answered by zero-delay timers set up before the click that opens them.
 */
#include "cupspdf.h"
#include "recordingprinter.h"
#include "reportfixture.h"
#include "reports/membershiplisting.h"
#include "reports/paperbuttons.h"
#include "reports/pdfexport.h"
#include "reports/pictureview.h"
#include "reports/reportcommands.h"
#include "reports/reportlistwindow.h"
#include "reports/reportpreview.h"
#include "reports/selectionwindow.h"
#include "reports/teetimestatistics.h"
#include "support/fixedclock.h"
#include "ui/screencontext.h"

#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
const QDate Today(2026, 12, 13);

// Class 0 members NAME000, NAME001 and so on, with codes from 100 and phones from 555-1000.
void addMembers(ReportFixture& fixture, int count)
{
    for (int i = 0; i < count; ++i) {
        MemberRecord member = ReportFixture::member(100 + i, QStringLiteral("NAME%1").arg(i, 3, 10, QLatin1Char('0')),
                                                    QStringLiteral("FIRST"));
        member.Phone1 = QStringLiteral("555-%1").arg(1000 + i);
        fixture.add(member);
    }
}

// The lambda holds the data set by reference, so the fixture must outlive the returned report.
PaperReport listing(ReportFixture& fixture)
{
    DataSet& data = *fixture.data;
    return {
        [&data](ReportOutput& output) { MembershipListing(data).run(output, MembershipListing::AllClasses, Today); },
        PaperReport::fileNameOf(QStringLiteral("membership-listing"), Today), &fixture.feedback};
}

// Gives every month and class a nonzero count. Class c in month m gets 10 + m × (c + 1) players,
// so month 3 class 2 has 19. Carts run from 5 to 16, and cancellations cycle 0, 1, 2, 3.
void fillSeason(SettingsRecord& settings)
{
    for (int month = 0; month < 12; ++month) {
        for (int memberClass = 0; memberClass < 6; ++memberClass)
            (*settings.classPlayers(memberClass))[month] = 10 + month * (memberClass + 1);
        settings.MonthCarts[month] = 5 + month;
        settings.MonthCancellations[month] = month % 4;
    }
}

// Pixels that are neither white nor nearly so, inside the rectangle.
int inkedPixels(const QImage& image, const QRect& area)
{
    // A pixel counts when its gray level is under 200; the rectangle is clipped to the image
    // first.
    int inked = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            inked += qGray(image.pixel(x, y)) < 200 ? 1 : 0;
    }
    return inked;
}

// Answers the next file chooser with this path, and tells the name it offered.
void answerFileChooser(const QString& path, QString* offered)
{
    // A zero-delay timer fires once an event loop runs, which here is the file dialog's modal loop
    // after the click, so this must be called before the click.
    QTimer::singleShot(0, [path, offered] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(chooser);
        QCOMPARE(chooser->objectName(), QStringLiteral("PdfFileChooser"));
        *offered = QFileInfo(chooser->selectedFiles().value(0)).fileName();
        // The offered name is the first preselected file; the given path then replaces it.
        chooser->selectFile(path);
        // Called through QDialog, where accept is public; the virtual call still runs the file
        // dialog's own accept.
        static_cast<QDialog*>(chooser)->accept();
    });
}

QList<QStringList> textPages(const QString& pdf)
{
    // Extracts the PDF's text and splits it by page.
    return CupsPdf::pagesOf(CupsPdf::pdfToText(pdf));
}
} // namespace

class TestPaper : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { delete ReportListWindow::current(); }

    void previewPrinterAndPdfHoldTheSamePages()
    {
        // Without a working print-to-PDF setup the test is skipped, with the helper's reason.
        const QString reason = CupsPdf::unavailableReason();
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));
        ReportFixture fixture;
        // 130 members spread the listing over at least three pages.
        addMembers(fixture, 130);
        const PaperReport report = listing(fixture);

        ReportPreview preview(report);
        preview.show();
        // Makes the preview lay out its pages, so pageCount is current.
        preview.pages()->updatePreview();
        const int previewPages = preview.pageCount();
        QVERIFY(previewPages >= 3);

        // Printing from the preview.
        const QString title = CupsPdf::uniqueTitle(QStringLiteral("preview"));
        // A unique job title lets takePdf pick this job's file out of the printed output.
        preview.printer()->setDocName(title);
        preview.pages()->print();
        QTemporaryDir work;
        const QString printed = CupsPdf::takePdf(title, work.path());
        // The saved file uses the same name the report would offer.
        QVERIFY2(!printed.isEmpty(), "the listing printed from the preview did not arrive as a PDF file");

        const QString saved = work.filePath(report.fileName);
        QVERIFY(PdfExport::save(report, saved));
        QVERIFY(fixture.feedback.messages.isEmpty());

        const QList<QStringList> printedPages = textPages(printed);
        QCOMPARE(printedPages.size(), previewPages);
        QCOMPARE(CupsPdf::layout(saved).pages.size(), previewPages);
        // All three routes must agree on page count and on each page's text.
        QCOMPARE(textPages(saved), printedPages);
        QVERIFY(printedPages.first().first().contains(QLatin1String("MEMBERSHIP LISTING:  TOTAL")));
    }

    void theListWindowOffersPreviewAndPdfOfItsReport()
    {
        ReportFixture fixture;
        addMembers(fixture, 3);
        FixedClock clock(Today);
        ScreenContext context{*fixture.data, clock, fixture.feedback};
        // Clicking cmd1 on the selection window opened with "C" runs a report into the list
        // window; its PDF below holds the membership listing.
        SelectionWindow selection(context, QStringLiteral("C"));
        selection.findChild<QPushButton*>(QStringLiteral("cmd1"))->click();
        ReportListWindow* window = ReportListWindow::current();
        QVERIFY(window);
        auto* pdfButton = window->findChild<QPushButton*>(QStringLiteral("cmdPdf"));
        auto* previewButton = window->findChild<QPushButton*>(QStringLiteral("cmdPreview"));
        QVERIFY(pdfButton && previewButton);
        QCOMPARE(pdfButton->text(), QStringLiteral("Save as PDF…"));
        QCOMPARE(previewButton->text(), QStringLiteral("Preview…"));
        QVERIFY(pdfButton->isEnabled() && previewButton->isEnabled());

        QTemporaryDir work;
        const QString path = work.filePath(QStringLiteral("listing.pdf"));
        QString offered;
        // Set up before the click, which blocks in the modal chooser until the timer accepts it.
        answerFileChooser(path, &offered);
        pdfButton->click();
        // The offered name comes from the report's base name and the run date.
        QCOMPARE(offered, QStringLiteral("membership-listing-2026-12-13.pdf"));
        const QList<QStringList> pages = textPages(path);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages.first().first().contains(QLatin1String("MEMBERSHIP LISTING:  TOTAL")));
        QVERIFY(pages.first().join(u'\n').contains(QLatin1String("NAME002")));

        // The preview of the same report, closed again.
        QTimer::singleShot(0, [] {
            auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
            QVERIFY(preview);
            QCOMPARE(preview->pageCount(), 1);
            preview->reject();
        });
        // The click opens the preview modally and returns once the timer has checked its single
        // page and rejected it.
        previewButton->click();
    }

    void theStatisticsChartIsOnScreenAndOnPaper()
    {
        ReportFixture fixture;
        fillSeason(fixture.data->settings());
        FixedClock clock(Today);
        ScreenContext context{*fixture.data, clock, fixture.feedback};

        // On the screen, beside the summary.
        ReportCommands::showStatistics(context, ReportTarget::Display);
        ReportListWindow* window = ReportListWindow::current();
        QVERIFY(window);
        auto* chart = window->findChild<PictureView*>();
        QVERIFY(chart && chart->isVisible());
        const QImage onScreen = chart->grab().toImage();
        // At least a twentieth of the grabbed chart must be inked.
        QVERIFY(inkedPixels(onScreen, onScreen.rect()) > onScreen.width() * onScreen.height() / 20);

        // On paper, under the summary's last line.
        RecordingPrinter recorded;
        ReportCommands::showStatistics(context, ReportTarget::Print, &recorded);
        QCOMPARE(recorded.pictures.size(), 1);
        // The picture starts one unit below the summary's last line and is 30 units tall.
        QCOMPARE(recorded.pictures.first().top, recorded.lines.last().position + 1);
        QCOMPARE(recorded.pictures.first().bottom - recorded.pictures.first().top, 30.0);

        // In the PDF file: the page is inked where the chart stands, and not below it.
        const PaperReport report = ReportCommands::statisticsReport(context);
        QCOMPARE(report.fileName, QStringLiteral("tee-time-summary-2026-12-13.pdf"));
        QTemporaryDir work;
        const QString pdf = work.filePath(report.fileName);
        QVERIFY(PdfExport::save(report, pdf));
        const CupsPdf::Layout layout = CupsPdf::layout(pdf);
        QCOMPARE(layout.pages.size(), 1);
        const CupsPdf::Word cancellations = layout.find(QStringLiteral("CANCELLATIONS"));
        QVERIFY(cancellations.page == 1);
        const QString png = work.filePath(QStringLiteral("summary.png"));
        // At 72 dots per inch one pixel is one PDF point, so the layout's word positions and page
        // height map straight onto pixels.
        QVERIFY(CupsPdf::renderPage(pdf, 1, 72, png));
        const QImage page(png);
        // The chart area runs from 16 pixels below the CANCELLATIONS word down to 95% of the page
        // height.
        const int chartTop = int(cancellations.bottom) + 16;
        const int chartBottom = int(layout.pages.first().height() * 0.95);
        const QRect chartArea(0, chartTop, page.width(), chartBottom - chartTop);
        QVERIFY2(inkedPixels(page, chartArea) > chartArea.width() * chartArea.height() / 20,
                 qPrintable(QString::number(inkedPixels(page, chartArea))));
        QVERIFY(layout.find(QStringLiteral("Players")).page == 1);

        // When this environment variable names a file, the page is also rendered there at 80 dots
        // per inch.
        const QString picture = qEnvironmentVariable("LINKSTAR_STATISTICS_PNG");
        if (!picture.isEmpty())
            QVERIFY(CupsPdf::renderPage(pdf, 1, 80, picture));
    }
};

QTEST_MAIN(TestPaper)
#include "tst_paper.moc"
