// What the rules screens save shows on the tee sheet: tournaments as "T" rows, weekday
// restrictions as "R" rows to the members of the restricted class only.
#include "booking/teesheet.h"
#include "restrict/tournaments.h"
#include "restrict/weekdayrestrictions.h"
#include "store/conversions.h"
#include "support/datafolder.h"
#include "support/fixedclock.h"

#include <QTest>

namespace {
// Tuesday 5 March 2024, with the usual day 06:00 to 17:59 every 7.5 minutes.
const QDate Day(2024, 3, 5);

// Sets a tee day from 360 to 1079 minutes (06:00 to 17:59) every 7.5 minutes, so 08:00 is 120 /
// 7.5 = 16 steps after 06:00 and falls on a row; the settings are saved before any screen is built
// on the data set, and 0 means the save went through.
void setUpDay(DataSet& data)
{
    data.settings().TeeInterval = 7.5f;
    data.settings().FirstTeeTime = 360;
    data.settings().LastTeeTime = 1079;
    data.settings().EntryMode = QStringLiteral("M");
    data.settings().MaxLeadDays = 30;
    QCOMPARE(data.saveSettings(), 0);
}

// Returns the X column of the first row, counted from 1, whose Time text equals the given time;
// the "no such row" text makes a time missing from the sheet fail the comparison instead of
// passing as an unmarked row.
QString markAt(TeeSheet& sheet, const QString& time)
{
    for (int r = 1; r <= sheet.rowCount(); ++r) {
        if (sheet.row(r).Time == time)
            return sheet.row(r).X;
    }
    return QStringLiteral("no such row");
}
} // namespace

class TestTeeSheetMarks : public QObject
{
    Q_OBJECT
private slots:
    void aSavedTournamentShowsAsTRows();
    void aWeekdayRestrictionShowsOnlyToItsClass();
};

void TestTeeSheetMarks::aSavedTournamentShowsAsTRows()
{
    DataFolder folder;
    setUpDay(folder.data());
    folder.addMember(101, QStringLiteral("SMITH"), QStringLiteral("JOHN"), 0);
    // The clock stands four days before Day, well inside MaxLeadDays of 30, so the sheet can open
    // that date.
    FixedClock clock(QDate(2024, 3, 1));

    Tournaments tournaments(folder.data(), clock, folder.feedback());
    // Looking the date up first gives Accept a date to work on; with no row clicked, Accept fills
    // row 1.
    tournaments.list().lookUp(QStringLiteral("03-05-24"));
    QVERIFY(tournaments.accept({QStringLiteral("08:00"), QStringLiteral("09:00"), QStringLiteral("SPRING CUP"),
                                QStringLiteral("40"), QStringLiteral("10")}));
    QCOMPARE(tournaments.save(QStringLiteral("03-05-24")), Tournaments::SaveResult::Saved);

    TeeSheet sheet(folder.data(), clock, folder.feedback());
    sheet.open(QStringLiteral("101"), Conversions::codeOf(Day));
    // The row before 08:00 lies at 472.5 minutes and shows as 07:53; rows 08:00 through 08:53
    // (532.5) carry T and 09:00 does not, so the tournament's end time is exclusive.
    QCOMPARE(markAt(sheet, "07:53"), QString());
    QCOMPARE(markAt(sheet, "08:00"), QStringLiteral("T"));
    QCOMPARE(markAt(sheet, "08:53"), QStringLiteral("T"));
    QCOMPARE(markAt(sheet, "09:00"), QString());
    // The tournament's carts entry of 10 reaches the day's TournamentCarts.
    QCOMPARE(sheet.day().TournamentCarts, 10);
}

void TestTeeSheetMarks::aWeekdayRestrictionShowsOnlyToItsClass()
{
    DataFolder folder;
    setUpDay(folder.data());
    folder.addMember(101, QStringLiteral("SMITH"), QStringLiteral("JOHN"), 0);
    folder.addMember(202, QStringLiteral("JONES"), QStringLiteral("MARY"), 1);
    FixedClock clock(QDate(2024, 3, 1));

    // Tuesdays, ladies (class 1, columns 3 and 4) may not book 10:00 to 11:00.
    WeekdayRestrictions weekdays(folder.data());
    // Day 3 is Tuesday, the weekday of Day, and column 3 starts the pair of columns 3 and 4.
    weekdays.place(3, 3, QStringLiteral("1000"), QStringLiteral("1100"));
    QCOMPARE(weekdays.save(), 0);

    TeeSheet ladies(folder.data(), clock, folder.feedback());
    ladies.open(QStringLiteral("202"), Conversions::codeOf(Day));
    QCOMPARE(markAt(ladies, "09:53"), QString());
    QCOMPARE(markAt(ladies, "10:00"), QStringLiteral("R"));
    QCOMPARE(markAt(ladies, "10:53"), QStringLiteral("R"));
    QCOMPARE(markAt(ladies, "11:00"), QString());

    TeeSheet men(folder.data(), clock, folder.feedback());
    men.open(QStringLiteral("101"), Conversions::codeOf(Day));
    // Member 101 is of class 0, outside the restricted class, so the same 10:00 row carries no R
    // for him.
    QCOMPARE(markAt(men, "10:00"), QString());
}

QTEST_MAIN(TestTeeSheetMarks)
#include "tst_teesheetmarks.moc"
