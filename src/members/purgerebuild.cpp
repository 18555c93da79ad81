#include "members/purgerebuild.h"

#include "store/blockreader.h"
#include "store/fileerror.h"
#include "store/recordfile.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Kept records are written out in blocks of about this size.
constexpr int FlushBytes = 1 << 20;

int writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return FileError::fromErrno(errno);
        if (written == 0)
            return FileError::DiskFull;
        data += written;
        left -= written;
    }
    return FileError::None;
}

// Makes the new names in a folder durable; a folder that cannot be synced is left to the system.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

PurgeRebuild::PurgeRebuild(RecordFile& file)
    : m_file(file)
{
}

QString PurgeRebuild::backupPath(const QString& path)
{
    const QFileInfo info(path);
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".bak");
}

QString PurgeRebuild::failureMessage(int error) const
{
    // Once the new file is in place the purge is done; what failed is opening it again.
    if (m_replaced)
        return QStringLiteral("Error Number ") + QString::number(error);
    return QStringLiteral("Purge Not Completed! File Unchanged. Error Number ") + QString::number(error);
}

int PurgeRebuild::systemRename(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ? 0 : errno;
}

int PurgeRebuild::writeKeptRecords(int fd, const Keep& keep)
{
    const int length = m_file.recordLength();
    const int count = m_file.count();
    QByteArray kept;
    int error = FileError::None;
    int lastRead = 0;
    forEachRecord(m_file, 1, count, [&](int number, const char* record) {
        lastRead = number;
        if (keep(record))
            kept.append(record, length);
        if (kept.size() >= FlushBytes) {
            error = writeAll(fd, kept);
            kept.clear();
        }
        return error == FileError::None;
    });
    // A record that cannot be read would be lost with everything behind it: the file stays as it is.
    if (error == FileError::None && lastRead < count)
        error = FileError::DeviceIo;
    if (error == FileError::None)
        error = writeAll(fd, kept);
    return error;
}

int PurgeRebuild::run(const Keep& keep)
{
    if (!m_file.isOpen())
        return FileError::BadFileName;
    const QString path = m_file.path();
    const QByteArray nativePath = QFile::encodeName(path);
    // Other workstations' appends wait for the lock; by then the new file is in place and they
    // reopen and append to it.
    RecordFile::Lock lock(m_file);

    QByteArray temporaryName = nativePath + ".XXXXXX";
    const int fd = ::mkostemp(temporaryName.data(), O_CLOEXEC);
    if (fd < 0)
        return FileError::fromErrno(errno);
    const QString temporary = QFile::decodeName(temporaryName);
    auto discard = qScopeGuard([&temporaryName] { ::unlink(temporaryName.constData()); });

    int error = writeKeptRecords(fd, keep);
    struct stat current;
    if (error == FileError::None && ::stat(nativePath.constData(), &current) == 0)
        ::fchmod(fd, current.st_mode & 07777);
    if (error == FileError::None && ::fsync(fd) != 0)
        error = FileError::fromErrno(errno);
    if (::close(fd) != 0 && error == FileError::None)
        error = FileError::fromErrno(errno);
    if (error != FileError::None)
        return error;

    // The current file takes the backup's name. A hard link names it F.bak while F.txt still names
    // it, so there is no moment without an F.txt; where the file system has no hard links it is
    // renamed, and put back should the new file fail to take its place.
    const QString backup = backupPath(path);
    const QString linkName = temporary + QStringLiteral(".bak");
    bool movedAway = false;
    if (::link(nativePath.constData(), QFile::encodeName(linkName).constData()) == 0) {
        if (const int renameError = m_rename(linkName, backup)) {
            ::unlink(QFile::encodeName(linkName).constData());
            return FileError::fromErrno(renameError);
        }
    } else {
        if (const int renameError = m_rename(path, backup))
            return FileError::fromErrno(renameError);
        movedAway = true;
    }
    if (const int renameError = m_rename(temporary, path)) {
        if (movedAway)
            m_rename(backup, path);
        return FileError::fromErrno(renameError);
    }
    discard.dismiss();
    m_replaced = true;
    syncFolder(QFileInfo(path).path());
    return m_file.reopen();
}
