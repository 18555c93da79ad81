#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

// One date of rtimes.txt with up to four timed entries (tournaments and league rounds).
struct RestrictionRecord
{
    static constexpr int Length = 143;
    static constexpr int Entries = 4;

    std::array<qint16, 4> Players{};
    std::array<qint16, 4> Carts{};
    qint32 EventDate = 0;
    std::array<QString, 4> EventName;
    QString SeriesFlag;
    std::array<qint16, 4> StartMin{};
    std::array<qint16, 4> EndMin{};
    // Elements 0..3 belong to the entries; element 4 is reserved and carried unchanged.
    std::array<qint16, 5> SeriesNo{};

    QByteArray image;

    static RestrictionRecord blank();
    static RestrictionRecord decode(const QByteArray& bytes);
    QByteArray encode() const;

    bool hasEntry(int k) const { return StartMin[k] > 0; }
    // The lowest entry whose period [StartMin, EndMin) holds the time; -1 when none does.
    int entryAtTime(int minutes) const;
    // The carts of all four entries, present or not.
    int totalCarts() const;

    static constexpr int EventDateOffset = 16;
};
