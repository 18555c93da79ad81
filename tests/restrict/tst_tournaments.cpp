// The tournament list of a date: lookup, Accept, delete by edit and Save into rtimes.txt.
#include "restrict/tournaments.h"
#include "store/conversions.h"
#include "support/datafolder.h"
#include "support/fixedclock.h"

#include <QFile>
#include <QProcess>
#include <QTest>

namespace {
using Row = DatedEntries::Row;

// Builds a list row as start, end, name, players, carts; players and carts default to empty, as an
// untouched box would be.
Row entry(const char* start, const char* end, const char* name, const char* players = "", const char* carts = "")
{
    return {QLatin1String(start), QLatin1String(end), QLatin1String(name), QLatin1String(players),
            QLatin1String(carts)};
}

// Date code as year × 420 + month × 32 + day: 2024 × 420 + 160 + 20 = 850260; subtracting 32 gives
// 04-20-24 and adding 1 gives 05-21-24.
const qint32 May20 = 2024 * 420 + 5 * 32 + 20;

// A blank record for the given date with only entry 0 filled, 08:00 to 09:00 (480 to 540 minutes)
// under the given name.
RestrictionRecord dated(qint32 dateCode, const char* name)
{
    RestrictionRecord record = RestrictionRecord::blank();
    record.EventDate = dateCode;
    record.StartMin[0] = 480;
    record.EndMin[0] = 540;
    record.EventName[0] = QLatin1String(name);
    return record;
}
} // namespace

class TestTournaments : public QObject
{
    Q_OBJECT
private slots:
    void rowsOneAndThreeComeBackOnRowsOneAndThree();
    void playersAndCartsStoreTheirLeadingNumber();
    void dateWithoutRecordAppendsEvenWithEmptyRows();
    void deletingByEditLeavesTheRecordInPlace();
    void acceptWithFourRowsAndNoClickPlacesNothing();
    void namesAreCutToTwentyFourCharacters();
    void saveWithoutDateAsksForOne();
    void todayIsLookedUpByD();
    void invalidDateBeepsAndFindsNothing();
    void saveKeepsSeriesFlagAndReservedSeriesNumber();
    void firstRecordOfADateIsTheOneShown();
    void saveFollowsTheDateMovedByAPurgeElsewhere();
    void twoWorkstationsSavingTheSameNewDateShareItsRecord();
    void aNewDateFilledMeanwhileIsToldAndNothingWritten();

private:
    // Today is 05-06-24 for every test, so "0520" and "20" complete to 2024 and May, and "D" looks
    // up 05-06-24.
    FixedClock m_clock{QDate(2024, 5, 6)};
};

void TestTournaments::rowsOneAndThreeComeBackOnRowsOneAndThree()
{
    DataFolder folder;
    {
        // Scoped so this screen is gone before the second one reads the file back.
        Tournaments tournaments(folder.data(), m_clock, folder.feedback());
        QCOMPARE(tournaments.list().lookUp(QStringLiteral("0520")), QStringLiteral("05-20-24"));
        QVERIFY(tournaments.accept(entry("0800", "1000", "SPRING OPEN", "40", "10")));
        QVERIFY(tournaments.accept(entry("1100", "1200", "SECOND")));
        QVERIFY(tournaments.accept(entry("1300", "1400", "THIRD", "8")));
        // Empty the second row by editing it.
        tournaments.list().click(2);
        QVERIFY(tournaments.list().editing());
        QVERIFY(tournaments.accept(Row()));
        QCOMPARE(tournaments.save(QStringLiteral("05-20-24")), Tournaments::SaveResult::Saved);
        // After a save the list is emptied, so the next date starts from blank rows.
        QCOMPARE(tournaments.list().row(1).start, QString()); // the list is empty after a save
    }
    Tournaments tournaments(folder.data(), m_clock, folder.feedback());
    tournaments.list().lookUp(QStringLiteral("0520"));
    QCOMPARE(tournaments.list().row(1).start, QStringLiteral("08:00"));
    QCOMPARE(tournaments.list().row(1).end, QStringLiteral("10:00"));
    QCOMPARE(tournaments.list().row(1).name.trimmed(), QStringLiteral("SPRING OPEN"));
    QCOMPARE(tournaments.list().row(1).players, QStringLiteral("40"));
    QCOMPARE(tournaments.list().row(1).carts, QStringLiteral("10"));
    QCOMPARE(tournaments.list().row(2).start, QString());
    QCOMPARE(tournaments.list().row(2).name, QString());
    QCOMPARE(tournaments.list().row(3).start, QStringLiteral("13:00"));
    QCOMPARE(tournaments.list().row(3).players, QStringLiteral("8"));
    // An empty carts box is stored as 0 and shows as "0" when read back.
    QCOMPARE(tournaments.list().row(3).carts, QStringLiteral("0"));
    // The next Accept without a clicked row fills the gap.
    QCOMPARE(tournaments.list().acceptTarget(), 2);
    // Both saves of this test went into one record of the date.
    QCOMPARE(folder.data().restrictions().count(), 1);
}

