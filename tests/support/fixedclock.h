#pragma once

#include "store/clock.h"

// A clock that stands still at the time a test gives it.
class FixedClock : public Clock
{
public:
    explicit FixedClock(const QDateTime& now)
        : m_now(now)
    {
    }
    explicit FixedClock(const QDate& today)
        : m_now(today.startOfDay().addSecs(9 * 3600))
    {
    }
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& now) { m_now = now; }
    void setToday(const QDate& today) { m_now = today.startOfDay().addSecs(9 * 3600); }

private:
    QDateTime m_now;
};
