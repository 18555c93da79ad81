/*
 * Prints the membership listing and mailing labels through real printer queues and checks the PDF
 * files that CupsPdf collects from them against the reports' page model. Each test fills a
 * ReportFixture with members and runs the report through ReportCommands::runReport with a
 * QtLinePrinter aimed at a named queue or the default one. It then fetches the PDF by the job's
 * unique document title and reads back page sizes, word positions or plain text. Tests skip when
 * CupsPdf gives a reason the queue is unavailable, except the last one, which uses a queue name
 * that does not exist and scripts the feedback answers.
 */
#include "cupspdf.h"
#include "reportfixture.h"
#include "reports/mailinglabels.h"
#include "reports/membershiplisting.h"
#include "reports/qtlineprinter.h"
#include "reports/reportcommands.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// A fixed report date, so the heading compared in theListingComesOutOfTheDefaultPrinter is the
// same whatever day the test runs.
const QDate Today(2025, 3, 7);
// The listing's column heading: the second line of page 1, and absent from later pages.
const QString Header = QStringLiteral("   CODE  MEMBER NAME                PHONE         CREDIT CARD  RNDS");
// The reports' characters: Courier 12 point, 7.2 points wide.
constexpr double CharWidth = 7.2;

// The paper printers set up beside the default one: page size and unprintable edge, in points.
void paperPrinters()
{
    QTest::addColumn<QString>("printerName");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("edge");
    // Letter is 8.5 by 11 inches at 72 points per inch, giving 612 x 792; its 18 point edge is a
    // quarter inch.
    QTest::newRow("Letter") << QStringLiteral("LinkstarPDF-Letter") << 612.0 << 792.0 << 18.0;
    QTest::newRow("A4") << QStringLiteral("LinkstarPDF-A4") << 595.0 << 842.0 << 14.0;
}

// Adds count members coded from 100 up, named NAME000, NAME001 and so on. The three-digit padding
// keeps alphabetical order equal to numeric order below 1000 members, and phone, card and rounds
// change with i, so each listing line is distinct.
void addListedMembers(ReportFixture& fixture, int count)
{
    for (int i = 0; i < count; ++i) {
        MemberRecord member = ReportFixture::member(100 + i, QStringLiteral("NAME%1").arg(i, 3, 10, QLatin1Char('0')),
                                                    QStringLiteral("FIRST"));
        member.Phone1 = QStringLiteral("555-%1").arg(1000 + i);
        member.CreditCard = QStringLiteral("4500 0000 0000 %1").arg(1000 + i);
        member.Rounds = qint16(i);
        fixture.add(member);
    }
}
} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT
private:
    // Runs the all-classes membership listing dated Today as a print job on printer;
    // fixture.feedback records any message or question the run raises.
    static void runListing(ReportFixture& fixture, LinePrinter& printer)
    {
        ReportCommands::runReport(ReportTarget::Print, fixture.feedback, &printer, [&](ReportOutput& output) {
            MembershipListing(*fixture.data).run(output, MembershipListing::AllClasses, Today);
        });
    }

    // Runs the all-classes mailing labels as a print job on printer; sizeItem is the label-size
    // choice listed in labelsSitOnTheirSheets_data.
    static void runLabels(ReportFixture& fixture, LinePrinter& printer, int sizeItem)
    {
        ReportCommands::runReport(ReportTarget::Print, fixture.feedback, &printer, [&](ReportOutput& output) {
            MailingLabels(*fixture.data).PrintLabels(output, MailingLabels::AllClasses, sizeItem);
        });
    }

