#include "store/singleinstanceguard.h"

#include <QDir>

SingleInstanceGuard::SingleInstanceGuard(const QString& lockName)
    : m_lock(QDir(QDir::tempPath()).filePath(lockName))
{
    m_lock.setStaleLockTime(0); // a copy that crashed leaves a lock whose process is gone: taken over
}

bool SingleInstanceGuard::acquire()
{
    return m_lock.tryLock(0);
}
