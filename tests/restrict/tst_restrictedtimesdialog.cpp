// The Restricted Times screen: its tabs, the weekday grid by mouse, closing with and without asking,
// and the tournament and league tabs driven through their boxes.
#include "restrict/restrictedtimesdialog.h"
#include "restrict/restrictgrid.h"
#include "store/conversions.h"
#include "store/dataset.h"
#include "store/fileerror.h"
#include "support/datafolder.h"
#include "support/filesizelimit.h"
#include "support/fixedclock.h"
#include "support/widgetfinder.h"
#include "ui/htmlhelp.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {
// Store code for 20 May 2024, written out as arithmetic (850260). Tests seed records under it or
// look them up by it, and the tournament test shows that typing 0520 on that tab reaches a record
// with this code.
const qint32 May20 = 2024 * 420 + 5 * 32 + 20;

// Sends a synthetic tab-style focus-out, so the box runs its leave handling (reformatting,
// lookups, prompts) without moving real focus. This works even before the window has any focus.
void leave(QWidget* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

// Clicks the middle of the cell through the viewport, because an item view takes its mouse input
// there rather than on the grid widget itself. The default is a left click; RightButton reaches
// the help path instead.
void clickCell(RestrictGrid* grid, int row, int column, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint centre = grid->visualItemRect(grid->item(row, column)).center();
    QTest::mouseClick(grid->viewport(), button, {}, centre);
}

} // namespace

// Each test builds its own DataFolder and dialog, so records and settings never carry over. What
// the tests share is the fixed clock and the help instance.
class TestRestrictedTimesDialog : public QObject
{
    Q_OBJECT
private slots:
    void opensOnTheWeekdaysTab();
    void clickingAnEndCellWithOnlyAStartStoresTheStartAndClearsTheEnd();
    void saveWritesTheSettingsRecord();
    void escapeAfterChangesNeitherAsksNorSaves();
    void exitAsksAndYesSaves();
    void exitAfterSaveDoesNotAskAndDropsLaterChanges();
    void exitWithoutChangesDoesNotAsk();
    void rightClickOnTheGridOpensHelp();
    void tournamentEnteredThroughTheTab();
    void leavingTheStartBoxWithoutADateAsksForOne();
    void closingFromTheStartBoxAsksNothing();
    void playersBoxRefusesWhatTheFieldCannotHold();
    void leagueTypingCountsAsAChange();
    void leagueStopShowsTheFirstDateAsOnFile();
    void hintOfTheGridReachesTheStatusLine();
    void weekdaySaveThatDoesNotLandIsToldAndKept();
    void exitAsksOnlyForTheChangesOfItsOwnTab();
    void clickWithEmptyBoxesClearsAPairOnlyWhenAskedTo_data();
    void clickWithEmptyBoxesClearsAPairOnlyWhenAskedTo();
    void everyHeadingOfTheEntryListsIsInView_data();
    void everyHeadingOfTheEntryListsIsInView();
    void aCommandByAccessKeyFirstLooksUpTheTypedDate_data();
    void aCommandByAccessKeyFirstLooksUpTheTypedDate();

private:
    // Fixed today of 6 May 2024. Its year fills in dates typed as month and day, so 0520 becomes
    // 05-20-24.
    FixedClock m_clock{QDate(2024, 5, 6)};
};

