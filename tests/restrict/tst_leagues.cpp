// Weekly league series: Accept lock, Save of the first date and posting to the following weeks.
#include "restrict/leagues.h"
#include "store/conversions.h"
#include "support/datafolder.h"
#include "support/fixedclock.h"

#include <QTest>

namespace {
using Row = DatedEntries::Row;

// A grid row as the user types it: times as hhmm, with players and carts left empty unless given.
Row entry(const char* start, const char* end, const char* name, const char* players = "", const char* carts = "")
{
    return {QLatin1String(start), QLatin1String(end), QLatin1String(name), QLatin1String(players),
            QLatin1String(carts)};
}

// Mondays from 05-20-24 on: week 0 is the first date.
qint32 monday(int week)
{
    // Each week adds seven days before conversion, so monday(1) is 05-27-24 and monday(2) is
    // 06-03-24, the dates that the stop messages carry in their titles.
    return Conversions::codeOf(QDate(2024, 5, 20).addDays(7 * week));
}

// Times are minutes after midnight, so 540 is 09:00. series defaults to 0.
struct Timed
{
    int start;
    int end;
    const char* name;
    int series = 0;
};

// Fills entries from slot 0 in the given order and sets SeriesNo[4], an element past the four
// entry slots, to 555. The append must return 0. A failing QCOMPARE here returns only from this
// helper, but the test is still marked failed.
void addRecord(DataFolder& folder, qint32 code, std::initializer_list<Timed> entries)
{
    RestrictionRecord record = RestrictionRecord::blank();
    record.EventDate = code;
    int k = 0;
    for (const Timed& e : entries) {
        record.StartMin[k] = qint16(e.start);
        record.EndMin[k] = qint16(e.end);
        record.EventName[k] = QLatin1String(e.name);
        record.SeriesNo[k] = qint16(e.series);
        ++k;
    }
    record.SeriesNo[4] = 555;
    QCOMPARE(folder.data().restrictions().append(record), 0);
}

// Returns the restriction record that findByDate fills in for a date code.
RestrictionRecord recordOf(DataFolder& folder, qint32 code)
{
    RestrictionRecord record;
    folder.data().restrictions().findByDate(code, &record);
    return record;
}
} // namespace

class TestLeagues : public QObject
{
    Q_OBJECT
private slots:
    void fewerThanTwoRoundsAreRefused_data();
    void fewerThanTwoRoundsAreRefused();
    void roundsThreePostsThreeWeeks();
    void newEntryTakesTheFirstFreeEntryOfAnExistingWeek();
    void timeConflicts_data();
    void timeConflicts();
    void newEntryWithoutEndConflictsWithAnEmptyEntry();
    void fullWeekStopsWithTheFourEntryLimit();
    void editingASeriesEntryChangesOnlyTheTypedRounds();
    void emptyingASeriesEntryConflictsWithAnEmptyEntryOutsideIt();
    void seriesNumbersRunOnAndWrapAfter31001();
    void stopLeavesEarlierWeeksAndCannotPostTwice();
    void secondAcceptBeforeSaveIsRefused();
    void saveWithoutDateCountsAsSaved();
    void saveWithoutClickedRowOnlyMarksTheWeeks();

private:
    // The clock's year is 2024, so the typed "0520" looks up 05-20-24.
    FixedClock m_clock{QDate(2024, 5, 6)};
};

void TestLeagues::fewerThanTwoRoundsAreRefused_data()
{
    QTest::addColumn<QString>("rounds");
    QTest::newRow("one") << "1";
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "TWO";
}

