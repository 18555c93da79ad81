/*
 * Checks the printed day sheet end to end. The sheet is sent to a print queue that writes PDF, the
 * file is collected, and its text, word positions and rendered pixels are compared with what was
 * printed. Each test builds bookings with BookingFixture and sets entry mode C. It then prints
 * with DaySheet::printDay or builds DaySheet::paperReport, and reads the result back through the
 * CupsPdf helpers. Tests that need the PDF queue skip, with the reason CupsPdf gives, when it is
 * not available. The last test drives the tee sheet window's buttons and answers their modal
 * dialogs from zero-delay timers.
 */
#include "booking/daysheet.h"
#include "booking/teesheetwindow.h"
#include "bookingfixture.h"
#include "reports/cupspdf.h"
#include "reports/pdfexport.h"
#include "reports/qtlineprinter.h"
#include "reports/recordingprinter.h"
#include "reports/reportpreview.h"

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Runs of dark pixels met going down the column x from y to y + height (in pixels).
int darkRunsDown(const QImage& image, int x, int y, int height)
{
    // Counts light-to-dark transitions, so a line several pixels thick is one run, and a column
    // crossing a box's top and bottom edges gives 2. Rows outside the image are clamped away, so a
    // start above row 0 or a height past the bottom simply scans fewer rows.
    int runs = 0;
    bool inRun = false;
    for (int row = std::max(0, y); row < std::min(image.height(), y + height); ++row) {
        const bool dark = qGray(image.pixel(x, row)) < 128;
        if (dark && !inRun)
            ++runs;
        inRun = dark;
    }
    return runs;
}

// Brings recorded lines into the shape of text read back from a PDF: trailing spaces are dropped
// and lines left empty are removed, so "AB  " becomes "AB" and "   " disappears.
QStringList withoutTrailingBlanks(const QStringList& lines)
{
    QStringList kept;
    for (QString line : lines) {
        while (line.endsWith(u' '))
            line.chop(1);
        if (!line.isEmpty())
            kept << line;
    }
    return kept;
}
} // namespace

