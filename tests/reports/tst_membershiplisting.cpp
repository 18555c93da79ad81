/*
 * Checks the membership listing. The fixed-width member line, the title and the header are tested
 * as plain functions. Whole runs go either to the report list window or to a RecordingPrinter,
 * always with a fixed date so the title's date is known. The helper smith fills the phone, card
 * and rounds columns. Printed runs are checked for bold heading lines, positions, page breaks
 * without a repeated heading, an empty member file, and a printer error answered with cancel.
 */
#include "recordingprinter.h"
#include "reportfixture.h"
#include "reports/membershiplisting.h"
#include "reports/reportcommands.h"
#include "reports/reportlistwindow.h"
#include "reports/reportoutput.h"

#include <QFile>
#include <QTest>

namespace {
const QDate Today(2025, 3, 7);
const QString Header = QStringLiteral("   CODE  MEMBER NAME                PHONE         CREDIT CARD  RNDS ");
// Members without phone, card and rounds: blank from column 37 to column 74.
const QString NoPhone(38, u' ');
} // namespace

class TestMembershipListing : public QObject
{
    Q_OBJECT
private:
    // A class 0 member with every listed column filled; only the code and the rounds vary.
    static MemberRecord smith(int code, int rounds)
    {
        MemberRecord member = ReportFixture::member(code, QStringLiteral("SMITH"), QStringLiteral("JOHN"));
        member.Phone1 = QStringLiteral("555-0101");
        member.CreditCard = QStringLiteral("4500123412341234");
        member.Rounds = qint16(rounds);
        return member;
    }

    // memberClass takes a class number or MembershipListing::AllClasses.
    static void runListing(ReportFixture& fixture, ReportTarget target, LinePrinter* printer, int memberClass)
    {
        ReportCommands::runReport(target, fixture.feedback, printer, [&](ReportOutput& output) {
            MembershipListing(*fixture.data).run(output, memberClass, Today);
        });
    }

private slots:
    // Display runs append to an open list window, so each test deletes it to start empty.
    void cleanup() { delete ReportListWindow::current(); }