// Rounds of one, empty or letters all count as missing. Nothing is written, no series number is
// issued, and the accepted row stays pending and locked, so Save can be tried again.
void TestLeagues::fewerThanTwoRoundsAreRefused()
{
    QFETCH(QString, rounds);
    DataFolder folder;
    Leagues leagues(folder.data(), m_clock, folder.feedback());
    leagues.list().lookUp(QStringLiteral("0520"));
    leagues.accept(entry("0900", "1100", "MONDAY LEAGUE"));
    QCOMPARE(leagues.save(QStringLiteral("05-20-24"), rounds), Leagues::SaveResult::RoundsMissing);
    QCOMPARE(folder.feedback().lastMessage(), QStringLiteral("Number of Rounds Missing"));
    QCOMPARE(folder.feedback().messages.last().title, QStringLiteral("Attention"));
    QCOMPARE(folder.data().restrictions().count(), 0);
    QCOMPARE(folder.data().settings().SeriesCounter, qint16(0));
    QVERIFY(!leagues.saved());
    QVERIFY(leagues.locked());
    QCOMPARE(leagues.list().row(1).name, QStringLiteral("MONDAY LEAGUE"));
}

void TestLeagues::roundsThreePostsThreeWeeks()
{
    DataFolder folder;
    Leagues leagues(folder.data(), m_clock, folder.feedback());
    leagues.list().lookUp(QStringLiteral("0520"));
    // Typed 09:00 and 11:00 are stored as 540 and 660 minutes, and players and carts as numbers.
    QCOMPARE(leagues.accept(entry("0900", "1100", "MONDAY LEAGUE", "16", "4")), Leagues::AcceptResult::Placed);
    QCOMPARE(leagues.newEntryRow(), 1);
    QCOMPARE(leagues.save(QStringLiteral("05-20-24"), QStringLiteral("3")), Leagues::SaveResult::Posted);
    QVERIFY(folder.feedback().messages.isEmpty());
    QCOMPARE(folder.data().restrictions().count(), 3);
    for (int week = 0; week < 3; ++week) {
        const RestrictionRecord record = recordOf(folder, monday(week));
        QCOMPARE(record.EventDate, monday(week));
        QCOMPARE(record.SeriesFlag, QStringLiteral("Y"));
        QCOMPARE(record.StartMin[0], qint16(540));
        QCOMPARE(record.EndMin[0], qint16(660));
        QCOMPARE(record.EventName[0].trimmed(), QStringLiteral("MONDAY LEAGUE"));
        QCOMPARE(record.Players[0], qint16(16));
        QCOMPARE(record.Carts[0], qint16(4));
        QCOMPARE(record.SeriesNo[0], qint16(1));
        for (int k = 1; k < 4; ++k)
            QVERIFY(!record.hasEntry(k));
    }
    // findByDate returns 0 for a date with no record, so a fourth week was not written.
    QCOMPARE(folder.data().restrictions().findByDate(monday(3)), 0);
    QVERIFY(!leagues.locked());
    QCOMPARE(leagues.newEntryRow(), 0);
    // reopen reads the folder from disk again, which proves that the series counter was saved.
    QVERIFY(folder.reopen());
    QCOMPARE(folder.data().settings().SeriesCounter, qint16(1));
}

void TestLeagues::newEntryTakesTheFirstFreeEntryOfAnExistingWeek()
{
    DataFolder folder;
    // Week 1 has an empty slot 1 between EARLY and LATE. The league fills that slot, and the other
    // slots, including reserved element 4, keep their values.
    addRecord(folder, monday(1), {{420, 480, "EARLY"}, {0, 0, ""}, {1200, 1260, "LATE"}});
    Leagues leagues(folder.data(), m_clock, folder.feedback());
    leagues.list().lookUp(QStringLiteral("0520"));
    leagues.accept(entry("0900", "1100", "MONDAY LEAGUE"));
    QCOMPARE(leagues.save(QStringLiteral("05-20-24"), QStringLiteral("2")), Leagues::SaveResult::Posted);
    const RestrictionRecord record = recordOf(folder, monday(1));
    QCOMPARE(record.EventName[0].trimmed(), QStringLiteral("EARLY"));
    QCOMPARE(record.EventName[1].trimmed(), QStringLiteral("MONDAY LEAGUE"));
    QCOMPARE(record.StartMin[1], qint16(540));
    QCOMPARE(record.SeriesNo[1], qint16(1));
    QCOMPARE(record.EventName[2].trimmed(), QStringLiteral("LATE"));
    QCOMPARE(record.SeriesFlag, QStringLiteral("Y"));
    QCOMPARE(record.SeriesNo[4], qint16(555)); // the reserved element rides along unchanged
    // Only week 0 is appended, because week 1 already had a record.
    QCOMPARE(folder.data().restrictions().count(), 2);
}

