#pragma once

#include <QLockFile>

// Refuses a second copy of the program on the same computer: the first copy holds a lock file in
// the system's temporary folder for as long as it runs.
class SingleInstanceGuard
{
public:
    explicit SingleInstanceGuard(const QString& lockName = QStringLiteral("linkstar.lock"));
    // True when no other copy holds the lock (this copy holds it from now on).
    bool acquire();

private:
    QLockFile m_lock;
};
