/*
 * Qt Test suite for the tee-time summary. It checks the text layout that
 * TeeTimeStatistics::summaryLines builds from a settings record, how
 * ReportCommands::showStatistics pages that text and a chart onto a recording printer or appends
 * it to the report list window, and what ClearStatistics does after a Cancel or Ok answer. The
 * layout is 20 lines: a header, a blank line, twelve month rows, a blank line, a PLAYERS totals
 * row, two blank lines, then the carts and cancellations lines. fillCounts gives several tests the
 * same counts to work from, and cleanup deletes the list window after each test.
 */
#include "recordingprinter.h"
#include "reportfixture.h"
#include "reports/reportcommands.h"
#include "reports/reportlistwindow.h"
#include "reports/teetimestatistics.h"
#include "support/fixedclock.h"
#include "ui/screencontext.h"

#include <QTest>

namespace {
QString blanks(int n)
{
    return QString(n, u' ');
}
// The header is 56 characters wide: the 7-character month label and seven 7-character columns.
const QString Header = QStringLiteral("  MONTH    MEN    LAD    JUN    SEN      A      B  TOTAL");
const QStringList MonthNames{"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// A settings record with counts in January and March, and counts beyond December that never show.
void fillCounts(SettingsRecord& settings)
{
    // January men 5 and March's row give a men total of 5 + 12 = 17.
    settings.MenPlayers[0] = 5;
    settings.MenPlayers[2] = 12;
    settings.LadiesPlayers[2] = 4;
    // A negative count, to show that it is printed and summed with its sign.
    settings.SeniorPlayers[2] = -3;
    settings.ClassAPlayers[2] = 100;
    settings.ClassBPlayers[2] = 7;
    settings.MonthCarts[0] = 3;
    // Index 11 is December. Carts therefore total 3 + 4 = 7, and index 12's 99 is left out.
    settings.MonthCarts[11] = 4;
    settings.MonthCancellations[2] = 2;
    // Indexes 12 and 30 lie beyond December and must not reach any row or total.
    settings.MenPlayers[12] = 500;
    settings.MonthCarts[12] = 99;
    settings.MonthCancellations[30] = 8;
}
} // namespace

class TestTeeTimeStatistics : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { delete ReportListWindow::current(); }

    // Zero counts print as blanks, not as 0. Each month row and the PLAYERS row are still padded
    // to 56 characters, and the carts and cancellations labels are followed by five blanks.
    void allCountersZero()
    {
        const QStringList lines = TeeTimeStatistics::summaryLines(SettingsRecord::blank());
        QStringList expected{Header, QString()};
        for (const QString& month : MonthNames)
            expected << "    " + month + blanks(49);
        expected << QString() << " PLAYERS" + blanks(48) << QString() << QString();
        expected << " TOTAL CARTS BOOKED  " + blanks(5) << " TOTAL CANCELLATIONS " + blanks(5);
        QCOMPARE(lines, expected);
        QCOMPARE(lines.first().size(), 56);
        QCOMPARE(lines.at(2).size(), 56);
    }

    void monthRowsTotalsAndSums()
    {
        SettingsRecord settings = SettingsRecord::blank();
        fillCounts(settings);
        const QStringList lines = TeeTimeStatistics::summaryLines(settings);
        // January: Men shows 5, the next five columns are blank (5 * 7), and the row total 5 ends
        // the line after six blanks of padding.
        QCOMPARE(lines.at(2), "    JAN      5" + blanks(5 * 7 + 6) + "5");
        QCOMPARE(lines.at(3), QStringLiteral("    FEB") + blanks(49));
        // A negative count keeps its sign and is added with it.
        QCOMPARE(lines.at(4), QStringLiteral("    MAR     12      4            -3    100      7    120"));
        QCOMPARE(lines.at(14), QString());
        QCOMPARE(lines.at(15), QStringLiteral(" PLAYERS    17      4            -3    100      7    125"));
        QCOMPARE(lines.at(18), QStringLiteral(" TOTAL CARTS BOOKED      7"));
        QCOMPARE(lines.at(19), QStringLiteral(" TOTAL CANCELLATIONS     2"));
        QCOMPARE(lines.size(), 20);
    }

    void totalsEndInTheColumnsOfTheirMonthFigures()
    {
        SettingsRecord settings = SettingsRecord::blank();
        for (int memberClass = 0; memberClass < 6; ++memberClass)
            (*settings.classPlayers(memberClass))[5] = 1;
        const QStringList lines = TeeTimeStatistics::summaryLines(settings);
        const QString june = lines.at(7);
        const QString totals = lines.at(15);
        QCOMPARE(june, QStringLiteral("    JUN      1      1      1      1      1      1      6"));
        QCOMPARE(totals, QStringLiteral(" PLAYERS     1      1      1      1      1      1      6"));
        // From column 8 onward, every non-blank character of the totals row sits over a non-blank
        // character of June's row, so both rows end their figures in the same columns.
        for (int column = 8; column < 56; ++column)
            QCOMPARE(totals.at(column) != u' ', june.at(column) != u' ');
    }

