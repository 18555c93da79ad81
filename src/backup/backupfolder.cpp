/*
 * Creates one folder inside a parent after checking the typed name, then sorts a failed mkdir by
 * BackupProblem's errno kinds into a question, a message or a beep, each ending in one of the
 * three results.
 */
#include "backup/backupfolder.h"

#include "backup/backupproblem.h"
#include "store/feedback.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>

BackupFolder::Result BackupFolder::add(const QString& parent, const QString& name, Feedback& feedback)
{
    const QString folder = name.trimmed();
    // A path would make the folder somewhere else than where the list shows.
    if (folder.contains(u'/') || folder == QLatin1String("..")) {
        feedback.message(QStringLiteral("Enter a Folder Name only"), QCoreApplication::applicationName(),
                         Feedback::Icon::None);
        return Result::Stopped;
    }
    // Plain string order: an empty name, or one starting with ".", "0" or a space, sorts below "1"
    // and is refused without a message, while "1999" passes.
    if (folder < QLatin1String("1")) {
        feedback.beep();
        return Result::Stopped;
    }
    const QByteArray path = QFile::encodeName(QDir(parent).filePath(folder));
    if (::mkdir(path.constData(), 0777) == 0)
        return Result::Done;

    // errno is read right after mkdir, before any other call can change it.
    const BackupProblem::Kind kind = BackupProblem::fromErrno(errno);
    const QString title = QCoreApplication::applicationName();
    switch (kind) {
    case BackupProblem::Kind::DeviceUnavailable:
    case BackupProblem::Kind::DiskNotReady:
    case BackupProblem::Kind::DriveUnavailable:
        // Ok answers Done even though no folder was made, so the screen shows the folders afresh.
        return feedback.question(BackupProblem::message(kind), title, Feedback::Buttons::OkCancel,
                                 Feedback::Icon::None) == Feedback::Answer::Ok
                   ? Result::Done
                   : Result::Stopped;
    case BackupProblem::Kind::FileNetworked:
        feedback.message(BackupProblem::message(kind), title, Feedback::Icon::None);
        return Result::Stopped;
    case BackupProblem::Kind::NameInUse:
        feedback.message(BackupProblem::message(kind), title, Feedback::Icon::None);
        return Result::NameInUse;
    default:
        feedback.beep();
        return Result::Stopped;
    }
}