void TestRestrictedTimesDialog::opensOnTheWeekdaysTab()
{
    DataFolder folder;
    // Settings are seeded before the dialog is built, because the grid takes its working copy
    // then. 480 and 600 are minutes after midnight, shown as 08:00 and 10:00.
    folder.data().settings().RestrictMon[2] = 480;
    folder.data().settings().RestrictMon[3] = 600;
    RestrictedTimesDialog window({folder.data(), m_clock, folder.feedback()});
    QCOMPARE(window.windowTitle(), QStringLiteral("Restricted Times"));
    auto* tabs = findControl<QTabWidget>(window, "tabs");
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Weekdays"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Tournaments"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Seasonal"));
    QCOMPARE(tabs->currentIndex(), 0);
    auto* grid = findControl<RestrictGrid>(window, "weekdayGrid");
    // Eight rows are the header plus Sunday to Saturday. Thirteen columns are the day name and six
    // start/end pairs, where column c shows array index c-1, so RestrictMon[2] appears at row 2,
    // column 3.
    QCOMPARE(grid->rowCount(), 8);
    QCOMPARE(grid->columnCount(), 13);
    QCOMPARE(grid->cellText(0, 0), QStringLiteral("Day"));
    QCOMPARE(grid->cellText(0, 1), QStringLiteral("Start"));
    QCOMPARE(grid->cellText(0, 12), QStringLiteral("End"));
    QCOMPARE(grid->cellText(1, 0), QStringLiteral("Sun"));
    QCOMPARE(grid->cellText(7, 0), QStringLiteral("Sat"));
    QCOMPARE(grid->cellText(2, 3), QStringLiteral("08:00"));
    QCOMPARE(grid->cellText(2, 4), QStringLiteral("10:00"));
    QCOMPARE(grid->cellText(2, 1), QString());
    // Loading stored values does not count as a change.
    QVERIFY(!window.changed());
}

void TestRestrictedTimesDialog::clickingAnEndCellWithOnlyAStartStoresTheStartAndClearsTheEnd()
{
    DataFolder folder;
    // Saturday's last pair, columns 11 and 12, starts filled with 10:00 to 12:00, so the click
    // below has an old end to clear.
    folder.data().settings().RestrictSat[10] = 600;
    folder.data().settings().RestrictSat[11] = 720;
    RestrictedTimesDialog window({folder.data(), m_clock, folder.feedback()});
    window.show();
    auto* start = findControl<QLineEdit>(window, "weekdayStart");
    QTest::keyClicks(start, QStringLiteral("1530"));
    // Only leaving the box turns 1530 into 15:30; the cell then shows the box text as it stands.
    leave(start);
    QCOMPARE(start->text(), QStringLiteral("15:30"));
    auto* grid = findControl<RestrictGrid>(window, "weekdayGrid");
    // An end-column click with an empty End box writes the start, empties the old 12:00 end and
    // clears the Start box for the next entry.
    clickCell(grid, 7, 12);
    QCOMPARE(grid->cellText(7, 11), QStringLiteral("15:30"));
    QCOMPARE(grid->cellText(7, 12), QString());
    QCOMPARE(start->text(), QString());
    QVERIFY(window.changed());
    // The header row and the day column choose nothing.
    QTest::keyClicks(start, QStringLiteral("0900"));
    clickCell(grid, 0, 3);
    clickCell(grid, 3, 0);
    // Still 0900 rather than 09:00: the box was never left, and neither click consumed its text.
    QCOMPARE(start->text(), QStringLiteral("0900"));
    QCOMPARE(grid->cellText(3, 1), QString());
}

void TestRestrictedTimesDialog::saveWritesTheSettingsRecord()
{
    DataFolder folder;
    RestrictedTimesDialog window({folder.data(), m_clock, folder.feedback()});
    window.show();
    QTest::keyClicks(findControl<QLineEdit>(window, "weekdayStart"), QStringLiteral("0800"));
    QTest::keyClicks(findControl<QLineEdit>(window, "weekdayEnd"), QStringLiteral("1000"));
    clickCell(findControl<RestrictGrid>(window, "weekdayGrid"), 1, 4); // Sunday, ladies
    QCOMPARE(folder.data().settings().RestrictSun[2], qint16(0));      // the grid is a working copy
    // Save writes the working copy into the settings record; an empty message list means no error
    // was reported.
    QTest::mouseClick(findControl<QPushButton>(window, "weekdaySave"), Qt::LeftButton);
    QVERIFY(folder.feedback().messages.isEmpty());
    // Reopening reads the settings back from disk, so the checks below see what was written and
    // not the in-memory copy.
    QVERIFY(folder.reopen());
    QCOMPARE(folder.data().settings().RestrictSun[2], qint16(480));
    QCOMPARE(folder.data().settings().RestrictSun[3], qint16(600));
}