    void largeCountsAreSummedWithoutOverflowAndPrintedInFull()
    {
        SettingsRecord settings = SettingsRecord::blank();
        // 30000 + 30000 = 60000 is more than a 16-bit total could hold, and June's 123456 is wider
        // than its field.
        settings.MenPlayers[4] = 30000;
        settings.LadiesPlayers[4] = 30000;
        settings.MenPlayers[5] = 123456;
        settings.MonthCarts[4] = 40000;
        const QStringList lines = TeeTimeStatistics::summaryLines(settings);
        QCOMPARE(lines.at(6), "    MAY  30000  30000" + blanks(4 * 7 + 2) + "60000");
        // A figure wider than its field widens the line rather than being cut.
        QCOMPARE(lines.at(7), "    JUN  123456" + blanks(5 * 7 + 2) + "123456");
        // Men total 30000 + 123456 = 153456, ladies 30000, and the grand total 153456 + 30000 =
        // 183456.
        QCOMPARE(lines.at(15), " PLAYERS153456  30000" + blanks(4 * 7 + 1) + "183456");
        QCOMPARE(lines.at(18), QStringLiteral(" TOTAL CARTS BOOKED  40000"));
    }

    void printChecksThePageAfterAllButTheLastTwoLines()
    {
        ReportFixture fixture;
        FixedClock clock(QDate(2025, 3, 7));
        ScreenContext context{*fixture.data, clock, fixture.feedback};
        fillCounts(fixture.data->settings());

        RecordingPrinter tall;
        tall.lineUnits = 3;
        ReportCommands::showStatistics(context, ReportTarget::Print, &tall);
        // The carts line, beyond the check, ends at the foot of the page; the cancellations line
        // would reach below it and goes on a new page that begins with an empty line.
        const QStringList summary = TeeTimeStatistics::summaryLines(fixture.data->settings());
        QCOMPARE(tall.pages, 2);
        // Page 1 starts with one text of its own, followed by every summary line except the last.
        QCOMPARE(tall.textsOfPage(1).mid(1), summary.mid(0, summary.size() - 1));
        // The chart follows a line below.
        QCOMPARE(tall.textsOfPage(2), (QStringList{QString(), summary.last(), QString()}));
        QCOMPARE(tall.lines.at(1).position, 3.0);
        QCOMPARE(tall.lines.at(summary.size() - 1).position, 57.0);
        QCOMPARE(tall.ended, 1);

        RecordingPrinter taller;
        // With 4 units per line the break comes earlier, and the chart moves to page 3.
        taller.lineUnits = 4;
        ReportCommands::showStatistics(context, ReportTarget::Print, &taller);
        // December's row ends at 59: the rest goes on a page that begins with an empty line. The
        // chart, half a page high, no longer fits under it and takes a third page.
        QCOMPARE(taller.pages, 3);
        QCOMPARE(taller.pictures.size(), 1);
        QCOMPARE(taller.pictures.first().page, 3);
        QCOMPARE(taller.textsOfPage(1).last(), QStringLiteral("    DEC") + blanks(49));
        QCOMPARE(taller.textsOfPage(2).mid(0, 3),
                 (QStringList{QString(), QString(), " PLAYERS    17      4            -3    100      7    125"}));
    }

    void summaryTreatsAnInvalidArgumentAsAnyOtherError()
    {
        ReportFixture fixture;
        FixedClock clock(QDate(2025, 3, 7));
        ScreenContext context{*fixture.data, clock, fixture.feedback};
        RecordingPrinter printer;
        // The printer fails the font-size step with error 5. showStatistics shows one message
        // titled with that number, has printed only one empty text, and never finishes the
        // document.
        printer.failNext(RecordingPrinter::Step::FontSize, 5);
        ReportCommands::showStatistics(context, ReportTarget::Print, &printer);
        QCOMPARE(fixture.feedback.messages.size(), 1);
        QCOMPARE(fixture.feedback.messages[0].title, QStringLiteral(" Error Number  5"));
        QCOMPARE(printer.texts(), QStringList{QString()});
        QCOMPARE(printer.ended, 0);
    }

