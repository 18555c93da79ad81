#include "members/purgerebuild.h"

#include "store/blockreader.h"
#include "store/fileerror.h"
#include "store/purgeleftovers.h"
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

int PurgeRebuild::writeRecords(int keptFd, int backupFd, const Keep& keep)
{
    const int length = m_file.recordLength();
    const int count = m_file.count();
    QByteArray kept;
    QByteArray all;
    int error = FileError::None;
    int lastRead = 0;
    const auto flush = [&] {
        error = writeAll(keptFd, kept);
        if (error == FileError::None)
            error = writeAll(backupFd, all);
        kept.clear();
        all.clear();
    };
    forEachRecord(m_file, 1, count, [&](int number, const char* record) {
        lastRead = number;
        all.append(record, length);
        if (keep(record))
            kept.append(record, length);
        if (all.size() >= FlushBytes)
            flush();
        return error == FileError::None;
    });
    // A record that cannot be read would be lost with everything behind it: the file stays as it is.
    if (error == FileError::None && lastRead < count)
        error = FileError::DeviceIo;
    if (error == FileError::None)
        flush();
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
    PurgeLeftovers::remove(m_file);

    // Two new files beside the data file: the kept records, and a copy of every record that becomes
    // the backup. The backup is a file of its own, never a second name of the data file, so what is
    // written to the data file later never changes it.
    QByteArray temporaryName = PurgeLeftovers::newFileTemplate(path);
    QByteArray backupName = PurgeLeftovers::backupTemplate(path);
    const int fd = ::mkostemp(temporaryName.data(), O_CLOEXEC);
    if (fd < 0)
        return FileError::fromErrno(errno);
    auto discard = qScopeGuard([&temporaryName] { ::unlink(temporaryName.constData()); });
    const int backupFd = ::mkostemps(backupName.data(), PurgeLeftovers::BackupSuffixLength, O_CLOEXEC);
    if (backupFd < 0) {
        const int error = FileError::fromErrno(errno);
        ::close(fd);
        return error;
    }
    auto discardBackup = qScopeGuard([&backupName] { ::unlink(backupName.constData()); });

    int error = writeRecords(fd, backupFd, keep);
    struct stat current;
    if (error == FileError::None && ::stat(nativePath.constData(), &current) == 0) {
        ::fchmod(fd, current.st_mode & 07777);
        ::fchmod(backupFd, current.st_mode & 07777);
    }
    for (const int written : {fd, backupFd}) {
        if (error == FileError::None && ::fsync(written) != 0)
            error = FileError::fromErrno(errno);
        if (::close(written) != 0 && error == FileError::None)
            error = FileError::fromErrno(errno);
    }
    if (error != FileError::None)
        return error;

    // The copy takes the backup's name, replacing the older generation; then the new file takes the
    // data file's name. Stopped in between, the data file is the one before the purge, whole.
    if (const int renameError = m_rename(QFile::decodeName(backupName), backupPath(path)))
        return FileError::fromErrno(renameError);
    discardBackup.dismiss();
    if (const int renameError = m_rename(QFile::decodeName(temporaryName), path))
        return FileError::fromErrno(renameError);
    discard.dismiss();
    m_replaced = true;
    syncFolder(QFileInfo(path).path());
    return m_file.reopen();
}