void TestRestrictedTimesDialog::escapeAfterChangesNeitherAsksNorSaves()
{
    DataFolder folder;
    RestrictedTimesDialog window({folder.data(), m_clock, folder.feedback()});
    window.show();
    QTest::keyClicks(findControl<QLineEdit>(window, "weekdayStart"), QStringLiteral("0800"));
    clickCell(findControl<RestrictGrid>(window, "weekdayGrid"), 1, 1);
    QVERIFY(window.changed());
    // Escape closes at once: despite the change seen above there is no question, and nothing
    // reaches the file.
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QVERIFY(folder.feedback().questions.isEmpty());
    QVERIFY(folder.reopen());
    QCOMPARE(folder.data().settings().RestrictSun[0], qint16(0));
}

void TestRestrictedTimesDialog::exitAsksAndYesSaves()
{
    DataFolder folder;
    RestrictedTimesDialog window({folder.data(), m_clock, folder.feedback()});
    window.show();
    QTest::keyClicks(findControl<QLineEdit>(window, "weekdayStart"), QStringLiteral("0700"));
    QTest::keyClicks(findControl<QLineEdit>(window, "weekdayEnd"), QStringLiteral("0800"));
    clickCell(findControl<RestrictGrid>(window, "weekdayGrid"), 2, 9); // Monday, class A
    // The Yes is queued before the click so that the question Exit asks finds its answer waiting.
    folder.feedback().answerNext({Feedback::Answer::Yes});
    QTest::mouseClick(findControl<QPushButton>(window, "weekdayExit"), Qt::LeftButton);
    QCOMPARE(folder.feedback().questions.size(), 1);
    QCOMPARE(folder.feedback().questions[0].text, QStringLiteral("Save Changes?"));
    QCOMPARE(folder.feedback().questions[0].title, QStringLiteral("Attention"));
    QVERIFY(!window.isVisible());
    QVERIFY(folder.reopen());
    // 0700 and 0800 become 420 and 480 minutes in Monday's pair at indices 8 and 9, which are
    // columns 9 and 10.
    QCOMPARE(folder.data().settings().RestrictMon[8], qint16(420));
    QCOMPARE(folder.data().settings().RestrictMon[9], qint16(480));
}

void TestRestrictedTimesDialog::exitAfterSaveDoesNotAskAndDropsLaterChanges()
{
    DataFolder folder;
    RestrictedTimesDialog window({folder.data(), m_clock, folder.feedback()});
    window.show();
    auto* grid = findControl<RestrictGrid>(window, "weekdayGrid");
    QTest::keyClicks(findControl<QLineEdit>(window, "weekdayStart"), QStringLiteral("0700"));
    clickCell(grid, 1, 1);
    // Saving clears the changed state, so the Monday edit made afterwards is lost when Exit closes
    // without asking.
    QTest::mouseClick(findControl<QPushButton>(window, "weekdaySave"), Qt::LeftButton);
    QTest::keyClicks(findControl<QLineEdit>(window, "weekdayStart"), QStringLiteral("0900"));
    clickCell(grid, 2, 1);
    QTest::mouseClick(findControl<QPushButton>(window, "weekdayExit"), Qt::LeftButton);
    QVERIFY(folder.feedback().questions.isEmpty());
    QVERIFY(folder.reopen());
    QCOMPARE(folder.data().settings().RestrictSun[0], qint16(420));
    QCOMPARE(folder.data().settings().RestrictMon[0], qint16(0));
}

void TestRestrictedTimesDialog::exitWithoutChangesDoesNotAsk()
{
    DataFolder folder;
    RestrictedTimesDialog window({folder.data(), m_clock, folder.feedback()});
    window.show();
    // Exit is pressed on the Tournaments page while the Weekdays tab is current; with nothing
    // changed it closes straight away.
    QTest::mouseClick(findControl<QPushButton>(window, "tournamentExit"), Qt::LeftButton);
    QVERIFY(folder.feedback().questions.isEmpty());
    QVERIFY(!window.isVisible());
}

void TestRestrictedTimesDialog::rightClickOnTheGridOpensHelp()
{
    DataFolder folder;
    RestrictedTimesDialog window({folder.data(), m_clock, folder.feedback()});
    window.show();
    auto* grid = findControl<RestrictGrid>(window, "weekdayGrid");
    QTest::keyClicks(findControl<QLineEdit>(window, "weekdayStart"), QStringLiteral("0700"));
    // With a start typed, a right click opens help on topic 100 instead of placing the time.
    clickCell(grid, 1, 1, Qt::RightButton);
    QCOMPARE(HTMLHelp::instance().currentTopic(), 100);
    QCOMPARE(grid->cellText(1, 1), QString()); // the right button places nothing
    // Help is a single shared instance, so its windows are closed here to keep them out of later
    // tests.
    HTMLHelp::instance().closeAll();
}

