#include "backup/backupcopy.h"

#include "backup/backupproblem.h"
#include "store/dataset.h"
#include "store/feedback.h"
#include "store/fileerror.h"

#include <QCoreApplication>
#include <QDir>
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
constexpr qint64 ChunkBytes = 1 << 16;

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
} // namespace

BackupCopy::BackupCopy(DataSet& data, Feedback& feedback)
    : m_data(data)
    , m_feedback(feedback)
{
}

const QStringList& BackupCopy::files()
{
    static const QStringList names{QLatin1String(DataSet::MembersFile), QLatin1String(DataSet::SettingsFile),
                                   QLatin1String(DataSet::BookingsFile), QLatin1String(DataSet::RestrictionsFile)};
    return names;
}

int BackupCopy::copyFile(const QString& from, const QString& to)
{
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    const auto closeIn = qScopeGuard([in] { ::close(in); });

    const QFileInfo target(to);
    QByteArray temporaryName = QFile::encodeName(target.path() + QStringLiteral("/.") + target.fileName()) + ".XXXXXX";
    const int out = ::mkostemp(temporaryName.data(), O_CLOEXEC);
    if (out < 0)
        return errno;
    auto discard = qScopeGuard([&temporaryName] { ::unlink(temporaryName.constData()); });

    int error = copyContents(in, out);
    struct stat source;
    // The copy is as open as the original: tset.txt, with the access code, stays its owner's.
    if (error == 0 && ::fstat(in, &source) == 0)
        ::fchmod(out, source.st_mode & 0777);
    if (error == 0 && ::fsync(out) != 0)
        error = errno;
    if (::close(out) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporaryName.constData(), QFile::encodeName(to).constData()) != 0)
        error = errno;
    if (error == 0)
        discard.dismiss();
    return error;
}

void BackupCopy::setBusy(bool busy)
{
    if (busy != m_busy && m_pointer)
        m_pointer(busy);
    m_busy = busy;
}

void BackupCopy::tell(const QString& text)
{
    setBusy(false);
    m_feedback.message(text, QCoreApplication::applicationName(), Feedback::Icon::None);
}

BackupCopy::Step BackupCopy::reactTo(int error, const QString& from, const QString& name)
{
    // A missing file in a folder that exists is a file to copy that is not there; a missing folder
    // is a drive or path that is not available.
    BackupProblem::Kind kind = BackupProblem::fromErrno(error);
    if (error == ENOENT && !QFileInfo::exists(from) && QFileInfo(from).dir().exists())
        kind = BackupProblem::Kind::NoFile;

    if (BackupProblem::asksToContinue(kind)) {
        setBusy(false);
        const Feedback::Answer answer =
            m_feedback.question(BackupProblem::message(kind), QCoreApplication::applicationName(),
                                Feedback::Buttons::OkCancel, Feedback::Icon::None);
        if (answer != Feedback::Answer::Ok)
            return Step::Stop;
        setBusy(true);
        return Step::Next;
    }
    if (kind == BackupProblem::Kind::Other) {
        // Nothing of this file reached the other end; say so, and go on with the next one.
        tell(name + QStringLiteral(" Not Copied! ") + FileError::describe(FileError::fromErrno(error)));
        setBusy(true);
        return Step::Next;
    }
    tell(BackupProblem::message(kind));
    return Step::Stop;
}

bool BackupCopy::run(Direction direction, const QString& folder)
{
    m_copied.clear();
    setBusy(true);
    // The working files are the bare names in the program's folder, whatever host directory the
    // settings name.
    m_data.closeAll();
    const QDir working(m_data.programFolder());
    const QDir backup(folder);

    if (direction == Direction::Restore) {
        setBusy(false);
        const Feedback::Answer answer = m_feedback.cautiousQuestion(
            QStringLiteral("This will overprint your current files!"), QStringLiteral("Warning!"),
            Feedback::Buttons::OkCancel, Feedback::Icon::Critical);
        if (answer != Feedback::Answer::Ok) {
            m_data.open(m_feedback);
            return false;
        }
        setBusy(true);
    }

    bool stopped = false;
    for (const QString& name : files()) {
        const QString from = direction == Direction::Backup ? working.filePath(name) : backup.filePath(name);
        const QString to = direction == Direction::Backup ? backup.filePath(name) : working.filePath(name);
        const int error = copyFile(from, to);
        if (error == 0) {
            m_copied << name;
        } else if (reactTo(error, from, name) == Step::Stop) {
            stopped = true;
            break;
        }
    }

    setBusy(false);
    m_data.open(m_feedback);
    if (stopped)
        return false;
    m_feedback.attention(QStringLiteral("Done"));
    return true;
}
