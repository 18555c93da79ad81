#include "cupspdf.h"
#include "reportfixture.h"
#include "reports/membershiplisting.h"
#include "reports/qtlineprinter.h"
#include "reports/reportcommands.h"

#include <QTest>

namespace {
const QDate Today(2025, 3, 7);
const QString Header = QStringLiteral("   CODE  MEMBER NAME                PHONE         CREDIT CARD  RNDS");
} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT
private:
    static void runListing(ReportFixture& fixture, LinePrinter& printer)
    {
        ReportCommands::runReport(ReportTarget::Print, fixture.feedback, &printer, [&](ReportOutput& output) {
            MembershipListing(*fixture.data).run(output, MembershipListing::AllClasses, Today);
        });
    }

private slots:
    void theListingComesOutOfTheDefaultPrinter()
    {
        const QString reason = CupsPdf::unavailableReason();
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));

        ReportFixture fixture;
        fixture.data->settings().ClubName = QStringLiteral("PINE VALLEY GC");
        QStringList expected;
        for (int i = 0; i < 70; ++i) {
            MemberRecord member = ReportFixture::member(
                100 + i, QStringLiteral("NAME%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("FIRST"));
            member.Phone1 = QStringLiteral("555-%1").arg(1000 + i);
            member.CreditCard = QStringLiteral("4500 0000 0000 %1").arg(1000 + i);
            member.Rounds = qint16(i);
            fixture.add(member);
            expected << MembershipListing::memberLine(member);
        }
        const QString title = CupsPdf::uniqueTitle(QStringLiteral("listing"));
        QtLinePrinter printer;
        printer.setDocumentName(title);
        runListing(fixture, printer);
        QVERIFY(fixture.feedback.messages.isEmpty());
        QVERIFY(fixture.feedback.questions.isEmpty());
        QVERIFY(printer.pagesBegun() >= 2);

        const QString pdf = CupsPdf::waitForPdf(title);
        QVERIFY2(!pdf.isEmpty(), "the printed listing did not arrive as a PDF file");
        QList<QStringList> pages = CupsPdf::pagesOf(CupsPdf::pdfToText(pdf));
        QFile::remove(pdf);
        CupsPdf::removeMargin(pages, 3);

        QCOMPARE(pages.size(), printer.pagesBegun());
        QCOMPARE(pages[0][0], QStringLiteral("   MEMBERSHIP LISTING:  TOTAL PINE VALLEY GC   03-07-2025"));
        QCOMPARE(pages[0][1], Header);
        // Every member line, in name order and column for column; later pages carry no heading.
        QStringList printed;
        for (const QStringList& page : pages)
            printed += page;
        printed = printed.mid(2);
        expected.prepend(QStringLiteral("    999  GUESTS         ALL"));
        QCOMPARE(printed.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QString line = expected.at(i);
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
        fixture.feedback.answerNext({Feedback::Answer::Ok, Feedback::Answer::Cancel});
        runListing(fixture, printer);

        // OK tries the printer again; Cancel gives up the report.
        QCOMPARE(fixture.feedback.questions.size(), 2);
        for (const RecordingFeedback::Message& question : fixture.feedback.questions) {
            QCOMPARE(question.text, QString());
            QCOMPARE(question.title, QStringLiteral(" Check Printer! "));
        }
        QVERIFY(fixture.feedback.messages.isEmpty());
        QCOMPARE(printer.pagesBegun(), 0);
    }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
