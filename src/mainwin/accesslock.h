#pragma once

#include <QString>

class Feedback;

// The access code that keeps members out of the club's settings. While locked, the main window's
// administrative menus and toolbar buttons are out of reach; staff unlock them with the code.
class AccessLock
{
public:
    // A code counts as set unless it sorts before "0" as stored: blank, or starting with a blank,
    // "-", "#" and the like.
    static bool isCodeSet(const QString& storedCode);
    // Typed and stored codes compare trimmed and in capitals.
    static bool matches(const QString& typedCode, const QString& storedCode);

    bool isLocked() const { return m_locked; }
    void lock() { m_locked = true; }
    void unlock() { m_locked = false; }

    // On loading the main window: locked exactly when a code is set.
    void load(const QString& storedCode);
    // Each time the main window becomes active: without a code everything unlocks; with one the
    // state stays (a window unlocked with the code stays unlocked). True when the "&Access" menu shows.
    bool activated(const QString& storedCode);
    // "&Continue" of the access code window: unlocks on the right code, otherwise says so.
    bool tryCode(const QString& typedCode, const QString& storedCode, Feedback& feedback);

private:
    bool m_locked = false;
};
