/*
 * Checks LeadTimeGate, which judges a booking date against today using the least and most lead
 * days in SettingsRecord. The check rows pass dates through Conversions::codeOf and expect Open,
 * ExceedsLeadTimes or NoRecords, including month, year and leap-day boundaries. The message rows
 * check the sentence naming the bookable days, then confirm day by day that check opens exactly
 * the range that window() reports.
 */
#include "booking/leadtimegate.h"
#include "store/conversions.h"
#include "store/settingsrecord.h"

#include <QTest>

using Verdict = LeadTimeGate::Verdict;
// Registers the enum so it can be a data column and be read back with QFETCH.
Q_DECLARE_METATYPE(LeadTimeGate::Verdict)

namespace {
// Builds settings with only the two lead fields set, narrowed to qint16 as the record stores them.
SettingsRecord leadDays(int minLead, int maxLead)
{
    SettingsRecord settings;
    settings.MinLeadDays = qint16(minLead);
    settings.MaxLeadDays = qint16(maxLead);
    return settings;
}
} // namespace

class TestLeadTimeGate : public QObject
{
    Q_OBJECT
private slots:
    void check_data();
    void check();
    void exceedsMessageNamesTheBookableDays_data();
    void exceedsMessageNamesTheBookableDays();
};

void TestLeadTimeGate::check_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("minLead");
    QTest::addColumn<int>("maxLead");
    QTest::addColumn<Verdict>("verdict");
    const QDate june10(2024, 6, 10);
    // With lead 1 to 7 from 10 June, 11 to 17 June are open. Today and yesterday are refused as
    // beyond the lead times, while two or more days back gives NoRecords whatever the least lead.
    QTest::newRow("today, least lead 1") << june10 << june10 << 1 << 7 << Verdict::ExceedsLeadTimes;
    QTest::newRow("tomorrow") << june10 << june10.addDays(1) << 1 << 7 << Verdict::Open;
    QTest::newRow("most lead days ahead") << june10 << june10.addDays(7) << 1 << 7 << Verdict::Open;
    QTest::newRow("one day beyond") << june10 << june10.addDays(8) << 1 << 7 << Verdict::ExceedsLeadTimes;
    QTest::newRow("yesterday") << june10 << june10.addDays(-1) << 1 << 7 << Verdict::ExceedsLeadTimes;
    QTest::newRow("two days back") << june10 << june10.addDays(-2) << 1 << 7 << Verdict::NoRecords;
    QTest::newRow("a month back") << june10 << QDate(2024, 5, 10) << 0 << 7 << Verdict::NoRecords;
    QTest::newRow("today, least lead 0") << june10 << june10 << 0 << 7 << Verdict::Open;
    QTest::newRow("yesterday, least lead 0") << june10 << june10.addDays(-1) << 0 << 7 << Verdict::ExceedsLeadTimes;
    // These rows go through day codes, so they also check that the codes count days straight
    // across month ends, the year end and 29 February 2024: 28 February is two days before 1 March
    // 2024 but only one before 1 March 2023.
    QTest::newRow("28 January: 4 February is 7 days on")
        << QDate(2024, 1, 28) << QDate(2024, 2, 4) << 1 << 7 << Verdict::Open;
    QTest::newRow("28 January: 5 February is 8 days on")
        << QDate(2024, 1, 28) << QDate(2024, 2, 5) << 1 << 7 << Verdict::ExceedsLeadTimes;
    QTest::newRow("28 December: 4 January opens")
        << QDate(2023, 12, 28) << QDate(2024, 1, 4) << 1 << 7 << Verdict::Open;
    QTest::newRow("28 December: 5 January refused")
        << QDate(2023, 12, 28) << QDate(2024, 1, 5) << 1 << 7 << Verdict::ExceedsLeadTimes;
    QTest::newRow("31 December: 1 January is tomorrow")
        << QDate(2023, 12, 31) << QDate(2024, 1, 1) << 1 << 7 << Verdict::Open;
    QTest::newRow("1 March 2023: 28 February is yesterday")
        << QDate(2023, 3, 1) << QDate(2023, 2, 28) << 1 << 7 << Verdict::ExceedsLeadTimes;
    QTest::newRow("1 March 2024: 28 February is two days back")
        << QDate(2024, 3, 1) << QDate(2024, 2, 28) << 1 << 7 << Verdict::NoRecords;
    QTest::newRow("1 January: 31 December is yesterday")
        << QDate(2024, 1, 1) << QDate(2023, 12, 31) << 0 << 7 << Verdict::ExceedsLeadTimes;
    QTest::newRow("1 January: 30 December is two days back")
        << QDate(2024, 1, 1) << QDate(2023, 12, 30) << 0 << 7 << Verdict::NoRecords;
}