    void displayAppendsToTheOpenListWindow()
    {
        ReportFixture fixture;
        FixedClock clock(QDate(2025, 3, 7));
        ScreenContext context{*fixture.data, clock, fixture.feedback};
        // The list window is already open with a line in it. Display appends the blank-settings
        // summary below that line and does not replace it. The title ends with a blank.
        ReportListWindow::open()->appendLine(QStringLiteral("an earlier report"));
        ReportCommands::showStatistics(context, ReportTarget::Display);
        ReportListWindow* window = ReportListWindow::current();
        QCOMPARE(window->windowTitle(), QStringLiteral("Tee-Time Summary "));
        QVERIFY(window->isVisible());
        QCOMPARE(window->lines(), QStringList{QStringLiteral("an earlier report")} +
                                      TeeTimeStatistics::summaryLines(SettingsRecord::blank()));
    }

    void clearCancelledChangesNothing()
    {
        ReportFixture fixture;
        MemberRecord smith = ReportFixture::member(123, QStringLiteral("SMITH"), QStringLiteral("JOHN"));
        smith.Rounds = 9;
        fixture.add(smith);
        fillCounts(fixture.data->settings());
        // The counts are saved first, so the file holds them and reloadSettings can prove they
        // survived.
        QCOMPARE(fixture.data->saveSettings(), 0);
        fixture.feedback.answerNext({Feedback::Answer::Cancel});
        // After a Cancel answer, one Critical question is asked with the safe default set. Neither
        // the member's rounds nor the month counts on file change.
        TeeTimeStatistics(*fixture.data, fixture.feedback).ClearStatistics();

        QCOMPARE(fixture.feedback.questions.size(), 1);
        QCOMPARE(fixture.feedback.questions[0].text,
                 QStringLiteral("This Resets all Monthly Totals and Member Rounds to Zero!"));
        QCOMPARE(fixture.feedback.questions[0].title, QStringLiteral("Attention"));
        QCOMPARE(fixture.feedback.questions[0].icon, Feedback::Icon::Critical);
        QVERIFY(fixture.feedback.questions[0].safeDefault);
        QCOMPARE(fixture.data->members().readOrBlank(2).Rounds, qint16(9));
        fixture.data->reloadSettings();
        QCOMPARE(fixture.data->settings().MenPlayers[2], 12);
    }

    void clearZeroesRoundsAndTheFirstThirteenMonths()
    {
        ReportFixture fixture;
        MemberRecord smith = ReportFixture::member(123, QStringLiteral("SMITH"), QStringLiteral("JOHN"));
        smith.Rounds = 9;
        fixture.add(smith);
        // A removed member's slot is rewritten too.
        MemberRecord removed = ReportFixture::member(0, QString(), QString());
        removed.Rounds = 4;
        fixture.add(removed);
        fillCounts(fixture.data->settings());
        fixture.data->settings().ClassBPlayers[13] = 6;
        // The file now holds the counts plus ClassBPlayers[13] = 6.
        QCOMPARE(fixture.data->saveSettings(), 0);
        // Held in memory only: clearing starts from the file.
        fixture.data->settings().ClubName = QStringLiteral("NOT SAVED");

        // Clearing runs twice with Ok, and both runs must pass without any message.
        for (int run = 0; run < 2; ++run) {
            fixture.feedback.answerNext({Feedback::Answer::Ok});
            TeeTimeStatistics(*fixture.data, fixture.feedback).ClearStatistics();
        }

        for (int number = 1; number <= 3; ++number)
            QCOMPARE(fixture.data->members().readOrBlank(number).Rounds, qint16(0));
        // The in-memory name is gone, because clearing starts from the file, which has a blank
        // ClubName.
        QVERIFY(fixture.data->settings().ClubName.trimmed().isEmpty());
        fixture.data->reloadSettings();
        const SettingsRecord& settings = fixture.data->settings();
        for (const SettingsRecord::MonthCounts* counts :
             {&settings.MenPlayers, &settings.LadiesPlayers, &settings.JuniorPlayers, &settings.SeniorPlayers,
              &settings.ClassAPlayers, &settings.ClassBPlayers, &settings.MonthCarts, &settings.MonthCancellations}) {
            // Months 0 to 12 of all eight arrays read back as zero, while indexes 13 and 30 keep
            // their values.
            for (int month = 0; month <= 12; ++month)
                QCOMPARE((*counts)[month], 0);
        }
        QCOMPARE(settings.ClassBPlayers[13], 6);
        QCOMPARE(settings.MonthCancellations[30], 8);
        QVERIFY(fixture.feedback.messages.isEmpty());
    }
};

// Supplies main() for this suite. The moc include is needed for the Q_OBJECT class defined here.
QTEST_MAIN(TestTeeTimeStatistics)
#include "tst_teetimestatistics.moc"
