/*
 * Counts wrong PINs per member number, with times from the injected clock. The fifth failure sets
 * lockedUntil 15 minutes ahead. locked only reads, the next failed call after the lock has run out
 * resets the count, and succeeded forgets the number.
 */
#include "web/signinthrottle.h"

#include "store/clock.h"

SignInThrottle::SignInThrottle(const Clock& clock)
    : m_clock(clock)
{
}

bool SignInThrottle::locked(int memberCode) const
{
    const auto found = m_failures.find(memberCode);
    return found != m_failures.end() && found->second.lockedUntil.isValid() &&
           m_clock.now() < found->second.lockedUntil;
}

void SignInThrottle::failed(int memberCode)
{
    Failures& failures = m_failures[memberCode];
    // A lock that has run out starts the count afresh.
    if (failures.lockedUntil.isValid() && m_clock.now() >= failures.lockedUntil)
        failures = Failures();
    if (++failures.count >= AllowedFailures)
        failures.lockedUntil = m_clock.now().addSecs(LockMinutes * 60);
}

void SignInThrottle::succeeded(int memberCode)
{
    m_failures.erase(memberCode);
}