void TestRestrictedTimesDialog::tournamentEnteredThroughTheTab()
{
    DataFolder folder;
    RestrictedTimesDialog window({folder.data(), m_clock, folder.feedback()});
    window.show();
    // Index 1 is Tournaments, as the first test checks.
    findControl<QTabWidget>(window, "tabs")->setCurrentIndex(1);
    auto* date = findControl<QLineEdit>(window, "tournamentDate");
    QTest::keyClicks(date, QStringLiteral("0520"));
    leave(date);
    // The year comes from the fixed clock.
    QCOMPARE(date->text(), QStringLiteral("05-20-24"));
    auto* start = findControl<QLineEdit>(window, "tournamentStart");
    QTest::keyClicks(start, QStringLiteral("0800"));
    leave(start);
    QCOMPARE(start->text(), QStringLiteral("08:00"));
    // The End box is never left, so the list shows 1200 as typed while the start, which was left,
    // shows 08:00.
    QTest::keyClicks(findControl<QLineEdit>(window, "tournamentEnd"), QStringLiteral("1200"));
    auto* name = findControl<QLineEdit>(window, "tournamentName");
    QTest::keyClicks(name, QStringLiteral("member-guest"));
    // The name box upper-cases as it is typed into.
    QCOMPARE(name->text(), QStringLiteral("MEMBER-GUEST"));
    QTest::keyClicks(findControl<QLineEdit>(window, "tournamentPlayers"), QStringLiteral("48"));
    QTest::keyClicks(findControl<QLineEdit>(window, "tournamentCarts"), QStringLiteral("12"));
    // Accept moves the boxes into the first list row below the header and clears them for another
    // entry.
    QTest::mouseClick(findControl<QPushButton>(window, "tournamentAccept"), Qt::LeftButton);
    auto* list = findControl<RestrictGrid>(window, "tournamentList");
    QCOMPARE(list->cellText(0, 2), QStringLiteral("Tournament"));
    QCOMPARE(list->cellText(1, 0), QStringLiteral("08:00"));
    QCOMPARE(list->cellText(1, 1), QStringLiteral("1200"));
    QCOMPARE(list->cellText(1, 2), QStringLiteral("MEMBER-GUEST"));
    QCOMPARE(start->text(), QString());
    // Save writes the date's record and then empties the date box and the list.
    QTest::mouseClick(findControl<QPushButton>(window, "tournamentSave"), Qt::LeftButton);
    QCOMPARE(date->text(), QString());
    QCOMPARE(list->cellText(1, 0), QString());

    RestrictionRecord record;
    // The saved record is found under May20. The unformatted 1200 is still stored as 720 minutes.
    QCOMPARE(folder.data().restrictions().findByDate(May20, &record), 1);
    QCOMPARE(record.StartMin[0], qint16(480));
    QCOMPARE(record.EndMin[0], qint16(720));
    QCOMPARE(record.EventName[0].trimmed(), QStringLiteral("MEMBER-GUEST"));
    QCOMPARE(record.Players[0], qint16(48));
    QCOMPARE(record.Carts[0], qint16(12));

    // Looking the date up again and clicking the row brings the entry back into the boxes.
    QTest::keyClicks(date, QStringLiteral("0520"));
    leave(date);
    // Clicking the name cell of row 1 fills the boxes from that entry, with the start in its 08:00
    // form.
    clickCell(list, 1, 2);
    QCOMPARE(start->text(), QStringLiteral("08:00"));
    QCOMPARE(findControl<QLineEdit>(window, "tournamentCarts")->text(), QStringLiteral("12"));
}

