#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

// The one record of tset.txt: a workstation's program settings, tee-time rules, weekly restricted
// periods by member class and monthly statistics.
struct SettingsRecord
{
    static constexpr int Length = 2241;
    static constexpr int StatisticsMonths = 53;
    using MonthCounts = std::array<qint32, StatisticsMonths>;
    using WeekdayRestriction = std::array<qint16, 12>;

    QString AccessCode;
    QString EntryMode;
    QString CodeSelection;
    qint16 CodeDigits = 0;
    QString HostDirectory;
    qint16 SeriesCounter = 0;
    qint16 GuestEntryNumber = 0;
    QString HelpPrompts;
    QString AlternateGuests;
    QString ShowRandomTimes;
    qint16 FirstTeeTime = 0;
    qint16 LastTeeTime = 0;
    qint16 MinLeadDays = 0;
    qint16 MaxLeadDays = 0;
    qint16 CartsAvailable = 0;
    float TeeInterval = 0;
    MonthCounts MenPlayers{};
    MonthCounts LadiesPlayers{};
    MonthCounts JuniorPlayers{};
    MonthCounts SeniorPlayers{};
    MonthCounts ClassAPlayers{};
    MonthCounts ClassBPlayers{};
    MonthCounts MonthCarts{};
    MonthCounts MonthCancellations{};
    WeekdayRestriction RestrictSun{};
    WeekdayRestriction RestrictMon{};
    WeekdayRestriction RestrictTue{};
    WeekdayRestriction RestrictWed{};
    WeekdayRestriction RestrictThu{};
    WeekdayRestriction RestrictFri{};
    WeekdayRestriction RestrictSat{};
    std::array<QString, 7> RandomSortDays;
    QString NamesInFoursome;
    QString AllowCarts;
    QString AllowTwosomes;
    QString AllowSingleWithThree;
    qint16 TwosomesAM = 0;
    qint16 TwosomesPM = 0;
    QString ClubName;
    QString HideDesktop;
    QString EmailAddress;
    QString SmtpServer;

    // The record image as read; the reserved and spare ranges are written back from it unchanged.
    QByteArray image;

    static SettingsRecord blank();
    static SettingsRecord decode(const QByteArray& bytes);
    QByteArray encode() const;

    // The players array of member class 0..5 (MenPlayers … ClassBPlayers); nullptr outside 0..5.
    MonthCounts* classPlayers(int memberClass);
    const MonthCounts* classPlayers(int memberClass) const;
    // The restricted periods of weekday 0 (Sunday) .. 6 (Saturday).
    WeekdayRestriction& restriction(int weekday);
    const WeekdayRestriction& restriction(int weekday) const;

    // A flag counts as set only when it is exactly "Y".
    static bool isSet(const QString& flag) { return flag == QLatin1String("Y"); }
};
