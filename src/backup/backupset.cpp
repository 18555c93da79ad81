#include "backup/backupset.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr qint64 ChunkBytes = 1 << 16;
// The hidden folder of a copy in progress, and inside it the files it replaced and the mark that the
// replacing finished.
const QLatin1String StagingPrefix(".linkstar-copy-");
const QLatin1String ReplacedFolder("replaced");
const QLatin1String FinishedMark("finished");

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Copies everything from one descriptor to the other; 0 or an errno value.
int copyContents(int in, int out)
{
    QByteArray chunk(ChunkBytes, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(in, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        const char* data = chunk.constData();
        ssize_t left = got;
        while (left > 0) {
            const ssize_t written = ::write(out, data, left);
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return errno;
            data += written;
            left -= written;
        }
    }
}

// Flushes a folder's entries (new names, renames) to the disk.
void syncFolder(const QString& folder)
{
    const int descriptor = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// One file into the hidden folder, as open as the original (tset.txt, with the access code, stays
// its owner's), flushed to the disk.
BackupSet::Result copyOne(const QString& from, const QString& to, const QString& name)
{
    using Step = BackupSet::Result::Step;
    const int in = ::open(encoded(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return {Step::Read, name, errno};
    const auto closeIn = qScopeGuard([in] { ::close(in); });
    struct stat source;
    if (::fstat(in, &source) != 0)
        return {Step::Read, name, errno};
    if (!S_ISREG(source.st_mode))
        return {Step::Read, name, S_ISDIR(source.st_mode) ? EISDIR : EINVAL};

    const int out = ::open(encoded(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0)
        return {Step::Write, name, errno};
    int error = copyContents(in, out);
    // A read error shows as the copy's failure to read the original.
    if (error == 0 && ::fchmod(out, source.st_mode & 0777) != 0)
        error = errno;
    if (error == 0 && ::fsync(out) != 0)
        error = errno;
    if (::close(out) != 0 && error == 0)
        error = errno;
    if (error != 0)
        return {Step::Write, name, error};
    return {};
}

bool exists(const QString& path)
{
    struct stat info;
    return ::lstat(encoded(path).constData(), &info) == 0;
}

// Puts back the files a replacing moved aside, over whatever took their places.
void putBack(const QString& staging, const QString& folder, const QStringList& names)
{
    const QDir replaced(QDir(staging).filePath(ReplacedFolder));
    for (const QString& name : names) {
        if (exists(replaced.filePath(name)))
            ::rename(encoded(replaced.filePath(name)).constData(), encoded(QDir(folder).filePath(name)).constData());
    }
}

// Moves each new file into its place, the file it replaces into the hidden folder first. On a failure
// the new files already in place go back into the hidden folder and the replaced ones return.
BackupSet::Result replace(const QString& staging, const QString& folder, const QStringList& names)
{
    const QDir stage(staging);
    const QDir target(folder);
    const QDir replaced(stage.filePath(ReplacedFolder));
    if (::mkdir(encoded(replaced.path()).constData(), 0700) != 0)
        return {BackupSet::Result::Step::Replace, QString(), errno};
    QStringList placed;
    for (const QString& name : names) {
        const QByteArray current = encoded(target.filePath(name));
        int error = 0;
        if (exists(target.filePath(name)) &&
            ::rename(current.constData(), encoded(replaced.filePath(name)).constData()) != 0)
            error = errno;
        if (error == 0 && ::rename(encoded(stage.filePath(name)).constData(), current.constData()) != 0)
            error = errno;
        if (error != 0) {
            for (const QString& done : std::as_const(placed))
                ::rename(encoded(target.filePath(done)).constData(), encoded(stage.filePath(done)).constData());
            putBack(staging, folder, names);
            syncFolder(folder);
            return {BackupSet::Result::Step::Replace, name, error};
        }
        placed << name;
    }
    syncFolder(folder);
    return {};
}

// Deletes a hidden folder and everything in it.
void removeStaging(const QString& staging)
{
    QDir(staging).removeRecursively();
}

QString errorText(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("The disk is full.");
    case EFBIG:
        return QStringLiteral("A file is too large for the disk.");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("The folder cannot be written.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("The folder is not available.");
    case EIO:
    case ENXIO:
    case ENODEV:
        return QStringLiteral("The device is not available.");
    case ENOMEDIUM:
        return QStringLiteral("The disk is not ready.");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("A file is held by another program.");
    default:
        return QString::fromLocal8Bit(std::strerror(error)) + u'.';
    }
}
} // namespace

QString BackupSet::Result::reason() const
{
    switch (step) {
    case Step::Done:
        return QString();
    case Step::Read:
        if (error == ENOENT)
            return file + QStringLiteral(" is missing.");
        return file + QStringLiteral(" cannot be read.");
    case Step::Write:
    case Step::Replace:
        return file.isEmpty() ? errorText(error) : file + QStringLiteral(": ") + errorText(error);
    }
    return QString();
}

BackupSet::Result BackupSet::copy(const QString& from, const QString& to, const QStringList& names)
{
    removeLeftovers(to, names);
    QByteArray staging = encoded(QDir(to).filePath(StagingPrefix)) + "XXXXXX";
    if (!::mkdtemp(staging.data()))
        return {Result::Step::Write, QString(), errno};
    const QString stagingPath = QFile::decodeName(staging);
    const auto cleanUp = qScopeGuard([&stagingPath] { removeStaging(stagingPath); });

    for (const QString& name : names) {
        const Result copied = copyOne(QDir(from).filePath(name), QDir(stagingPath).filePath(name), name);
        if (!copied.done())
            return copied;
    }
    syncFolder(stagingPath);
    const Result replaced = replace(stagingPath, to, names);
    if (!replaced.done())
        return replaced;
    // From here on a leftover of this copy keeps the new files: the replacing is over.
    QFile mark(QDir(stagingPath).filePath(FinishedMark));
    if (mark.open(QIODevice::WriteOnly))
        mark.close();
    syncFolder(stagingPath);
    return {};
}

void BackupSet::removeLeftovers(const QString& folder, const QStringList& names)
{
    const QDir dir(folder);
    const QStringList staged =
        dir.entryList({StagingPrefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& leftover : staged) {
        const QString staging = dir.filePath(leftover);
        // Killed while replacing: the files it had replaced go back, so the earlier set is whole.
        if (!exists(QDir(staging).filePath(FinishedMark)))
            putBack(staging, folder, names);
        removeStaging(staging);
    }
    // Earlier versions copied one file at a time, each under a hidden temporary name beside its target.
    for (const QString& name : names) {
        for (const QString& temporary :
             dir.entryList({u'.' + name + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden))
            QFile::remove(dir.filePath(temporary));
    }
    syncFolder(folder);
}