void TestRestrictedTimesDialog::leavingTheStartBoxWithoutADateAsksForOne()
{
    DataFolder folder;
    RestrictedTimesDialog window({folder.data(), m_clock, folder.feedback()});
    window.show();
    findControl<QTabWidget>(window, "tabs")->setCurrentIndex(1);
    auto* start = findControl<QLineEdit>(window, "tournamentStart");
    QTest::keyClicks(start, QStringLiteral("0800"));
    // Leaving the start while the date box is empty gives exactly one Enter Date message and
    // leaves 0800 unformatted.
    leave(start);
    QCOMPARE(folder.feedback().messages.size(), 1);
    QCOMPARE(folder.feedback().messages[0].text, QStringLiteral("Enter Date"));
    QCOMPARE(folder.feedback().messages[0].title, QStringLiteral("Attention"));
    QCOMPARE(start->text(), QStringLiteral("0800"));
}

void TestRestrictedTimesDialog::closingFromTheStartBoxAsksNothing()
{
    DataFolder folder;
    RestrictedTimesDialog window({folder.data(), m_clock, folder.feedback()});
    window.show();
    window.activateWindow();
    // Real activation is needed so that setFocus truly gives the start box focus and closing truly
    // takes focus away from it.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    findControl<QTabWidget>(window, "tabs")->setCurrentIndex(1);
    auto* start = findControl<QLineEdit>(window, "tournamentStart");
    start->setFocus();
    QVERIFY(start->hasFocus());
    // Escape from the box closes the window, and the focus-out caused by closing raises no Enter
    // Date message.
    QTest::keyClick(start, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QVERIFY(folder.feedback().messages.isEmpty());
}

void TestRestrictedTimesDialog::playersBoxRefusesWhatTheFieldCannotHold()
{
    DataFolder folder;
    RestrictedTimesDialog window({folder.data(), m_clock, folder.feedback()});
    // The window is never shown; typing into hidden boxes still runs their input limits.
    auto* players = findControl<QLineEdit>(window, "tournamentPlayers");
    QTest::keyClicks(players, QStringLiteral("12B"));
    // A letter is kept as typed, so what this box limits is length, not characters.
    QCOMPARE(players->text(), QStringLiteral("12B"));
    players->clear();
    QTest::keyClicks(players, QStringLiteral("400000"));
    // Only four characters go in: two zeros are refused, and two beeps are counted before the
    // rounds box is used.
    QCOMPARE(players->text(), QStringLiteral("4000"));
    QCOMPARE(folder.feedback().beeps, 2);
    auto* rounds = findControl<QLineEdit>(window, "leagueRounds");
    QTest::keyClicks(rounds, QStringLiteral("99999"));
    // The league rounds box also holds four characters.
    QCOMPARE(rounds->text(), QStringLiteral("9999"));
}

void TestRestrictedTimesDialog::leagueTypingCountsAsAChange()
{
    DataFolder folder;
    RestrictedTimesDialog window({folder.data(), m_clock, folder.feedback()});
    window.show();
    // Typing alone, with no Accept, sets the changed state, and the Seasonal tab's Exit then asks
    // once.
    QTest::keyClicks(findControl<QLineEdit>(window, "leagueName"), QStringLiteral("TUESDAY"));
    QVERIFY(window.changed());
    QTest::mouseClick(findControl<QPushButton>(window, "leagueExit"), Qt::LeftButton);
    QCOMPARE(folder.feedback().questions.size(), 1);
    QCOMPARE(folder.feedback().questions[0].text, QStringLiteral("Save Changes?"));
}

void TestRestrictedTimesDialog::leagueStopShowsTheFirstDateAsOnFile()
{
    DataFolder folder;
    // A record one week after the league's first date, busy from 10:00 to 12:00 (600 to 720
    // minutes). The 11:00 to 13:00 league overlaps it.
    RestrictionRecord busy = RestrictionRecord::blank();
    busy.EventDate = Conversions::codeOf(QDate(2024, 5, 27));
    busy.StartMin[0] = 600;
    busy.EndMin[0] = 720;
    QCOMPARE(folder.data().restrictions().append(busy), 0);
    RestrictedTimesDialog window({folder.data(), m_clock, folder.feedback()});
    window.show();
    findControl<QTabWidget>(window, "tabs")->setCurrentIndex(2);
    auto* date = findControl<QLineEdit>(window, "leagueDate");
    QTest::keyClicks(date, QStringLiteral("0520"));
    leave(date);
    QTest::keyClicks(findControl<QLineEdit>(window, "leagueStart"), QStringLiteral("1100"));
    QTest::keyClicks(findControl<QLineEdit>(window, "leagueEnd"), QStringLiteral("1300"));
    QTest::keyClicks(findControl<QLineEdit>(window, "leagueName"), QStringLiteral("MONDAY"));
    QTest::mouseClick(findControl<QPushButton>(window, "leagueAccept"), Qt::LeftButton);
    // A second Accept on the pending entry is refused with a message until Save is used.
    QTest::mouseClick(findControl<QPushButton>(window, "leagueAccept"), Qt::LeftButton);
    QCOMPARE(folder.feedback().lastMessage(), QStringLiteral("Save Before Another Edit"));
    auto* rounds = findControl<QLineEdit>(window, "leagueRounds");
    QTest::keyClicks(rounds, QStringLiteral("3"));
    QTest::mouseClick(findControl<QPushButton>(window, "leagueSave"), Qt::LeftButton);
    // Saving three rounds meets the busy record; the clash is reported with that record's date as
    // the message title.
    QCOMPARE(folder.feedback().lastMessage(), QStringLiteral("Time Conflict on Above Date"));
    QCOMPARE(folder.feedback().messages.last().title, QStringLiteral("05-27-24"));
    // After the stop, the date box shows the league's first date again, the rounds box is emptied
    // and the accepted entry stays in the list.
    QCOMPARE(date->text(), QStringLiteral("05-20-24"));
    QCOMPARE(rounds->text(), QString());
    auto* list = findControl<RestrictGrid>(window, "leagueList");
    QCOMPARE(list->cellText(1, 0), QStringLiteral("11:00"));
    QCOMPARE(list->cellText(1, 2).trimmed(), QStringLiteral("MONDAY"));
}

void TestRestrictedTimesDialog::hintOfTheGridReachesTheStatusLine()
{
    DataFolder folder;
    // Status hints appear only with HelpPrompts set to Y.
    folder.data().settings().HelpPrompts = QStringLiteral("Y");
    RestrictedTimesDialog window({folder.data(), m_clock, folder.feedback()});
    window.show();
    QEvent enter(QEvent::Enter);
    // A synthetic Enter event stands in for the mouse moving over the grid.
    QApplication::sendEvent(findControl<RestrictGrid>(window, "weekdayGrid"), &enter);
    // QTRY_COMPARE polls, so the status line may be set some time after the event returns.
    QTRY_COMPARE(
        findControl<QLabel>(window, "statusLine")->text(),
        QStringLiteral(" Start and end times for restricted periods. 24 hour clock eg. enter 1530 for 3:30pm"));
}

void TestRestrictedTimesDialog::weekdaySaveThatDoesNotLandIsToldAndKept()
{
    DataFolder folder;
    RestrictedTimesDialog window({folder.data(), m_clock, folder.feedback()});
    window.show();
    auto* grid = findControl<RestrictGrid>(window, "weekdayGrid");
    QTest::keyClicks(findControl<QLineEdit>(window, "weekdayStart"), QStringLiteral("0800"));
    QTest::keyClicks(findControl<QLineEdit>(window, "weekdayEnd"), QStringLiteral("1000"));
    clickCell(grid, 1, 1);
    {
        // tset.txt (2241 bytes) cannot be written whole: the disk is full.
        const FileSizeLimit full(1000);
        // The limit holds only inside this block, so the later Exit save runs without it.
        QVERIFY(full.isActive());
        QTest::mouseClick(findControl<QPushButton>(window, "weekdaySave"), Qt::LeftButton);
    }
    // The failure is the only message: the fixed text joined with the disk-full description.
    QCOMPARE(folder.feedback().messageTexts(),
             QStringList{QStringLiteral("Restricted Times Not Saved! ") + FileError::describe(FileError::DiskFull)});
    // The grid keeps the unsaved entry as typed (0800), and the in-memory settings still hold 0.
    QCOMPARE(grid->cellText(1, 1), QStringLiteral("0800"));
    QCOMPARE(folder.data().settings().RestrictSun[0], qint16(0));
    // Still unsaved: Exit asks, and Yes now saves.
    folder.feedback().answerNext({Feedback::Answer::Yes});
    // With the limit gone, the Yes answer saves 0800 as 480 minutes.
    QTest::mouseClick(findControl<QPushButton>(window, "weekdayExit"), Qt::LeftButton);
    QCOMPARE(folder.feedback().questions.size(), 1);
    QVERIFY(folder.reopen());
    QCOMPARE(folder.data().settings().RestrictSun[0], qint16(480));
}

void TestRestrictedTimesDialog::exitAsksOnlyForTheChangesOfItsOwnTab()
{
    DataFolder folder;
    RestrictedTimesDialog window({folder.data(), m_clock, folder.feedback()});
    window.show();
    QTest::keyClicks(findControl<QLineEdit>(window, "weekdayStart"), QStringLiteral("0700"));
    QVERIFY(window.changed());
    // The league tab was never touched: its Exit has nothing to save and asks nothing.
    QTest::mouseClick(findControl<QPushButton>(window, "leagueExit"), Qt::LeftButton);
    // Neither a question nor a message: the Weekdays edit is simply dropped on close.
    QVERIFY(folder.feedback().questions.isEmpty());
    QVERIFY(folder.feedback().messages.isEmpty());
    QVERIFY(!window.isVisible());
}

void TestRestrictedTimesDialog::clickWithEmptyBoxesClearsAPairOnlyWhenAskedTo_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("start");
    // Answers are stored as int to fit a data column; start is the expected text of Monday's first
    // start cell after the click.
    QTest::newRow("No keeps the pair") << int(Feedback::Answer::No) << "08:00";
    QTest::newRow("Yes clears it") << int(Feedback::Answer::Yes) << "";
}

