/*
 * Reads and writes the club's setup in the data set's settings record: the club name, the host
 * data folder and the essentials shown by the setup screen. Both apply() overloads refuse bad
 * input with a message first. They then change the record in memory and hand it to store().
 * store() saves the record, puts the old one back if saving fails, and passes the previous folder
 * on for reopening. The returned Outcome tells the caller whether anything was saved, reopened or
 * should be locked.
 */
#include "members/clubsetup.h"

#include "members/hostfolder.h"
#include "store/dataset.h"
#include "store/feedback.h"
#include "store/fileerror.h"

#include <QDir>

namespace {
constexpr int MinutesPerDay = 24 * 60;
} // namespace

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

ClubSetup::Essentials ClubSetup::essentials() const
{
    const SettingsRecord& settings = m_data.settings();
    Essentials essentials;
    essentials.memberEntry = settings.EntryMode == QLatin1String("M");
    // Outside member entry the access code is left blank in the Essentials, whatever the record
    // holds.
    if (essentials.memberEntry)
        essentials.accessCode = settings.AccessCode.trimmed();
    const bool teeTimesSet = settings.FirstTeeTime > 0;
    if (teeTimesSet) {
        essentials.firstTeeTime = settings.FirstTeeTime;
        essentials.lastTeeTime = settings.LastTeeTime;
    }
    if (settings.TeeInterval > 0)
        essentials.interval = settings.TeeInterval;
    // Lead days are copied when tee times are set or either lead day is non-zero; otherwise the
    // Essentials keep their own defaults.
    if (teeTimesSet || settings.MinLeadDays != 0 || settings.MaxLeadDays != 0) {
        essentials.minLeadDays = settings.MinLeadDays;
        essentials.maxLeadDays = settings.MaxLeadDays;
    }
    // With carts not allowed the screen shows 0, even when a stored cart count remains.
    essentials.carts = SettingsRecord::isSet(settings.AllowCarts) ? settings.CartsAvailable : 0;
    essentials.randomCodes = settings.CodeSelection != QLatin1String("M");
    essentials.fourDigitCodes = settings.CodeDigits == 4;
    return essentials;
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
    // A relative folder is taken inside the program folder: "data" becomes the program folder's
    // data path with a separator added. "." names the program folder itself and gives an empty
    // directory.
    const QString path = QDir::cleanPath(programFolder.absoluteFilePath(chosen));
    if (path == QDir::cleanPath(programFolder.absolutePath()))
        return QString();
    return HostFolder::withSeparator(QDir::toNativeSeparators(path));
}

bool ClubSetup::storedFolder(const QString& folder, QString& hostDirectory) const
{
    // A folder left as it was shown keeps its stored form, even one this workstation would not write.
    hostDirectory = folder.trimmed() == this->folder() ? this->folder() : hostDirectoryOf(folder);
    // The limit applies to the stored form, counted after the separator is added.
    if (hostDirectory.size() <= HostDirectoryLength)
        return true;
    m_feedback.attention(QStringLiteral("Folder Path Too Long! Maximum 40 Characters"));
    return false;
}

ClubSetup::Outcome ClubSetup::store(const QString& name, const QString& hostDirectory)
{
    Outcome outcome;
    SettingsRecord& settings = m_data.settings();
    // A copy of the whole record, so that a failed save puts every field back as it was before the
    // call.
    const SettingsRecord before = settings;
    // The name is trimmed and cut to ClubNameLength characters without a warning.
    settings.ClubName = name.trimmed().left(ClubNameLength);
    settings.HostDirectory = hostDirectory;
    if (const int error = m_data.saveSettings()) {
        settings = before;
        m_feedback.attention(FileError::notSaved(QStringLiteral("Club Setup"), error));
        return outcome;
    }
    outcome.saved = true;
    // Handed the folder held before this call, which the reopen is judged against.
    outcome.reopened = HostFolder::reopenIfChanged(m_data, m_feedback, before.HostDirectory);
    return outcome;
}

ClubSetup::Outcome ClubSetup::apply(const QString& name, const QString& folder)
{
    QString hostDirectory;
    if (!storedFolder(folder, hostDirectory))
        return {};
    return store(name, hostDirectory);
}

bool ClubSetup::refuses(const Essentials& essentials) const
{
    // The checks run in order, and only the first failing one shows a message. Tee times must lie
    // from 1 to MinutesPerDay − 1 (1439) with the last not before the first. The interval must be
    // above 0, the lead days from 0 up with the most not below the least, and carts from 0 to
    // MaxCarts.
    const QString code = essentials.accessCode.trimmed();
    // Members at the kiosk must not reach the club's settings.
    if (essentials.memberEntry && code.isEmpty())
        m_feedback.attention(QStringLiteral("Enter an Access Code!"));
    else if (essentials.memberEntry && code.size() > AccessCodeLength)
        m_feedback.attention(QStringLiteral("Maximum 8 Characters"));
    else if (essentials.firstTeeTime <= 0 || essentials.lastTeeTime <= 0 || essentials.firstTeeTime >= MinutesPerDay ||
             essentials.lastTeeTime >= MinutesPerDay)
        m_feedback.attention(QStringLiteral("Enter the first and the last tee time, such as 0600 and 1759."));
    else if (essentials.lastTeeTime < essentials.firstTeeTime)
        m_feedback.attention(QStringLiteral("The last tee time must not come before the first."));
    else if (!(essentials.interval > 0))
        m_feedback.attention(QStringLiteral("Enter the minutes between tee times."));
    else if (essentials.minLeadDays < 0 || essentials.maxLeadDays < essentials.minLeadDays)
        m_feedback.attention(QStringLiteral("The most lead days must not be fewer than the least."));
    else if (essentials.carts < 0 || essentials.carts > MaxCarts)
        m_feedback.attention(QStringLiteral("Enter the number of carts for rent, 0 for none."));
    else
        return false;
    // Reached only after a message; the caller then changes and saves nothing.
    return true;
}

ClubSetup::Outcome ClubSetup::apply(const QString& name, const QString& folder, const Essentials& essentials)
{
    QString hostDirectory;
    // The essentials are judged before the folder, so a folder that is too long is reported only
    // once they pass.
    if (refuses(essentials) || !storedFolder(folder, hostDirectory))
        return {};
    SettingsRecord& settings = m_data.settings();
    settings.EntryMode = essentials.memberEntry ? QStringLiteral("M") : QStringLiteral("C");
    // The access code is stored trimmed and in capitals; operator entry clears it.
    settings.AccessCode = essentials.memberEntry ? essentials.accessCode.trimmed().toUpper() : QString();
    settings.FirstTeeTime = qint16(essentials.firstTeeTime);
    settings.LastTeeTime = qint16(essentials.lastTeeTime);
    settings.TeeInterval = float(essentials.interval);
    settings.MinLeadDays = qint16(essentials.minLeadDays);
    settings.MaxLeadDays = qint16(essentials.maxLeadDays);
    // Carts switched off keep their stored number for the day they are switched on again.
    if (essentials.carts > 0)
        settings.CartsAvailable = qint16(essentials.carts);
    settings.AllowCarts = essentials.carts > 0 ? QStringLiteral("Y") : QStringLiteral("N");
    settings.CodeSelection = essentials.randomCodes ? QStringLiteral("A") : QStringLiteral("M");
    settings.CodeDigits = essentials.fourDigitCodes ? 4 : 3;
    Outcome outcome = store(name, hostDirectory);
    // Only a saved member-entry setup asks for the lock, so the kiosk starts with the club's
    // settings out of reach.
    outcome.lock = outcome.saved && essentials.memberEntry;
    return outcome;
}