void TestLeagues::timeConflicts_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("conflict");
    // The following week holds an entry from 10:00 to 12:00.
    QTest::newRow("starts where it ends") << "1200"
                                          << "1300" << true;
    // The existing entry runs from 10:00 to 12:00, and touching either end counts as a conflict. A
    // new entry that encloses it passes.
    QTest::newRow("ends where it starts") << "0900"
                                          << "1000" << true;
    QTest::newRow("inside") << "1030"
                            << "1100" << true;
    QTest::newRow("a minute after") << "1201"
                                    << "1300" << false;
    QTest::newRow("encloses it") << "0900"
                                 << "1300" << false;
}

void TestLeagues::timeConflicts()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, conflict);
    DataFolder folder;
    addRecord(folder, monday(1), {{600, 720, "MIDDAY"}});
    Leagues leagues(folder.data(), m_clock, folder.feedback());
    leagues.list().lookUp(QStringLiteral("0520"));
    leagues.accept({start, end, QStringLiteral("LEAGUE"), QString(), QString()});
    const Leagues::SaveResult result = leagues.save(QStringLiteral("05-20-24"), QStringLiteral("3"));
    // On a conflict the save stops at week 1 with a Critical message titled with that date. Week 1
    // gets no entry and week 2 is never created.
    QCOMPARE(result == Leagues::SaveResult::Stopped, conflict);
    const RestrictionRecord week = recordOf(folder, monday(1));
    if (conflict) {
        QCOMPARE(folder.feedback().messages.size(), 1);
        QCOMPARE(folder.feedback().messages[0].text, QStringLiteral("Time Conflict on Above Date"));
        QCOMPARE(folder.feedback().messages[0].title, QStringLiteral("05-27-24"));
        QCOMPARE(folder.feedback().messages[0].icon, Feedback::Icon::Critical);
        QVERIFY(!week.hasEntry(1));
        QCOMPARE(folder.data().restrictions().findByDate(monday(2)), 0);
    } else {
        QVERIFY(folder.feedback().messages.isEmpty());
        QCOMPARE(week.EventName[1].trimmed(), QStringLiteral("LEAGUE"));
        QVERIFY(folder.data().restrictions().findByDate(monday(2)) > 0);
    }
    // Week 0 is written before the following weeks are checked, whatever the outcome.
    QCOMPARE(recordOf(folder, monday(0)).EventName[0].trimmed(), QStringLiteral("LEAGUE"));
}

void TestLeagues::newEntryWithoutEndConflictsWithAnEmptyEntry()
{
    DataFolder folder;
    addRecord(folder, monday(1), {{600, 720, "MIDDAY"}});
    Leagues leagues(folder.data(), m_clock, folder.feedback());
    leagues.list().lookUp(QStringLiteral("0520"));
    // The entry has no end time, and week 1 still has empty slots after MIDDAY.
    leagues.accept(entry("1400", "", "NO END"));
    QCOMPARE(leagues.save(QStringLiteral("05-20-24"), QStringLiteral("2")), Leagues::SaveResult::Stopped);
    QCOMPARE(folder.feedback().lastMessage(), QStringLiteral("Time Conflict on Above Date"));
}