void TestRestrictedTimesDialog::clickWithEmptyBoxesClearsAPairOnlyWhenAskedTo()
{
    QFETCH(int, answer);
    QFETCH(QString, start);
    DataFolder folder;
    folder.data().settings().RestrictMon[2] = 480;
    folder.data().settings().RestrictMon[3] = 600;
    RestrictedTimesDialog window({folder.data(), m_clock, folder.feedback()});
    window.show();
    auto* grid = findControl<RestrictGrid>(window, "weekdayGrid");
    // An empty pair has nothing to lose: no question.
    clickCell(grid, 2, 1);
    QVERIFY(folder.feedback().questions.isEmpty());

    // A filled pair clicked with both boxes empty asks before clearing, and the queued answer
    // decides.
    folder.feedback().answerNext({Feedback::Answer(answer)});
    clickCell(grid, 2, 4); // Monday, ladies
    QCOMPARE(folder.feedback().questions.size(), 1);
    QCOMPARE(folder.feedback().questions[0].text, QStringLiteral("Clear Restricted Time?"));
    QVERIFY(folder.feedback().questions[0].safeDefault);
    QCOMPARE(grid->cellText(2, 3), start);
    // With No, the end keeps its 10:00; with Yes, both cells are emptied.
    QCOMPARE(grid->cellText(2, 4).isEmpty(), start.isEmpty());
}