void TestTournaments::playersAndCartsStoreTheirLeadingNumber()
{
    DataFolder folder;
    Tournaments tournaments(folder.data(), m_clock, folder.feedback());
    // A bare day number is completed with the current month and year, so "20" reaches the same
    // date as "05-20-24".
    tournaments.list().lookUp(QStringLiteral("20"));
    tournaments.accept(entry("0900", "1000", "CUP", "12B", "AB"));
    QCOMPARE(tournaments.save(QStringLiteral("05-20-24")), Tournaments::SaveResult::Saved);
    RestrictionRecord record;
    QCOMPARE(folder.data().restrictions().findByDate(May20, &record), 1);
    // "12B" stores its leading number 12, while "AB", having no leading digits, stores 0; 09:00
    // and 10:00 become 540 and 600 minutes.
    QCOMPARE(record.Players[0], qint16(12));
    QCOMPARE(record.Carts[0], qint16(0));
    QCOMPARE(record.StartMin[0], qint16(540));
    QCOMPARE(record.EndMin[0], qint16(600));
}

void TestTournaments::dateWithoutRecordAppendsEvenWithEmptyRows()
{
    DataFolder folder;
    Tournaments tournaments(folder.data(), m_clock, folder.feedback());
    tournaments.list().lookUp(QStringLiteral("0520"));
    QVERIFY(!tournaments.list().found());
    // Saving a date that has no record appends one even though all four entries are empty.
    QCOMPARE(tournaments.save(QStringLiteral("05-20-24")), Tournaments::SaveResult::Saved);
    QVERIFY(tournaments.saved());
    RestrictionRecord record;
    QCOMPARE(folder.data().restrictions().findByDate(May20, &record), 1);
    for (int k = 0; k < 4; ++k)
        QVERIFY(!record.hasEntry(k));
    // A newly appended record carries a blank SeriesFlag.
    QCOMPARE(record.SeriesFlag, QStringLiteral(" "));
    // Saving the date again rewrites that record instead of appending a second one.
    tournaments.list().lookUp(QStringLiteral("0520"));
    QVERIFY(tournaments.list().found());
    tournaments.accept(entry("1000", "1100", "LATE ADD"));
    QCOMPARE(tournaments.save(QStringLiteral("05-20-24")), Tournaments::SaveResult::Saved);
    QCOMPARE(folder.data().restrictions().count(), 1);
}