void TestLeagues::fullWeekStopsWithTheFourEntryLimit()
{
    DataFolder folder;
    addRecord(folder, monday(2), {{420, 450, "A"}, {460, 490, "B"}, {500, 530, "C"}, {800, 830, "D"}});
    Leagues leagues(folder.data(), m_clock, folder.feedback());
    leagues.list().lookUp(QStringLiteral("0520"));
    leagues.accept(entry("0900", "1100", "MONDAY LEAGUE"));
    // Week 2 is full, so the save stops there. The message title uses a different date form from
    // the conflict message. Week 1 got the league, and week 3 was never written.
    QCOMPARE(leagues.save(QStringLiteral("05-20-24"), QStringLiteral("4")), Leagues::SaveResult::Stopped);
    QCOMPARE(folder.feedback().messages.size(), 1);
    QCOMPARE(folder.feedback().messages[0].text, QStringLiteral("Exceeds Four-Tournament Limit on Above Date "));
    QCOMPARE(folder.feedback().messages[0].title, QStringLiteral("06/3/2024"));
    QCOMPARE(folder.feedback().messages[0].icon, Feedback::Icon::Critical);
    QCOMPARE(recordOf(folder, monday(1)).EventName[0].trimmed(), QStringLiteral("MONDAY LEAGUE"));
    QCOMPARE(recordOf(folder, monday(2)).EventName[3].trimmed(), QStringLiteral("D"));
    QCOMPARE(folder.data().restrictions().findByDate(monday(3)), 0);
}

void TestLeagues::editingASeriesEntryChangesOnlyTheTypedRounds()
{
    DataFolder folder;
    {
        Leagues leagues(folder.data(), m_clock, folder.feedback());
        leagues.list().lookUp(QStringLiteral("0520"));
        leagues.accept(entry("0900", "1100", "MONDAY LEAGUE", "16"));
        QCOMPARE(leagues.save(QStringLiteral("05-20-24"), QStringLiteral("4")), Leagues::SaveResult::Posted);
    }
    // Another series shares the second week without touching the league's period.
    RestrictionRecord shared = recordOf(folder, monday(1));
    shared.StartMin[1] = 1200;
    shared.EndMin[1] = 1300;
    shared.EventName[1] = QStringLiteral("OTHER");
    shared.SeriesNo[1] = 9;
    QCOMPARE(folder.data().restrictions().write(folder.data().restrictions().findByDate(monday(1)), shared), 0);

    Leagues leagues(folder.data(), m_clock, folder.feedback());
    leagues.list().lookUp(QStringLiteral("0520"));
    // click returns the stored row, with times formatted as hh:mm.
    Row edited = leagues.list().click(1);
    QCOMPARE(edited.start, QStringLiteral("09:00"));
    edited.end = QStringLiteral("1130");
    edited.players = QStringLiteral("20");
    // Accepting a clicked row edits that row, so no new-entry row is opened.
    QCOMPARE(leagues.accept(edited), Leagues::AcceptResult::Placed);
    QCOMPARE(leagues.newEntryRow(), 0);
    // Only the typed rounds, weeks 0 and 1, take the new end time (11:30 = 690) and the new player
    // count.
    QCOMPARE(leagues.save(QStringLiteral("05-20-24"), QStringLiteral("2")), Leagues::SaveResult::Posted);
    QVERIFY(folder.feedback().messages.isEmpty());
    for (int week = 0; week < 4; ++week) {
        const RestrictionRecord record = recordOf(folder, monday(week));
        const bool changed = week < 2;
        QCOMPARE(record.EndMin[0], qint16(changed ? 690 : 660));
        QCOMPARE(record.Players[0], qint16(changed ? 20 : 16));
        QCOMPARE(record.SeriesNo[0], qint16(1));
    }
    QCOMPARE(recordOf(folder, monday(1)).EventName[1].trimmed(), QStringLiteral("OTHER"));
    // The other series sharing week 1 survives, and the counter shows that no new series was
    // issued.
    QCOMPARE(folder.data().settings().SeriesCounter, qint16(1)); // no new series was issued
}