private slots:
    void everyPageIsThePrintersPaper_data() { paperPrinters(); }
    // Prints 70 members to a paper-specific queue. It checks that the PDF has as many pages as the
    // printer began, that each page is that paper within a point, and that each word lies inside
    // the printable area with half a point of slack. It also checks that the title and the last
    // line of page 1 fall on the rows of the 60-row page model.
    void everyPageIsThePrintersPaper()
    {
        QFETCH(QString, printerName);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, edge);
        const QString reason = CupsPdf::unavailableReason(printerName);
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));

        ReportFixture fixture;
        addListedMembers(fixture, 70);
        // A unique title lets takePdf pick this job's file out from any other PDF in the queue's
        // output.
        const QString title = CupsPdf::uniqueTitle(QStringLiteral("paper"));
        QtLinePrinter printer(printerName);
        printer.setDocumentName(title);
        runListing(fixture, printer);
        QVERIFY(fixture.feedback.messages.isEmpty());
        QTemporaryDir work;
        const QString pdf = CupsPdf::takePdf(title, work.path());
        QVERIFY2(!pdf.isEmpty(), "the printed listing did not arrive as a PDF file");

        const CupsPdf::Layout layout = CupsPdf::layout(pdf);
        // Equal counts mean no page the printer began was dropped or merged, and no extra page
        // appeared.
        QCOMPARE(layout.pages.size(), printer.pagesBegun());
        for (const QSizeF& page : layout.pages) {
            QVERIFY2(qAbs(page.width() - width) < 1 && qAbs(page.height() - height) < 1,
                     qPrintable(QStringLiteral("a page of %1 x %2 points").arg(page.width()).arg(page.height())));
        }
        // Every word inside the printable area.
        for (const CupsPdf::Word& word : layout.words) {
            QVERIFY2(word.left >= edge - 0.5 && word.right <= width - edge + 0.5 && word.top >= edge - 0.5 &&
                         word.bottom <= height - edge + 0.5,
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(word.text).arg(word.left).arg(word.top)));
        }
        // The page model is this page: the title at 3 sixtieths of the printable height, the first
        // page filled down to the page check at 58.
        const double unit = (height - 2 * edge) / 60;
        const CupsPdf::Word title1 = layout.find(QStringLiteral("MEMBERSHIP"), 1);
        // On Letter the unit is (792 - 2*18)/60 = 12.6 points, so the title's top must lie within
        // 2 points of 18 + 3*12.6 = 55.8.
        QVERIFY(qAbs(title1.top - (edge + 3 * unit)) < 2);
        // The title is indented three characters: 18 + 3*7.2 = 39.6 points on Letter.
        QVERIFY(qAbs(title1.left - (edge + 3 * CharWidth)) < 0.5);
        double lowest = 0;
        for (const CupsPdf::Word& word : layout.words) {
            if (word.page == 1)
                lowest = std::max(lowest, word.top);
        }
        // The lowest line on page 1 must reach row 56 or more: on Letter, 18 + 56*12.6 = 723.6
        // points.
        QVERIFY2(lowest >= edge + 56 * unit, qPrintable(QString::number(lowest)));
    }

    void labelsSitOnTheirSheets_data()
    {
        QTest::addColumn<int>("sizeItem");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("pitch");
        // Rows per sheet and label pitch in points. 10 rows of 72 (720) and 7 of 96 (672) fit the
        // 756 printable points of Letter, and 7 rows of 108 fill them exactly.
        QTest::newRow("4 x 1") << 0 << 10 << 72.0;
        QTest::newRow("4 x 1 1/3") << 1 << 7 << 96.0;
        QTest::newRow("4 x 1 1/2") << 2 << 7 << 108.0;
    }
    void labelsSitOnTheirSheets()
    {
        QFETCH(int, sizeItem);
        QFETCH(int, rows);
        QFETCH(double, pitch);
        const QString printerName = QStringLiteral("LinkstarPDF-Letter");
        const QString reason = CupsPdf::unavailableReason(printerName);
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));
        // The same unprintable edge as the Letter row of paperPrinters.
        constexpr double Edge = 18;

        // Ann has neither town nor postal code; the others fill the sheet exactly.
        ReportFixture fixture;
        MemberRecord ann = ReportFixture::member(101, QStringLiteral("ADAMS"), QStringLiteral("ANN"));
        ann.Street = QStringLiteral("ELM ROAD 1");
        fixture.add(ann);
        // The checks below expect addAddressed to give Ben a town containing the word TOWN and the
        // postal code Z102.
        fixture.addAddressed(102, QStringLiteral("BAKER"), QStringLiteral("BEN"));
        const QStringList lastNames{"CARTER", "DAVIS",   "EVANS", "FISHER", "GARCIA", "HUGHES",
                                    "IRWIN",  "JENKINS", "KELLY", "LOPEZ",  "MILLER", "NELSON",
                                    "OWENS",  "PARKER",  "QUINN", "REED",   "STONE",  "TURNER"};
        const QStringList firstNames{"JOHN", "MARY", "PAUL", "SUE", "TOM", "LINDA"};
        // Ann and Ben fill the first row. With 2*rows - 2 more members there are 2*rows labels,
        // two per row. For 10 rows that is 18 more, every name in lastNames.
        for (int i = 0; i < 2 * rows - 2; ++i)
            fixture.addAddressed(200 + i, lastNames.at(i), firstNames.at(i % firstNames.size()));

        const QString title = CupsPdf::uniqueTitle(QStringLiteral("labels"));
        QtLinePrinter printer(printerName);
        printer.setDocumentName(title);
        runLabels(fixture, printer, sizeItem);
        QVERIFY(fixture.feedback.messages.isEmpty());
        QTemporaryDir work;
        const QString pdf = CupsPdf::takePdf(title, work.path());
        QVERIFY2(!pdf.isEmpty(), "the printed labels did not arrive as a PDF file");
        const CupsPdf::Layout layout = CupsPdf::layout(pdf);

        // A full sheet and no empty one after it.
        QCOMPARE(layout.pages.size(), 1);
        // Filling the sheet exactly must not make the printer begin an empty second page.
        QCOMPARE(printer.pagesBegun(), 1);
        // leftColumn is 18 + 2*7.2 = 32.4 points. The right column starts a label width plus ten
        // characters further on.
        const double leftColumn = Edge + 2 * CharWidth;
        const double rightColumn = Edge + (2 + MailingLabels::LabelWidth + 10) * CharWidth;
        const CupsPdf::Word annName = layout.find(QStringLiteral("ANN"));
        const CupsPdf::Word annStreet = layout.find(QStringLiteral("ELM"));
        const CupsPdf::Word benName = layout.find(QStringLiteral("BEN"));
        const CupsPdf::Word benTown = layout.find(QStringLiteral("TOWN"));
        const CupsPdf::Word benPostal = layout.find(QStringLiteral("Z102"));
        QVERIFY(qAbs(annName.left - leftColumn) < 0.5);
        QVERIFY(qAbs(annStreet.left - leftColumn) < 0.5);
        QVERIFY(qAbs(benName.left - rightColumn) < 0.5);
        // Ben shares Ann's row, so labels fill across the row before going down.
        QVERIFY(qAbs(benName.top - annName.top) < 0.5);
        // Ben's town and postal code on Ben's label, on its third and fourth lines.
        const double line = annStreet.top - annName.top;
        QVERIFY(qAbs(benTown.left - rightColumn) < 0.5);
        QVERIFY(qAbs(benTown.top - (annName.top + 2 * line)) < 0.5);
        QVERIFY(qAbs(benPostal.left - rightColumn) < 0.5);
        QVERIFY(qAbs(benPostal.top - (annName.top + 3 * line)) < 0.5);
        // Row k begins k label heights below the first.
        for (int row = 1; row < rows; ++row) {
            // Row k's left label holds added member 2k - 2, since Ann and Ben take row 0.
            const QString firstName = firstNames.at((2 * row - 2) % firstNames.size());
            const CupsPdf::Word left = layout.find(lastNames.at(2 * row - 2));
            // The name line begins with the first name, so the last name starts that many
            // characters plus a space to the right. Row 1 is JOHN CARTER, with CARTER at 32.4 +
            // 5*7.2 = 68.4.
            QVERIFY(qAbs(left.left - (leftColumn + (firstName.size() + 1) * CharWidth)) < 0.5);
            QVERIFY2(qAbs(left.top - annName.top - row * pitch) <= 1,
                     qPrintable(QStringLiteral("row %1 at %2").arg(row).arg(left.top - annName.top)));
        }
        // When this variable names a file, page 1 of the 4 x 1 sheet is also rendered to it.
        const QString picture = qEnvironmentVariable("LINKSTAR_LABELS_PNG");
        if (!picture.isEmpty() && sizeItem == 0)
            QVERIFY(CupsPdf::renderPage(pdf, 1, 60, picture));
    }

    void theListingComesOutOfTheDefaultPrinter()
    {
        const QString reason = CupsPdf::unavailableReason();
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));

        ReportFixture fixture;
        // The club name is printed in the listing's title line, compared below.
        fixture.data->settings().ClubName = QStringLiteral("PINE VALLEY GC");
        addListedMembers(fixture, 70);
        QStringList expected;
        fixture.data->members().forEachInNameOrder([&](int, const MemberRecord& member) {
            if (member.MemberCode != 999)
                expected << MembershipListing::memberLine(member);
            return true;
        });
        const QString title = CupsPdf::uniqueTitle(QStringLiteral("listing"));
        QtLinePrinter printer;
        printer.setDocumentName(title);
        runListing(fixture, printer);
        QVERIFY(fixture.feedback.messages.isEmpty());
        QVERIFY(fixture.feedback.questions.isEmpty());
        // At least two pages are needed so the check that later pages carry no heading has a page
        // to look at.
        QVERIFY(printer.pagesBegun() >= 2);

        const QString pdf = CupsPdf::waitForPdf(title);
        QVERIFY2(!pdf.isEmpty(), "the printed listing did not arrive as a PDF file");
        QList<QStringList> pages = CupsPdf::pagesOf(CupsPdf::pdfToText(pdf));
        // The PDF is removed as soon as its text is read, so it is not left in the default queue's
        // output.
        QFile::remove(pdf);
        CupsPdf::removeMargin(pages, 3);

        QCOMPARE(pages.size(), printer.pagesBegun());
        QCOMPARE(pages[0][0], QStringLiteral("   MEMBERSHIP LISTING:  TOTAL PINE VALLEY GC   03-07-2025"));
        QCOMPARE(pages[0][1], Header);
        // Every member line, in name order and column for column; later pages carry no heading.
        QStringList printed;
        for (const QStringList& page : pages)
            printed += page;
        // Drops page 1's title and heading, leaving only member lines to compare with expected.
        printed = printed.mid(2);
        expected.prepend(QStringLiteral("    999  GUESTS         ALL"));
        QCOMPARE(printed.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QString line = expected.at(i);
            // Trailing spaces are trimmed before the comparison, to match the printed lines.
            while (line.endsWith(u' '))
                line.chop(1);
            QCOMPARE(printed.at(i), line);
        }
        QVERIFY(!pages[1].contains(Header));
    }

    void noPrinterAsksToCheckThePrinterAndCancelPrintsNothing()
    {
        ReportFixture fixture;
        QtLinePrinter printer(QStringLiteral("linkstar-no-such-printer"));
        // The first Check Printer question is answered OK, which retries, and the second Cancel.
        fixture.feedback.answerNext({Feedback::Answer::Ok, Feedback::Answer::Cancel});
        runListing(fixture, printer);

        // OK tries the printer again; Cancel gives up the report.
        QCOMPARE(fixture.feedback.questions.size(), 2);
        for (const RecordingFeedback::Message& question : fixture.feedback.questions) {
            QCOMPARE(question.text, QString());
            QCOMPARE(question.title, QStringLiteral(" Check Printer! "));
        }
        QVERIFY(fixture.feedback.messages.isEmpty());
        // Cancel gives up before any page is begun, and no warning message is shown.
        QCOMPARE(printer.pagesBegun(), 0);
    }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