void TestTournaments::deletingByEditLeavesTheRecordInPlace()
{
    DataFolder folder;
    RestrictionRecord other = RestrictionRecord::blank();
    // A May 19 record placed ahead makes the May 20 record the second in the file, so deleting
    // must rewrite record 2 and not shift anything.
    other.EventDate = May20 - 1;
    folder.data().restrictions().append(other);
    Tournaments tournaments(folder.data(), m_clock, folder.feedback());
    tournaments.list().lookUp(QStringLiteral("0520"));
    tournaments.accept(entry("0800", "0900", "GONE SOON", "4", "2"));
    QCOMPARE(tournaments.save(QStringLiteral("05-20-24")), Tournaments::SaveResult::Saved);

    tournaments.list().lookUp(QStringLiteral("0520"));
    const Row clicked = tournaments.list().click(1);
    QCOMPARE(clicked.start, QStringLiteral("08:00"));
    QVERIFY(tournaments.accept(Row()));
    QCOMPARE(tournaments.save(QStringLiteral("05-20-24")), Tournaments::SaveResult::Saved);
    QCOMPARE(folder.data().restrictions().count(), 2);
    RestrictionRecord record;
    // findByDate returns the record number, counted from 1, which is 2 here; the emptied entry has
    // its times, name and carts zeroed while the record keeps its place and the count stays 2.
    QCOMPARE(folder.data().restrictions().findByDate(May20, &record), 2);
    QCOMPARE(record.StartMin[0], qint16(0));
    QCOMPARE(record.EndMin[0], qint16(0));
    QCOMPARE(record.EventName[0].trimmed(), QString());
    QCOMPARE(record.Carts[0], qint16(0));
}

void TestTournaments::acceptWithFourRowsAndNoClickPlacesNothing()
{
    DataFolder folder;
    Tournaments tournaments(folder.data(), m_clock, folder.feedback());
    tournaments.list().lookUp(QStringLiteral("0520"));
    for (const char* start : {"0700", "0800", "0900", "1000"})
        QVERIFY(tournaments.accept(entry(start, "1100", "FULL")));
    // With all four rows full and none clicked there is no target row, so the next Accept is
    // refused without any message.
    QCOMPARE(tournaments.list().acceptTarget(), 0);
    QVERIFY(!tournaments.accept(entry("1200", "1300", "FIFTH")));
    QVERIFY(folder.feedback().messages.isEmpty());
    // A clicked row still takes an edit.
    tournaments.list().click(4);
    QVERIFY(tournaments.accept(entry("1200", "1300", "FIFTH")));
    QCOMPARE(tournaments.list().row(4).name, QStringLiteral("FIFTH"));
}

