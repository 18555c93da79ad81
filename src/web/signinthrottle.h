#pragma once

#include <QDateTime>

#include <unordered_map>

class Clock;

// Five wrong PINs for one member number lock that number for 15 minutes. Numbers are counted whether
// or not a member holds them, so the lock tells nothing about who is on file.
class SignInThrottle
{
public:
    static constexpr int AllowedFailures = 5;
    static constexpr int LockMinutes = 15;

    explicit SignInThrottle(const Clock& clock);

    bool locked(int memberCode) const;
    void failed(int memberCode);
    void succeeded(int memberCode);

private:
    struct Failures
    {
        int count = 0;
        QDateTime lockedUntil;
    };

    const Clock& m_clock;
    std::unordered_map<int, Failures> m_failures;
};