    void memberLineColumns_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<QString>("expected");
        // A zero code and zero rounds print as blanks, and negative rounds keep their sign.
        // Columns: code right-aligned in 7 then two blanks, last name 15 wide, first name 12,
        // phone from 36, card from 49, rounds right-aligned at the end.
        QTest::newRow("zero code and zero rounds")
            << 0 << 0 << "         SMITH          JOHN        555-0101     4500123412341234         ";
        QTest::newRow("code and rounds")
            << 123 << 17 << "    123  SMITH          JOHN        555-0101     4500123412341234       17";
        QTest::newRow("four digits, negative rounds")
            << 4321 << -2 << "   4321  SMITH          JOHN        555-0101     4500123412341234       -2";
    }
    void memberLineColumns()
    {
        QFETCH(int, code);
        QFETCH(int, rounds);
        QFETCH(QString, expected);
        const QString line = MembershipListing::memberLine(smith(code, rounds));
        QCOMPARE(line, expected);
        // Every case is exactly 74 characters wide.
        QCOMPARE(line.size(), 74);
    }

    void longFieldsAreCutToTheirColumns()
    {
        MemberRecord member = smith(7, 3);
        member.LastName = QStringLiteral("WOLFESCHLEGELSTEINHAUSEN");
        // The last name is cut to its 15 columns ("WOLFESCHLEGELST") and runs straight into the
        // first name with no blank between.
        QCOMPARE(MembershipListing::memberLine(member),
                 QStringLiteral("      7  WOLFESCHLEGELSTJOHN        555-0101     4500123412341234        3"));
    }

    void titleAndHeader()
    {
        // Class name, club name and date share one title line; the date is written month-day-year
        // with dashes.
        QCOMPARE(MembershipListing::titleLine(QStringLiteral("MEN"), QStringLiteral(" PINE VALLEY GC       "), Today),
                 QStringLiteral("   MEMBERSHIP LISTING:  MEN PINE VALLEY GC   03-07-2025"));
        const QString header = MembershipListing::headerLine();
        QCOMPARE(header, Header);
        QCOMPARE(header.indexOf(QLatin1String("PHONE")), 36);
        QCOMPARE(header.indexOf(QLatin1String("CREDIT CARD")), 50);
        QCOMPARE(header.indexOf(QLatin1String("RNDS")), 63);
    }

    void displayListsMembersInNameOrder()
    {
        ReportFixture fixture;
        fixture.add(smith(123, 4));
        fixture.add(ReportFixture::member(210, QStringLiteral("ADAMS"), QStringLiteral("ANN"), 1));
        // A record with no last name is left out of the listing.
        fixture.add(ReportFixture::member(300, QString(), QStringLiteral("NONAME")));
        fixture.add(ReportFixture::member(44, QStringLiteral("BROWN"), QStringLiteral("BOB")));
        runListing(fixture, ReportTarget::Display, nullptr, MembershipListing::AllClasses);

        ReportListWindow* window = ReportListWindow::current();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Membership Listing TOTAL"));
        // Rows are sorted by last name. The all-classes run also lists ADAMS of class 1 and the
        // guests record 999, and its title says TOTAL.
        QCOMPARE(window->lines(),
                 (QStringList{Header, "    210  ADAMS          ANN         " + NoPhone,
                              "     44  BROWN          BOB         " + NoPhone,
                              "    999  GUESTS         ALL         " + NoPhone,
                              "    123  SMITH          JOHN        555-0101     4500123412341234        4"}));
    }

    void byClassListsOnlyThatClass()
    {
        ReportFixture fixture;
        fixture.add(smith(123, 0));
        fixture.add(ReportFixture::member(210, QStringLiteral("ADAMS"), QStringLiteral("ANN"), 1));
        runListing(fixture, ReportTarget::Display, nullptr, 1);
        ReportListWindow* window = ReportListWindow::current();
        // Class 1 is titled LADIES and lists neither SMITH, of class 0, nor the guests record.
        QCOMPARE(window->windowTitle(), QStringLiteral("Membership Listing LADIES"));
        QCOMPARE(window->lines(), (QStringList{Header, "    210  ADAMS          ANN         " + NoPhone}));
    }

    void displayAppendsToTheOpenListWindow()
    {
        ReportFixture fixture;
        runListing(fixture, ReportTarget::Display, nullptr, MembershipListing::AllClasses);
        // The second run adds its header and rows below the first in the same window, and the
        // title follows the latest run. Class 5 still lists the guests record.
        runListing(fixture, ReportTarget::Display, nullptr, 5);
        const QString guests = QStringLiteral("    999  GUESTS         ALL         ") + NoPhone;
        QCOMPARE(ReportListWindow::current()->lines(), (QStringList{Header, guests, Header, guests}));
        QCOMPARE(ReportListWindow::current()->windowTitle(), QStringLiteral("Membership Listing CLASS B"));
    }

    void printHasTheTitleAndHeaderInBold()
    {
        ReportFixture fixture;
        fixture.data->settings().ClubName = QStringLiteral("PINE VALLEY GC");
        fixture.add(smith(123, 4));
        RecordingPrinter printer;
        // Class 0 is titled MEN and does not list the guests record.
        runListing(fixture, ReportTarget::Print, &printer, 0);

        QCOMPARE(printer.texts(),
                 (QStringList{QString(), "   MEMBERSHIP LISTING:  MEN PINE VALLEY GC   03-07-2025", Header,
                              "    123  SMITH          JOHN        555-0101     4500123412341234        4"}));
        QVERIFY(printer.lines[1].bold);
        QVERIFY(printer.lines[2].bold);
        QVERIFY(!printer.lines[3].bold);
        // The title stands at position 3, although the empty line before it opened at 0.
        QCOMPARE(printer.lines[1].position, 3.0);
        QCOMPARE(printer.ended, 1);
        // A run without printer errors leaves no feedback messages.
        QVERIFY(fixture.feedback.messages.isEmpty());
    }

    void longListingContinuesOnNewPagesWithoutHeading()
    {
        ReportFixture fixture;
        // Sixty class 0 members, M000 to M059. The guests record is not in class 0, so sixty rows
        // follow the header.
        for (int i = 0; i < 60; ++i)
            fixture.add(ReportFixture::member(100 + i, QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0')),
                                              QStringLiteral("X")));
        RecordingPrinter printer;
        runListing(fixture, ReportTarget::Print, &printer, 0);

        // Page 1: the opening empty line at 0, title at 3, header at 4, members from 5 to 57.
        const QStringList first = printer.textsOfPage(1);
        QCOMPARE(first.size(), 3 + 53);
        QVERIFY(first.last().contains(QLatin1String("M052")));
        QCOMPARE(printer.lines[first.size() - 1].position, 57.0);
        // Page 2 begins with one empty line at 3 and goes on with the next member; no heading.
        const QStringList second = printer.textsOfPage(2);
        QCOMPARE(printer.pages, 2);
        QCOMPARE(second.first(), QString());
        QCOMPARE(printer.lines[first.size()].position, 3.0);
        QVERIFY(second.at(1).contains(QLatin1String("M053")));
        // 53 members on page 1 and 7 on page 2 account for all 60.
        QCOMPARE(second.size(), 1 + 7);
        QVERIFY(!second.contains(Header));
        QCOMPARE(printer.ended, 1);
    }

    void anEmptyMemberFileEndsAfterTitleAndHeader()
    {
        ReportFixture fixture;
        // Emptying the member file removes every record, the guests record included, so nothing
        // follows the header.
        QVERIFY(QFile::resize(fixture.path(QStringLiteral("members.txt")), 0));
        RecordingPrinter printer;
        runListing(fixture, ReportTarget::Print, &printer, MembershipListing::AllClasses);
        QCOMPARE(printer.texts().size(), 3);
        QCOMPARE(printer.texts().last(), Header);
        QCOMPARE(printer.ended, 1);
    }

    void noPrinterCancelEndsWithNothingPrinted()
    {
        ReportFixture fixture;
        RecordingPrinter printer;
        // Only the next printLine fails, so the run's very first line gets the queued error.
        printer.failNext(RecordingPrinter::Step::PrintLine, 68);
        // The one question the run asks is answered with cancel. After it the recorder holds no
        // lines and endDocument has not been called.
        fixture.feedback.answerNext({Feedback::Answer::Cancel});
        runListing(fixture, ReportTarget::Print, &printer, MembershipListing::AllClasses);
        QCOMPARE(fixture.feedback.questions.size(), 1);
        QCOMPARE(fixture.feedback.questions[0].title, QStringLiteral(" Check Printer! "));
        QVERIFY(printer.lines.isEmpty());
        QCOMPARE(printer.ended, 0);
    }
};

QTEST_MAIN(TestMembershipListing)
#include "tst_membershiplisting.moc"