void TestLeagues::emptyingASeriesEntryConflictsWithAnEmptyEntryOutsideIt()
{
    DataFolder folder;
    Leagues leagues(folder.data(), m_clock, folder.feedback());
    leagues.list().lookUp(QStringLiteral("0520"));
    leagues.accept(entry("0900", "1100", "MONDAY LEAGUE"));
    QCOMPARE(leagues.save(QStringLiteral("05-20-24"), QStringLiteral("2")), Leagues::SaveResult::Posted);

    leagues.list().lookUp(QStringLiteral("0520"));
    // Clicking row 1 and accepting an empty row empties the league's entry.
    leagues.list().click(1);
    leagues.accept(Row());
    // The save stops with a conflict, after week 0's entry has already been cleared. Week 1 still
    // holds 540.
    QCOMPARE(leagues.save(QStringLiteral("05-20-24"), QStringLiteral("2")), Leagues::SaveResult::Stopped);
    QCOMPARE(folder.feedback().lastMessage(), QStringLiteral("Time Conflict on Above Date"));
    QVERIFY(!recordOf(folder, monday(0)).hasEntry(0));
    QCOMPARE(recordOf(folder, monday(1)).StartMin[0], qint16(540));
}

void TestLeagues::seriesNumbersRunOnAndWrapAfter31001()
{
    DataFolder folder;
    Leagues leagues(folder.data(), m_clock, folder.feedback());
    // Each call increases the counter by one and stores it. 31001 wraps back: the stored counter
    // becomes 0, so the next number issued is 1.
    QCOMPARE(leagues.issueSeriesNumber().number, qint16(1));
    QCOMPARE(leagues.issueSeriesNumber().number, qint16(2));
    folder.data().settings().SeriesCounter = 31000;
    QCOMPARE(leagues.issueSeriesNumber().number, qint16(31001));
    QVERIFY(folder.reopen());
    QCOMPARE(folder.data().settings().SeriesCounter, qint16(0));
    Leagues reopened(folder.data(), m_clock, folder.feedback());
    QCOMPARE(reopened.issueSeriesNumber().number, qint16(1));
    QVERIFY(folder.reopen());
    QCOMPARE(folder.data().settings().SeriesCounter, qint16(1));
}

void TestLeagues::stopLeavesEarlierWeeksAndCannotPostTwice()
{
    DataFolder folder;
    addRecord(folder, monday(2), {{600, 720, "MIDDAY"}});
    Leagues leagues(folder.data(), m_clock, folder.feedback());
    leagues.list().lookUp(QStringLiteral("0520"));
    leagues.accept(entry("1100", "1200", "MONDAY LEAGUE"));
    // The league at 11:00 to 12:00 collides with MIDDAY in week 2. Weeks 0 and 1 are already
    // written with series 1, and week 3 is not.
    QCOMPARE(leagues.save(QStringLiteral("05-20-24"), QStringLiteral("4")), Leagues::SaveResult::Stopped);
    QCOMPARE(recordOf(folder, monday(0)).SeriesNo[0], qint16(1));
    QCOMPARE(recordOf(folder, monday(1)).SeriesNo[0], qint16(1));
    QCOMPARE(folder.data().restrictions().findByDate(monday(3)), 0);
    // The tab shows the first date as it is on file, with nothing pending.
    QVERIFY(leagues.list().found());
    QCOMPARE(leagues.list().row(1).start, QStringLiteral("11:00"));
    QVERIFY(!leagues.locked());
    QCOMPARE(leagues.newEntryRow(), 0);

    folder.feedback().clear();
    // Saving again with nothing pending posts without issuing a new series or adding duplicate
    // entries. The four records are weeks 0 to 3.
    QCOMPARE(leagues.save(QStringLiteral("05-20-24"), QStringLiteral("4")), Leagues::SaveResult::Posted);
    QVERIFY(folder.feedback().messages.isEmpty());
    QCOMPARE(folder.data().settings().SeriesCounter, qint16(1));
    const RestrictionRecord first = recordOf(folder, monday(0));
    QCOMPARE(first.StartMin[0], qint16(660));
    QVERIFY(!first.hasEntry(1));
    const RestrictionRecord second = recordOf(folder, monday(1));
    QCOMPARE(second.SeriesNo[0], qint16(1));
    QVERIFY(!second.hasEntry(1));
    QCOMPARE(folder.data().restrictions().count(), 4);
}