void TestRestrictedTimesDialog::everyHeadingOfTheEntryListsIsInView_data()
{
    QTest::addColumn<QString>("list");
    // Each row names one of the two entry lists, and each list is checked for five heading
    // columns.
    QTest::newRow("tournaments") << "tournamentList";
    QTest::newRow("league") << "leagueList";
}

void TestRestrictedTimesDialog::everyHeadingOfTheEntryListsIsInView()
{
    QFETCH(QString, list);
    DataFolder folder;
    RestrictedTimesDialog window({folder.data(), m_clock, folder.feedback()});
    window.show();
    auto* grid = findControl<RestrictGrid>(window, list);
    // The list's parent widget is taken as its tab page, so that tab is made current before any
    // geometry is measured.
    grid->window()->findChild<QTabWidget*>()->setCurrentWidget(grid->parentWidget());
    // Waiting for exposure lets the column layout settle before the rectangles are read.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(grid->cellText(0, 4), QStringLiteral("Crts"));
    for (int column = 0; column < 5; ++column) {
        const QRect heading = grid->visualItemRect(grid->item(0, column));
        // Each heading rectangle must lie wholly inside the viewport; a failure names that
        // heading.
        QVERIFY2(grid->viewport()->rect().contains(heading), qPrintable(grid->cellText(0, column)));
    }
}

