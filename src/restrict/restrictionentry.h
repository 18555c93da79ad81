#pragma once

#include "store/restrictionrecord.h"

// One timed entry of a date's record: a tournament or a league round, with its series number.
struct RestrictionEntry
{
    qint16 start = 0;
    qint16 end = 0;
    QString name;
    qint16 players = 0;
    qint16 carts = 0;
    qint16 series = 0;

    static RestrictionEntry of(const RestrictionRecord& record, int k)
    {
        return {record.StartMin[k], record.EndMin[k], record.EventName[k],
                record.Players[k],  record.Carts[k],  record.SeriesNo[k]};
    }

    // Start, end, name, players and carts into entry k; the series number stays.
    void putTimesInto(RestrictionRecord& record, int k) const
    {
        record.StartMin[k] = start;
        record.EndMin[k] = end;
        record.EventName[k] = name;
        record.Players[k] = players;
        record.Carts[k] = carts;
    }

    // Two entries clash when this one's start or end lies within the other's period, both of its
    // ends counted as inside. An empty entry is the period 0 to 0.
    bool clashesWith(const RestrictionEntry& other) const
    {
        const auto inside = [&other](qint16 t) { return other.start <= t && t <= other.end; };
        return inside(start) || inside(end);
    }
};
