#pragma once

#include <QString>

// The keys typed into the access code box, kept apart from the box, which shows only asterisks.
class AccessCodeEntry
{
public:
    // A character from the blank up is collected, in capitals; other keys only show their asterisk.
    void type(QChar key);
    QString collected() const { return m_collected; }
    void clear() { m_collected.clear(); }

private:
    QString m_collected;
};
