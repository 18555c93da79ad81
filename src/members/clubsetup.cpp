#include "members/clubsetup.h"

#include "members/hostfolder.h"
#include "store/dataset.h"
#include "store/feedback.h"
#include "store/fileerror.h"

#include <QDir>

ClubSetup::ClubSetup(DataSet& data, Feedback& feedback)
    : m_data(data)
    , m_feedback(feedback)
{
}

bool ClubSetup::isNeeded(const SettingsRecord& settings)
{
    return settings.ClubName.trimmed().isEmpty();
}

QString ClubSetup::clubName() const
{
    return m_data.settings().ClubName.trimmed();
}

QString ClubSetup::folder() const
{
    return m_data.settings().HostDirectory.trimmed();
}

QString ClubSetup::hostDirectoryOf(const QString& folder) const
{
    const QString chosen = folder.trimmed();
    if (chosen.isEmpty())
        return QString();
    const QDir programFolder(m_data.programFolder());
    const QString path = QDir::cleanPath(programFolder.absoluteFilePath(chosen));
    if (path == QDir::cleanPath(programFolder.absolutePath()))
        return QString();
    return HostFolder::withSeparator(QDir::toNativeSeparators(path));
}

ClubSetup::Outcome ClubSetup::apply(const QString& name, const QString& folder)
{
    Outcome outcome;
    // A folder left as it was shown keeps its stored form, even one this workstation would not write.
    const QString hostDirectory = folder.trimmed() == this->folder() ? this->folder() : hostDirectoryOf(folder);
    if (hostDirectory.size() > HostDirectoryLength) {
        m_feedback.attention(QStringLiteral("Folder Path Too Long! Maximum 40 Characters"));
        return outcome;
    }
    SettingsRecord& settings = m_data.settings();
    const SettingsRecord before = settings;
    settings.ClubName = name.trimmed().left(ClubNameLength);
    settings.HostDirectory = hostDirectory;
    if (const int error = m_data.saveSettings()) {
        settings = before;
        m_feedback.attention(FileError::notSaved(QStringLiteral("Club Setup"), error));
        return outcome;
    }
    outcome.saved = true;
    outcome.reopened = HostFolder::reopenIfChanged(m_data, m_feedback, before.HostDirectory);
    return outcome;
}