void TestTournaments::namesAreCutToTwentyFourCharacters()
{
    DataFolder folder;
    Tournaments tournaments(folder.data(), m_clock, folder.feedback());
    tournaments.list().lookUp(QStringLiteral("0520"));
    tournaments.accept(entry("0800", "0900", "THE VERY LONG CLUB CHAMPIONSHIP"));
    QCOMPARE(tournaments.save(QStringLiteral("05-20-24")), Tournaments::SaveResult::Saved);
    QFile file(folder.filePath(QStringLiteral("rtimes.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A file holding one record is 143 bytes: the date at offset 16, entry names of 24 characters
    // from offset 20 (the second at 44), and entry 0's start time as two bytes at offset 117.
    QCOMPARE(bytes.size(), 143);
    // The 31-character name is cut to its first 24 characters, and the empty second name is padded
    // with spaces.
    QCOMPARE(bytes.mid(20, 24), QByteArray("THE VERY LONG CLUB CHAMP"));
    QCOMPARE(bytes.mid(44, 24), QByteArray(24, ' '));
    QCOMPARE(bytes.mid(16, 4), QByteArray("\x54\xF9\x0C\x00", 4)); // 2024 × 420 + 5 × 32 + 20
    QCOMPARE(bytes.mid(117, 2), QByteArray("\xE0\x01", 2));        // 08:00
}

void TestTournaments::saveWithoutDateAsksForOne()
{
    DataFolder folder;
    Tournaments tournaments(folder.data(), m_clock, folder.feedback());
    tournaments.accept(entry("0800", "0900", "NO DATE"));
    // " 05 " is not a full date, so the save stops with a warning titled "Attention!" and writes
    // nothing, while the accepted rows stay in the list for another try.
    QCOMPARE(tournaments.save(QStringLiteral(" 05 ")), Tournaments::SaveResult::DateMissing);
    QCOMPARE(folder.feedback().messages.size(), 1);
    QCOMPARE(folder.feedback().messages[0].text, QStringLiteral("Enter Date!"));
    QCOMPARE(folder.feedback().messages[0].title, QStringLiteral("Attention!"));
    QCOMPARE(folder.feedback().messages[0].icon, Feedback::Icon::Warning);
    QVERIFY(!tournaments.saved());
    QCOMPARE(folder.data().restrictions().count(), 0);
    QCOMPARE(tournaments.list().row(1).name, QStringLiteral("NO DATE"));
}

void TestTournaments::todayIsLookedUpByD()
{
    DataFolder folder;
    RestrictionRecord today = RestrictionRecord::blank();
    today.EventDate = Conversions::codeOf(QDate(2024, 5, 6));
    // Filling entry 1 instead of entry 0 shows that entry k appears on list row k + 1.
    today.StartMin[1] = 600;
    today.EndMin[1] = 660;
    today.EventName[1] = QStringLiteral("TODAY");
    folder.data().restrictions().append(today);
    Tournaments tournaments(folder.data(), m_clock, folder.feedback());
    // "D" looks up today's date from the clock, 05-06-24.
    QCOMPARE(tournaments.list().lookUp(QStringLiteral("D")), QStringLiteral("05-06-24"));
    QVERIFY(tournaments.list().found());
    QCOMPARE(tournaments.list().row(2).start, QStringLiteral("10:00"));
    QCOMPARE(tournaments.list().row(1).start, QString());
}

void TestTournaments::invalidDateBeepsAndFindsNothing()
{
    DataFolder folder;
    Tournaments tournaments(folder.data(), m_clock, folder.feedback());
    tournaments.list().lookUp(QStringLiteral("0520"));
    tournaments.accept(entry("0800", "0900", "FORGOTTEN"));
    // Month 13 makes "1340" invalid: the date box gets eight spaces, one beep sounds, and the list
    // is emptied, losing the entry accepted for 05-20.
    QCOMPARE(tournaments.list().lookUp(QStringLiteral("1340")), QString(8, u' '));
    QCOMPARE(folder.feedback().beeps, 1);
    QVERIFY(!tournaments.list().found());
    QCOMPARE(tournaments.list().row(1).start, QString()); // leaving the date box empties the list
    // The blank date left by the failed lookup counts as missing at Save.
    QCOMPARE(tournaments.save(QString(8, u' ')), Tournaments::SaveResult::DateMissing);
}

void TestTournaments::saveKeepsSeriesFlagAndReservedSeriesNumber()
{
    DataFolder folder;
    RestrictionRecord league = RestrictionRecord::blank();
    league.EventDate = May20;
    league.SeriesFlag = QStringLiteral("Y");
    league.StartMin[0] = 1020;
    league.EndMin[0] = 1140;
    league.EventName[0] = QStringLiteral("TUESDAY LEAGUE");
    // SeriesNo[4] lies beyond the four entries the list shows, so it can survive only if Save
    // rewrites the record it found instead of building a new one.
    league.SeriesNo[0] = 7;
    league.SeriesNo[4] = 1234;
    folder.data().restrictions().append(league);
    Tournaments tournaments(folder.data(), m_clock, folder.feedback());
    tournaments.list().lookUp(QStringLiteral("0520"));
    tournaments.list().click(1);
    QVERIFY(tournaments.accept(entry("1700", "1930", "TUESDAY LEAGUE")));
    QCOMPARE(tournaments.save(QStringLiteral("05-20-24")), Tournaments::SaveResult::Saved);
    RestrictionRecord record;
    QCOMPARE(folder.data().restrictions().findByDate(May20, &record), 1);
    // The end time 19:30 is stored as 19 × 60 + 30 = 1170 minutes, and the series fields are left
    // as they were.
    QCOMPARE(record.EndMin[0], qint16(1170));
    QCOMPARE(record.SeriesFlag, QStringLiteral("Y"));
    QCOMPARE(record.SeriesNo[0], qint16(7));
    QCOMPARE(record.SeriesNo[4], qint16(1234));
}

void TestTournaments::firstRecordOfADateIsTheOneShown()
{
    DataFolder folder;
    // Two records share May 20; lookup shows the first one, and the save must rewrite only that
    // record.
    for (const char* name : {"FIRST", "SECOND"}) {
        RestrictionRecord record = RestrictionRecord::blank();
        record.EventDate = May20;
        record.StartMin[0] = 600;
        record.EndMin[0] = 700;
        record.EventName[0] = QLatin1String(name);
        folder.data().restrictions().append(record);
    }
    Tournaments tournaments(folder.data(), m_clock, folder.feedback());
    tournaments.list().lookUp(QStringLiteral("0520"));
    QCOMPARE(tournaments.list().row(1).name.trimmed(), QStringLiteral("FIRST"));
    tournaments.list().click(1);
    tournaments.accept(entry("0900", "1000", "CHANGED"));
    QCOMPARE(tournaments.save(QStringLiteral("05-20-24")), Tournaments::SaveResult::Saved);
    RestrictionRecord second;
    // read takes a record number counted from 1: record 2 is unchanged and record 1 holds the
    // edit.
    QVERIFY(folder.data().restrictions().read(2, second));
    QCOMPARE(second.EventName[0].trimmed(), QStringLiteral("SECOND"));
    RestrictionRecord first;
    QVERIFY(folder.data().restrictions().read(1, first));
    QCOMPARE(first.EventName[0].trimmed(), QStringLiteral("CHANGED"));
}

void TestTournaments::saveFollowsTheDateMovedByAPurgeElsewhere()
{
    DataFolder folder;
    RestrictionStore& restrictions = folder.data().restrictions();
    restrictions.append(dated(May20 - 32, "APRIL CUP"));
    restrictions.append(dated(May20, "MEMBER DAY"));
    const RestrictionRecord may21 = dated(May20 + 1, "LADIES DAY");
    restrictions.append(may21);
    Tournaments tournaments(folder.data(), m_clock, folder.feedback());
    tournaments.list().lookUp(QStringLiteral("0520"));
    // The lookup found May 20 as record 2; with no row clicked, Accept fills row 2, since row 1
    // holds MEMBER DAY.
    QVERIFY(tournaments.accept(entry("1000", "1100", "LATE ADD")));

    // Another workstation purges the April date: rtimes.txt is replaced by a file without it, and
    // the 20th and 21st move up one record each.
    const QString path = folder.filePath(QStringLiteral("rtimes.txt"));
    QFile purged(path + QStringLiteral(".new"));
    QVERIFY(purged.open(QIODevice::WriteOnly));
    // The new file holds only the 20th and 21st, so the 20th is now record 1 and record 2 holds
    // the 21st.
    purged.write(dated(May20, "MEMBER DAY").encode() + may21.encode());
    purged.close();
    QVERIFY(QFile::remove(path));
    // Writing to a side file and renaming it into place replaces rtimes.txt as a whole, as a purge
    // elsewhere would.
    QVERIFY(QFile::rename(purged.fileName(), path));

    // The save must find May 20 again by date: writing to record 2, where it was looked up, would
    // overwrite the May 21 record.
    QCOMPARE(tournaments.save(QStringLiteral("05-20-24")), Tournaments::SaveResult::Saved);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.size(), 2 * RestrictionRecord::Length);
    const RestrictionRecord first = RestrictionRecord::decode(bytes.left(RestrictionRecord::Length));
    QCOMPARE(first.EventDate, May20);
    QCOMPARE(first.EventName[0].trimmed(), QStringLiteral("MEMBER DAY"));
    QCOMPARE(first.EventName[1].trimmed(), QStringLiteral("LATE ADD"));
    // The May 21 record comes through byte for byte.
    QCOMPARE(bytes.mid(RestrictionRecord::Length), may21.encode());
}

namespace {
// A workstation with an entry for 05-27-24 placed and waiting for the word to save.
bool startWaiting(QProcess& workstation, const QString& folder, const char* name, const char* start, const char* end)
{
    // Runs helper_datedsave with the folder, date "0527", name, start and end; it prints "ready"
    // once its entry is placed and then waits for a save command on its input.
    workstation.start(QStringLiteral(LINKSTAR_BINARY_DIR "/tests/helper_datedsave"),
                      {folder, QStringLiteral("0527"), QLatin1String(name), QLatin1String(start), QLatin1String(end)});
    // Reads output in waits of up to 30 seconds until "ready" shows; if the process stops writing
    // or ends first, the start counts as failed.
    while (workstation.waitForReadyRead(30000)) {
        if (workstation.readAll().contains("ready"))
            return true;
    }
    return false;
}

// Sends "save", closes the input so the helper sees the end of its commands, and returns its
// standard output, or its standard error when it times out after 30 seconds or exits with a
// nonzero code, so a failed comparison shows the reason.
QByteArray saveAndFinish(QProcess& workstation)
{
    workstation.write("save\n");
    workstation.closeWriteChannel();
    if (!workstation.waitForFinished(30000) || workstation.exitCode() != 0)
        return workstation.readAllStandardError();
    return workstation.readAllStandardOutput();
}
} // namespace

void TestTournaments::twoWorkstationsSavingTheSameNewDateShareItsRecord()
{
    DataFolder folder;
    // Both look 05-27-24 up while it has no record; the second saves first.
    QProcess first;
    QProcess second;
    QVERIFY(startWaiting(first, folder.path(), "AFTERNOON CUP", "1300", "1600"));
    QVERIFY(startWaiting(second, folder.path(), "MORNING CUP", "0800", "1100"));
    // Each helper reports "saved" and 1 on success; the second saves first and appends the record
    // for 05-27-24.
    QCOMPARE(saveAndFinish(second), QByteArray("saved\t1\n"));
    // The first looked the date up when it had no record, yet its save must find the record
    // appended meanwhile and add its entry there instead of appending a second one.
    QCOMPARE(saveAndFinish(first), QByteArray("saved\t1\n"));

    // One record of the date, holding both entries: a second record would never be read.
    RestrictionStore& store = folder.data().restrictions();
    QCOMPARE(store.count(), 1);
    RestrictionRecord record;
    QCOMPARE(store.findByDate(Conversions::codeOf(QDate(2024, 5, 27)), &record), 1);
    QCOMPARE(record.EventName[0].trimmed(), QStringLiteral("MORNING CUP"));
    QCOMPARE(record.StartMin[0], qint16(480));
    QCOMPARE(record.EventName[1].trimmed(), QStringLiteral("AFTERNOON CUP"));
    // The later save takes the next free entry, 1, at 13:00 to 16:00, 780 to 960 minutes.
    QCOMPARE(record.StartMin[1], qint16(780));
    QCOMPARE(record.EndMin[1], qint16(960));
}

void TestTournaments::aNewDateFilledMeanwhileIsToldAndNothingWritten()
{
    DataFolder folder;
    QProcess waiting;
    QVERIFY(startWaiting(waiting, folder.path(), "LATE CUP", "1700", "1800"));
    // Meanwhile another workstation fills all four entries of the date.
    {
        Tournaments elsewhere(folder.data(), m_clock, folder.feedback());
        elsewhere.list().lookUp(QStringLiteral("0527"));
        for (const char* name : {"ONE", "TWO", "THREE", "FOUR"})
            QVERIFY(elsewhere.accept(entry("0800", "0900", name)));
        // All four entries of 05-27-24 are now taken, so the waiting helper's entry has no free
        // place.
        QCOMPARE(elsewhere.save(QStringLiteral("05-27-24")), Tournaments::SaveResult::Saved);
    }
    // The record's bytes are kept to prove the refused save wrote nothing.
    const QByteArray before = folder.data().restrictions().file().readBlock(1, 1);
    const QByteArray told = saveAndFinish(waiting);
    QVERIFY2(told.contains("message\tTournaments Not Saved! Another workstation has saved entries for this date"),
             told.constData());
    // The helper reports the refusal as a message line followed by "saved" and 0.
    QVERIFY(told.endsWith("saved\t0\n"));
    QCOMPARE(folder.data().restrictions().count(), 1);
    QCOMPARE(folder.data().restrictions().file().readBlock(1, 1), before);
}

QTEST_MAIN(TestTournaments)
#include "tst_tournaments.moc"