void TestLeadTimeGate::check()
{
    QFETCH(QDate, today);
    QFETCH(QDate, date);
    QFETCH(int, minLead);
    QFETCH(int, maxLead);
    QFETCH(Verdict, verdict);
    QCOMPARE(LeadTimeGate::check(leadDays(minLead, maxLead), Conversions::codeOf(today), Conversions::codeOf(date)),
             verdict);
}

void TestLeadTimeGate::exceedsMessageNamesTheBookableDays_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("minLead");
    QTest::addColumn<int>("maxLead");
    QTest::addColumn<QString>("days");
    const QDate june10(2024, 6, 10);
    QTest::newRow("1 to 7") << june10 << 1 << 7
                            << "Tee times can be booked from Tuesday 11 June 2024 to Monday 17 June 2024.";
    QTest::newRow("0 to 7") << june10 << 0 << 7
                            << "Tee times can be booked from Monday 10 June 2024 to Monday 17 June 2024.";
    QTest::newRow("over the year end") << QDate(2023, 12, 28) << 2 << 7
                                       << "Tee times can be booked from Saturday 30 December 2023 to "
                                          "Thursday 4 January 2024.";
    QTest::newRow("one day only") << june10 << 3 << 3 << "Tee times can be booked on Thursday 13 June 2024 only.";
    // When the least lead is beyond the most, no day is named, and the loop in the test then
    // expects no date to open.
    QTest::newRow("least beyond most") << june10 << 5 << 2 << "No day can be booked at present.";
    // A least lead of -5 does not reach five days back: the window starts at yesterday, 9 June,
    // and runs to 11 June.
    QTest::newRow("negative least stops at yesterday")
        << june10 << -5 << 1 << "Tee times can be booked from Sunday 9 June 2024 to Tuesday 11 June 2024.";
}

void TestLeadTimeGate::exceedsMessageNamesTheBookableDays()
{
    QFETCH(QDate, today);
    QFETCH(int, minLead);
    QFETCH(int, maxLead);
    QFETCH(QString, days);
    const SettingsRecord settings = leadDays(minLead, maxLead);
    // Every message starts with the same heading and a blank line, followed by the row's sentence.
    QCOMPARE(LeadTimeGate::exceedsMessage(settings, today), QStringLiteral("Exceeds Allowed Lead Times\n\n") + days);
    // The days named are exactly those the gate opens.
    const LeadTimeGate::Window window = LeadTimeGate::window(settings, today);
    // Scans from ten days before today to forty after, which covers every window in the rows,
    // comparing the gate's verdict with window.first and window.last.
    for (QDate date = today.addDays(-10); date <= today.addDays(40); date = date.addDays(1)) {
        const bool open =
            LeadTimeGate::check(settings, Conversions::codeOf(today), Conversions::codeOf(date)) == Verdict::Open;
        QCOMPARE(open, date >= window.first && date <= window.last);
    }
}

QTEST_APPLESS_MAIN(TestLeadTimeGate)
#include "tst_leadtimegate.moc"
