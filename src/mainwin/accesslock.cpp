/*
 * Decides whether an access code is set and whether a typed code fits it, and keeps the locked
 * state that the main window reads. load fixes that state at start, activated clears it when no
 * code is set, and tryCode clears it on a match.
 */
#include "mainwin/accesslock.h"

#include "store/feedback.h"

bool AccessLock::isCodeSet(const QString& storedCode)
{
    return storedCode.compare(QLatin1String("0")) >= 0;
}

bool AccessLock::matches(const QString& typedCode, const QString& storedCode)
{
    // For example, typed "abc " matches stored " ABC".
    return typedCode.toUpper().trimmed() == storedCode.toUpper().trimmed();
}

void AccessLock::load(const QString& storedCode)
{
    m_locked = isCodeSet(storedCode);
}

bool AccessLock::activated(const QString& storedCode)
{
    if (isCodeSet(storedCode))
        return true;
    unlock();
    return false;
}

bool AccessLock::tryCode(const QString& typedCode, const QString& storedCode, Feedback& feedback)
{
    if (matches(typedCode, storedCode)) {
        unlock();
        return true;
    }
    feedback.attention(QStringLiteral("Wrong Password. Please Try Again"));
    return false;
}