void TestRestrictedTimesDialog::aCommandByAccessKeyFirstLooksUpTheTypedDate_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("key");
    // A tournament Save of a date without a record appends its (empty) record; a league Save
    // finds the rounds box emptied by the lookup and writes nothing.
    QTest::addColumn<int>("recordsAfter");
    // Alt+V and Alt+X are the access keys of Save and Exit. Tournament rows expect the cup plus
    // one new record.
    QTest::newRow("tournaments, Alt+V") << "tournament" << int(Qt::Key_V) << 2;
    QTest::newRow("tournaments, Alt+X and Yes") << "tournament" << int(Qt::Key_X) << 2;
    QTest::newRow("league, Alt+V") << "league" << int(Qt::Key_V) << 1;
    QTest::newRow("league, Alt+X and Yes") << "league" << int(Qt::Key_X) << 1;
}

void TestRestrictedTimesDialog::aCommandByAccessKeyFirstLooksUpTheTypedDate()
{
    QFETCH(QString, tab);
    QFETCH(int, key);
    QFETCH(int, recordsAfter);
    DataFolder folder;
    RestrictionRecord cup = RestrictionRecord::blank();
    cup.EventDate = May20;
    cup.StartMin[0] = 480;
    cup.EndMin[0] = 720;
    cup.EventName[0] = QStringLiteral("SPRING CUP");
    cup.Players[0] = 40;
    QCOMPARE(folder.data().restrictions().append(cup), 0);
    // Byte image of the cup as written, compared at the end to show the record was not rewritten.
    const QByteArray cupOnFile = cup.encode();

    RestrictedTimesDialog window({folder.data(), m_clock, folder.feedback()});
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    findControl<QTabWidget>(window, "tabs")->setCurrentIndex(tab == QLatin1String("tournament") ? 1 : 2);
    auto* date = findControl<QLineEdit>(window, tab + QStringLiteral("Date"));
    auto* list = findControl<RestrictGrid>(window, tab + QStringLiteral("List"));
    date->setFocus();
    QTest::keyClicks(date, QStringLiteral("0520"));
    // Tab leaves the box for real, so the lookup finds the cup and lists it.
    QTest::keyClick(date, Qt::Key_Tab);
    QCOMPARE(list->cellText(1, 2).trimmed(), QStringLiteral("SPRING CUP"));
    // The rounds box is looked up on either tab but filled only on the league tab.
    if (auto* rounds = findControl<QLineEdit>(window, QStringLiteral("leagueRounds")); tab == QLatin1String("league"))
        QTest::keyClicks(rounds, QStringLiteral("3"));

    // Back to the date box, a new date typed, and the command given by its access key at once.
    date->setFocus();
    date->clear();
    QTest::keyClicks(date, QStringLiteral("0527"));
    folder.feedback().answerNext({Feedback::Answer::Yes});
    // The access key is pressed while the date box still has focus and 0527 has not yet been
    // looked up; the queued Yes answers Exit's question.
    QTest::keyClick(date, Qt::Key(key), Qt::AltModifier);
    // The button presses itself a moment after its key: the tournament Save then empties the date
    // box, the league Save finds no rounds, Exit closes the window.
    QTRY_VERIFY(!window.isVisible() || date->text().isEmpty() || !folder.feedback().messages.isEmpty());
    // The list no longer shows the cup, so the 05-27 lookup ran before the command.
    QVERIFY(list->cellText(1, 2).isEmpty());

    // The cup's record is as it was; nothing was written under a date the box never showed.
    RestrictionStore& store = folder.data().restrictions();
    // One record is expected for league rows, two for tournament rows.
    QCOMPARE(store.count(), recordsAfter);
    RestrictionRecord first;
    // Records are read by position counted from 1.
    QVERIFY(store.read(1, first));
    QCOMPARE(first.encode(), cupOnFile);
    if (recordsAfter == 2) {
        RestrictionRecord added;
        QVERIFY(store.read(2, added));
        QCOMPARE(Conversions::codeToDate(added.EventDate), QStringLiteral("05-27-24"));
        // The added 05-27 record holds no entry in its first slot.
        QVERIFY(!added.hasEntry(0));
    }
}

QTEST_MAIN(TestRestrictedTimesDialog)
#include "tst_restrictedtimesdialog.moc"