void TestLeagues::secondAcceptBeforeSaveIsRefused()
{
    DataFolder folder;
    Leagues leagues(folder.data(), m_clock, folder.feedback());
    leagues.list().lookUp(QStringLiteral("0520"));
    QCOMPARE(leagues.accept(entry("0900", "1000", "FIRST")), Leagues::AcceptResult::Placed);
    // The pending first entry locks the list. The second accept is refused with a message and
    // leaves row 2 empty until Save releases the lock.
    QCOMPARE(leagues.accept(entry("1100", "1200", "SECOND")), Leagues::AcceptResult::Locked);
    QCOMPARE(folder.feedback().lastMessage(), QStringLiteral("Save Before Another Edit"));
    QCOMPARE(folder.feedback().messages.last().title, QStringLiteral("Attention"));
    QCOMPARE(leagues.list().row(2).start, QString());
    QCOMPARE(leagues.save(QStringLiteral("05-20-24"), QStringLiteral("2")), Leagues::SaveResult::Posted);
    QCOMPARE(leagues.accept(entry("1100", "1200", "SECOND")), Leagues::AcceptResult::Placed);
}

void TestLeagues::saveWithoutDateCountsAsSaved()
{
    DataFolder folder;
    Leagues leagues(folder.data(), m_clock, folder.feedback());
    leagues.accept(entry("0900", "1000", "NO DATE"));
    // A blank date reports DateMissing but still marks the list saved. The lock stays, and nothing
    // is written.
    QCOMPARE(leagues.save(QStringLiteral("  "), QStringLiteral("3")), Leagues::SaveResult::DateMissing);
    QCOMPARE(folder.feedback().lastMessage(), QStringLiteral("Enter Date!"));
    QCOMPARE(folder.feedback().messages.last().title, QStringLiteral("Attention!"));
    QVERIFY(leagues.saved());
    QVERIFY(leagues.locked());
    QCOMPARE(folder.data().restrictions().count(), 0);
}

void TestLeagues::saveWithoutClickedRowOnlyMarksTheWeeks()
{
    DataFolder folder;
    addRecord(folder, monday(1), {{600, 720, "MIDDAY", 4}});
    Leagues leagues(folder.data(), m_clock, folder.feedback());
    leagues.list().lookUp(QStringLiteral("0520"));
    // With no accepted row, existing week 1 only gains the Y flag and keeps its entry. The weeks
    // without a record are appended with no entries, so there are three records in all.
    QCOMPARE(leagues.save(QStringLiteral("05-20-24"), QStringLiteral("3")), Leagues::SaveResult::Posted);
    const RestrictionRecord marked = recordOf(folder, monday(1));
    QCOMPARE(marked.SeriesFlag, QStringLiteral("Y"));
    QCOMPARE(marked.StartMin[0], qint16(600));
    // Weeks without a record get one with no entry at all.
    const RestrictionRecord appended = recordOf(folder, monday(2));
    QCOMPARE(appended.SeriesFlag, QStringLiteral("Y"));
    for (int k = 0; k < 4; ++k)
        QVERIFY(!appended.hasEntry(k));
    QCOMPARE(folder.data().restrictions().count(), 3);
}

// Supplies main() for this suite. The moc include is needed for the Q_OBJECT class defined here.
QTEST_MAIN(TestLeagues)
#include "tst_leagues.moc"
