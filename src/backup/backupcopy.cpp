/*
 * Carries out one backup or restore. run refuses a target that is the working folder, closes the
 * data set, asks before a restore, and hands the four names to BackupSet::copy in the direction
 * chosen. setBusy calls the pointer callback only on a change, so the busy pointer is switched off
 * before any question or message. Once closeAll has run, every return path opens the data set
 * again, and m_copied is filled only when the copy went through.
 */
#include "backup/backupcopy.h"

#include "backup/backupset.h"
#include "store/dataset.h"
#include "store/feedback.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// The same folder, however it is written (a trailing separator, "..", a link).
bool sameFolder(const QString& a, const QString& b)
{
    // An empty canonical path means the first folder does not exist, so two missing folders never
    // count as the same.
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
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

void BackupCopy::removeLeftovers(const QString& programFolder)
{
    BackupSet::removeLeftovers(programFolder, files());
}

bool BackupCopy::isWorkingFolder(const QString& folder) const
{
    const QString shared = QFileInfo(m_data.dataPath(QLatin1String(DataSet::MembersFile))).absolutePath();
    return sameFolder(folder, m_data.programFolder()) || sameFolder(folder, shared);
}

void BackupCopy::setBusy(bool busy)
{
    // The callback is called only when the state changes, so a message after the pointer is
    // already off does not switch it again.
    if (busy != m_busy && m_pointer)
        m_pointer(busy);
    m_busy = busy;
}

void BackupCopy::tell(const QString& text)
{
    setBusy(false);
    m_feedback.message(text, QCoreApplication::applicationName(), Feedback::Icon::None);
}

bool BackupCopy::run(Direction direction, const QString& folder)
{
    m_copied.clear();
    // Copying the files onto themselves would be no backup at all.
    if (isWorkingFolder(folder)) {
        tell(QStringLiteral("Choose a backup folder other than the data folder."));
        return false;
    }
    setBusy(true);
    // The working files are the bare names in the program's folder, whatever host directory the
    // settings name.
    m_data.closeAll();
    const QString working = m_data.programFolder();

    if (direction == Direction::Restore) {
        // The pointer goes off while the user answers; on a cancel the data set is opened again
        // before returning, so it is never left closed.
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

    const bool backup = direction == Direction::Backup;
    const BackupSet::Result result =
        backup ? BackupSet::copy(working, folder, files()) : BackupSet::copy(folder, working, files());
    setBusy(false);
    // The set is reopened before the result is looked at, so a failed copy still leaves it open.
    m_data.open(m_feedback);
    if (!result.done()) {
        tell((backup ? QStringLiteral("Backup Not Completed! ") : QStringLiteral("Restore Not Completed! ")) +
             result.reason());
        return false;
    }
    m_copied = files();
    m_feedback.attention(QStringLiteral("Done"));
    return true;
}