class TestDaySheetPrinting : public QObject
{
    Q_OBJECT
private slots:
    void theDaySheetComesOutWithItsWriteInBoxes()
    {
        // An empty reason means the PDF print queue can be used; otherwise the test is skipped
        // rather than failed.
        const QString reason = CupsPdf::unavailableReason();
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));

        BookingFixture fixture;
        fixture.configure([](SettingsRecord& s) {
            s.EntryMode = QStringLiteral("C");
            s.ClubName = QStringLiteral("PINE VALLEY GC");
        });
        // Two partners are written into this booking's record, so the sheet must print them on an
        // indented line under the member's line.
        const int smith =
            fixture.addBooking(BookingFixture::Tuesday, QStringLiteral("09:00"), 4, BookingFixture::Smith, 2);
        BookingRecord partners = fixture.booking(smith);
        partners.Player2 = QStringLiteral("JONES");
        partners.Player3 = QStringLiteral("BROWN");
        QCOMPARE(fixture.data->bookings().rewrite(smith, partners), 0);
        fixture.addBooking(BookingFixture::Tuesday, QStringLiteral("10:00"), 3, BookingFixture::Guests);
        fixture.addBooking(BookingFixture::Tuesday, QStringLiteral("11:15"), 2, BookingFixture::Jones, 1,
                           QStringLiteral("C"));
        // One restriction row on the same day, from 420 to 435 minutes, which the sheet prints as
        // the 07:00 event line with its players and carts.
        RestrictionRecord cup = RestrictionRecord::blank();
        cup.EventDate = BookingFixture::Tuesday;
        cup.StartMin[0] = 420;
        cup.EndMin[0] = 435;
        cup.Players[0] = 8;
        cup.Carts[0] = 4;
        cup.EventName[0] = QStringLiteral("SPRING CUP");
        QCOMPARE(fixture.data->restrictions().append(cup), 0);
        SheetState state;
        state.SheetDate = BookingFixture::Tuesday;
        state.CurrentMemberCode = BookingFixture::Guests;

        const QString title = CupsPdf::uniqueTitle(QStringLiteral("daysheet"));
        QtLinePrinter printer;
        printer.setDocumentName(title);
        // Printed twice from the same state, once to the real queue and once to RecordingPrinter,
        // so the PDF text can be checked line for line against what printDay emitted.
        DaySheet::printDay(*fixture.data, fixture.clock, fixture.feedback, state, &printer);
        // No message or question may be raised, since nothing in the test answers them.
        QVERIFY(fixture.feedback.messages.isEmpty());
        QVERIFY(fixture.feedback.questions.isEmpty());
        RecordingPrinter recorded;
        DaySheet::printDay(*fixture.data, fixture.clock, fixture.feedback, state, &recorded);

        // Waits for the queue to deliver the file, then moves it into the temporary folder,
        // falling back to copy and remove when rename fails, so it is deleted with that folder.
        const QString pdf = CupsPdf::waitForPdf(title);
        QVERIFY2(!pdf.isEmpty(), "the printed day sheet did not arrive as a PDF file");
        QTemporaryDir work;
        const QString keptPdf = work.filePath(QStringLiteral("daysheet.pdf"));
        QVERIFY(QFile::rename(pdf, keptPdf) || (QFile::copy(pdf, keptPdf) && QFile::remove(pdf)));

        // The lines are there, in order, page after page.
        QList<QStringList> pages = CupsPdf::pagesOf(CupsPdf::pdfToText(keptPdf));
        CupsPdf::removeMargin(pages, 4);
        // One PDF page for each page the printer began, so page breaks match.
        QCOMPARE(pages.size(), printer.pagesBegun());
        QStringList printed;
        for (const QStringList& page : pages)
            printed += page;
        QCOMPARE(printed.mid(0, 4),
                 (QStringList{"    PINE VALLEY GC", "    TEE TIME RESERVATIONS FOR Tuesday, Mar 05, 2024", "    06:00",
                              "    06:08"}));
        QVERIFY(printed.contains(QStringLiteral("    07:00   8  4 SPRING CUP")));
        QVERIFY(printed.contains(QStringLiteral("    09:00    4  2 SMITH JOHN")));
        QVERIFY(printed.contains(QStringLiteral("                  JONES           BROWN")));
        QVERIFY(printed.contains(QStringLiteral("    TOTAL PLAYERS: 7 TOTAL CARTS: 6")));
        QCOMPARE(printed.last(), QStringLiteral("             JONES"));
        // Once blank lines and trailing spaces are dropped, every recorded line matches the PDF
        // text, in the same order.
        QCOMPARE(printed, withoutTrailingBlanks(recorded.texts()));

        // Six boxes beside a free time: going down through the middle of each, its top and its
        // bottom edge, and nothing of the next time's boxes.
        const QList<CupsPdf::Word> words = CupsPdf::words(keptPdf);
        // Only page 1 words are searched, since only page 1 is rendered; a word not found comes
        // back default-constructed.
        const auto at = [&words](const QString& text) {
            for (const CupsPdf::Word& word : words) {
                if (word.page == 1 && word.text == text)
                    return word;
            }
            return CupsPdf::Word{};
        };
        const CupsPdf::Word six = at(QStringLiteral("06:00"));
        const CupsPdf::Word eight = at(QStringLiteral("06:08"));
        QVERIFY(six.page == 1 && eight.page == 1);
        const QString png = work.filePath(QStringLiteral("page1.png"));
        constexpr int Dpi = 144;
        QVERIFY(CupsPdf::renderPage(keptPdf, 1, Dpi, png));
        const QImage page(png);
        QVERIFY(!page.isNull());
        // At 144 dpi one point is two pixels.
        const double pixelsPerPoint = Dpi / 72.0;
        // Distance between consecutive time rows in points; the scan covers 80% of it so it stops
        // before the next row's boxes.
        const double rowPitch = eight.top - six.top;
        for (const auto& [left, right] : DaySheet::Boxes) {
            // Box edges are twips counted from the right edge of the 06:00 word. A box from 900 to
            // 2900 twips has its middle at 1900 twips, which is 95 points right of the word, or
            // 190 pixels at this resolution.
            const double middle = six.right + (left + right) / 2.0 / 20.0; // twips to points
            const int x = int(middle * pixelsPerPoint);
            // Starts 3 points above the time's top so the box's top edge is crossed even if it
            // sits a little above the text.
            const int top = int((six.top - 3) * pixelsPerPoint);
            QCOMPARE(darkRunsDown(page, x, top, int(rowPitch * 0.8 * pixelsPerPoint)), 2);
        }

        // When this variable names a file, page 1 is also rendered there at 80 dpi for inspection.
        const QString picture = qEnvironmentVariable("LINKSTAR_DAYSHEET_PNG");
        if (!picture.isEmpty())
            QVERIFY(CupsPdf::renderPage(keptPdf, 1, 80, picture));
    }

    void fullPagesStayInsideTheLetterPage()
    {
        const QString printerName = QStringLiteral("LinkstarPDF-Letter");
        const QString reason = CupsPdf::unavailableReason(printerName);
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));
        // US Letter in points, with an 18-point margin on every side; the checks below allow half
        // a point of slack.
        constexpr double Width = 612, Height = 792, Edge = 18;

        // Ninety-six times a day, most of them free: pages full of write-in boxes. One member with
        // a long name pays by card: the line is wider than the paper.
        BookingFixture fixture;
        fixture.configure([](SettingsRecord& s) { s.EntryMode = QStringLiteral("C"); });
        // A long member name plus a card number in GuestCard1 make the booking line wider than the
        // paper, so the card part has to move to a line of its own.
        fixture.addMember(104, QStringLiteral("CHRISTOPHERS"), QStringLiteral("WORTHINGTONSMY"), 0);
        const int number = fixture.addBooking(BookingFixture::Tuesday, QStringLiteral("08:00"), 4, 104, 2);
        BookingRecord paying = fixture.booking(number);
        paying.GuestCard1 = QStringLiteral("4500 1234 5678 9012");
        QCOMPARE(fixture.data->bookings().rewrite(number, paying), 0);
        SheetState state;
        state.SheetDate = BookingFixture::Tuesday;
        state.CurrentMemberCode = BookingFixture::Guests;

        const QString title = CupsPdf::uniqueTitle(QStringLiteral("fullday"));
        QtLinePrinter printer(printerName);
        printer.setDocumentName(title);
        DaySheet::printDay(*fixture.data, fixture.clock, fixture.feedback, state, &printer);
        QVERIFY(fixture.feedback.messages.isEmpty());
        QTemporaryDir work;
        const QString pdf = CupsPdf::takePdf(title, work.path());
        QVERIFY2(!pdf.isEmpty(), "the printed day sheet did not arrive as a PDF file");
        const CupsPdf::Layout layout = CupsPdf::layout(pdf);
        QVERIFY(layout.pages.size() >= 3);
        QCOMPARE(layout.pages.size(), printer.pagesBegun());

        for (const CupsPdf::Word& word : layout.words) {
            QVERIFY2(word.left >= Edge - 0.5 && word.right <= Width - Edge + 0.5 && word.bottom <= Height - Edge + 0.5,
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(word.text).arg(word.right).arg(word.bottom)));
        }
        // The card part stands whole on the line under the name.
        const CupsPdf::Word name = layout.find(QStringLiteral("WORTHINGTONSMY"));
        const CupsPdf::Word card = layout.find(QStringLiteral("CREDIT"));
        const CupsPdf::Word lastDigits = layout.find(QStringLiteral("9012"));
        QVERIFY(qAbs(card.left - (Edge + 18 * 7.2)) < 0.5);
        QVERIFY(card.top > name.top + 5 && card.top < name.top + 20);
        QVERIFY(qAbs(lastDigits.top - card.top) < 0.5);

        // Nothing drawn below the printable area of any full page, boxes included; the last free
        // time of each full page has its boxes whole above it.
        for (int page = 1; page < layout.pages.size(); ++page) {
            // Pages 1 to size−1 only, so the last page, which may be part full, is not held to
            // these checks. Rendering at 72 dpi makes one pixel one point, so page coordinates
            // serve directly as pixel coordinates.
            const QString png = work.filePath(QStringLiteral("page%1.png").arg(page));
            QVERIFY(CupsPdf::renderPage(pdf, page, 72, png));
            const QImage image(png);
            QVERIFY(!image.isNull());
            double lowestTime = 0;
            for (const CupsPdf::Word& word : layout.words) {
                // A time is any five-character word with a colon in the middle, as in 06:00; the
                // largest top is the lowest time on the page.
                if (word.page == page && word.text.size() == 5 && word.text.at(2) == u':')
                    lowestTime = std::max(lowestTime, word.top);
            }
            // A full page must put its last time within 60 points of the bottom margin.
            QVERIFY(lowestTime > Height - Edge - 60);
            int inked = 0;
            // Every pixel below the margin line must be light; at Letter height that is row 775
            // downward.
            for (int y = int(Height - Edge) + 1; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    inked += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            }
            QCOMPARE(inked, 0);
            // The boxes of the lowest time: dark at their top and bottom edges going down through
            // the first name box.
            const int x = int(Edge + 9 * 7.2 + (900 + 2900) / 2.0 / 20.0);
            // Scans from 2 points above the lowest time down to the margin line, expecting that
            // time's boxes whole: one top edge and one bottom edge.
            QCOMPARE(darkRunsDown(image, x, int(lowestTime) - 2, int(Height - Edge) - int(lowestTime) + 2), 2);
        }
    }

    void previewPrinterAndPdfGetTheSameDaySheet()
    {
        const QString reason = CupsPdf::unavailableReason();
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));
        BookingFixture fixture;
        fixture.configure([](SettingsRecord& s) { s.EntryMode = QStringLiteral("C"); });
        fixture.addBooking(BookingFixture::Tuesday, QStringLiteral("09:00"), 4, BookingFixture::Smith, 2);
        SheetState state;
        state.SheetDate = BookingFixture::Tuesday;
        state.CurrentMemberCode = BookingFixture::Guests;
        // paperReport builds the sheet as a report value used by both preview and PDF export; its
        // file name carries the sheet date.
        const PaperReport report = DaySheet::paperReport(*fixture.data, fixture.clock, fixture.feedback, state);
        QCOMPARE(report.fileName, QStringLiteral("day-sheet-2024-03-05.pdf"));

        const QString title = CupsPdf::uniqueTitle(QStringLiteral("daysheetpages"));
        QtLinePrinter printer;
        printer.setDocumentName(title);
        DaySheet::printDay(*fixture.data, fixture.clock, fixture.feedback, state, &printer);
        ReportPreview preview(report);
        preview.show();
        // Forces the preview to lay out its pages now, so pageCount covers the whole report.
        preview.pages()->updatePreview();
        QCOMPARE(preview.pageCount(), printer.pagesBegun());

        QTemporaryDir work;
        const QString printed = CupsPdf::takePdf(title, work.path());
        QVERIFY(!printed.isEmpty());
        const QString saved = work.filePath(report.fileName);
        QVERIFY(PdfExport::save(report, saved));
        QCOMPARE(CupsPdf::layout(saved).pages.size(), printer.pagesBegun());
        // The exported file's text must equal the printed file's, page by page, so both paths
        // share content and pagination.
        QCOMPARE(CupsPdf::pagesOf(CupsPdf::pdfToText(saved)), CupsPdf::pagesOf(CupsPdf::pdfToText(printed)));
    }

    void theTeeSheetOffersPreviewAndPdfAtTheCounter()
    {
        BookingFixture fixture;
        // This window gets member code 101 and is built before the entry mode is set; both buttons
        // must be disabled. It is deleted before the counter window is built.
        QPointer<TeeSheetWindow> member =
            new TeeSheetWindow(ScreenContext{*fixture.data, fixture.clock, fixture.feedback}, QStringLiteral("101"),
                               BookingFixture::Tuesday);
        QVERIFY(!member->findChild<QPushButton*>(QStringLiteral("cmdPreview"))->isEnabled());
        QVERIFY(!member->findChild<QPushButton*>(QStringLiteral("cmdPdf"))->isEnabled());
        delete member;

        // Entry mode C is set first, then a window with no member code is opened; here both
        // buttons must be enabled and visible.
        fixture.configure([](SettingsRecord& s) { s.EntryMode = QStringLiteral("C"); });
        TeeSheetWindow counter(ScreenContext{*fixture.data, fixture.clock, fixture.feedback}, QString(),
                               BookingFixture::Tuesday);
        counter.show();
        auto* preview = counter.findChild<QPushButton*>(QStringLiteral("cmdPreview"));
        auto* pdf = counter.findChild<QPushButton*>(QStringLiteral("cmdPdf"));
        QVERIFY(preview && preview->isEnabled() && preview->isVisible());
        QVERIFY(pdf && pdf->isEnabled() && pdf->isVisible());
        QCOMPARE(preview->text(), QStringLiteral("Preview…"));
        QCOMPARE(pdf->text(), QStringLiteral("Save as PDF…"));

        QTemporaryDir work;
        const QString path = work.filePath(QStringLiteral("today.pdf"));
        QString offered;
        // Queued before the click because pdf->click() blocks in the modal file dialog. The timer
        // fires inside that dialog's event loop, records the offered name, points the chooser at
        // the temporary path and accepts.
        QTimer::singleShot(0, [&] {
            auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(chooser);
            offered = QFileInfo(chooser->selectedFiles().value(0)).fileName();
            chooser->selectFile(path);
            static_cast<QDialog*>(chooser)->accept();
        });
        pdf->click();
        QCOMPARE(offered, QStringLiteral("day-sheet-2024-03-05.pdf"));
        const QStringList lines = CupsPdf::pagesOf(CupsPdf::pdfToText(path)).value(0);
        QVERIFY(!lines.isEmpty());
        QVERIFY(lines.join(u'\n').contains(QLatin1String("TEE TIME RESERVATIONS FOR Tuesday, Mar 05, 2024")));

        int previewPages = 0;
        // Same approach for preview: reads the page count of the shown ReportPreview, then closes
        // it.
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
            QVERIFY(shown);
            previewPages = shown->pageCount();
            shown->reject();
        });
        preview->click();
        // Preview pages must equal the pages of the PDF just saved.
        QCOMPARE(previewPages, CupsPdf::layout(path).pages.size());
    }
};

QTEST_MAIN(TestDaySheetPrinting)
#include "tst_daysheetprinting.moc"
