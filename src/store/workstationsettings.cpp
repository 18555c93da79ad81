/*
 * Keeps this workstation's INI settings in a map of "group/key" values, read once at construction.
 * Getters read the map, setters change only the map, and nothing reaches disk until save. Numeric
 * getters accept a stored value only when it parses and lies within its range, and setters clamp
 * what they store. save creates the file owner-only if it is missing, writes every value through a
 * fresh QSettings, and narrows the file's mode afterwards.
 */
#include "store/workstationsettings.h"

#include "store/fileerror.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString KioskTimeoutKey = QStringLiteral("Kiosk/Timeout");
const QString MailAccountSoughtKey = QStringLiteral("ProgramDefaults/MailAccountSought");
const QString MailPortKey = QStringLiteral("Mail/Port");
const QString MailSecurityKey = QStringLiteral("Mail/Security");
const QString MailUserKey = QStringLiteral("Mail/User");
const QString MailPasswordKey = QStringLiteral("Mail/Password");
} // namespace

WorkstationSettings::WorkstationSettings(const QString& programFolder)
    : m_path(QDir(programFolder).filePath(QLatin1String(FileName)))
{
    // A missing or unreadable file yields no keys, so every getter returns its default.
    const QSettings file(m_path, QSettings::IniFormat);
    for (const QString& key : file.allKeys())
        m_values.insert(key, file.value(key));
}

int WorkstationSettings::number(const QString& key, int fallback, int maximum) const
{
    bool valid = false;
    const int value = m_values.value(key).toInt(&valid);
    // Non-numbers, negatives and values above the maximum all give the fallback:
    // Kiosk/Timeout=5000 reads as 60.
    return valid && value >= 0 && value <= maximum ? value : fallback;
}

int WorkstationSettings::kioskTimeout() const
{
    return number(KioskTimeoutKey, DefaultKioskTimeout, MaxKioskTimeout);
}

void WorkstationSettings::setKioskTimeout(int seconds)
{
    // 7200 is stored as 3600, and -5 is stored as 0, which turns the timeout off.
    m_values.insert(KioskTimeoutKey, std::clamp(seconds, 0, MaxKioskTimeout));
}

bool WorkstationSettings::mailAccountSought() const
{
    // A missing key reads as false, so the first screen visit does the search.
    return m_values.value(MailAccountSoughtKey).toBool();
}

void WorkstationSettings::setMailAccountSought(bool sought)
{
    m_values.insert(MailAccountSoughtKey, sought);
}

int WorkstationSettings::mailPort() const
{
    const int port = number(MailPortKey, DefaultMailPort, 65535);
    // 0 passes the range check but is no port, so it also gives 25.
    return port == 0 ? DefaultMailPort : port;
}

void WorkstationSettings::setMailPort(int port)
{
    // 0 and 70000 are stored as 1 and 65535.
    m_values.insert(MailPortKey, std::clamp(port, 1, 65535));
}

int WorkstationSettings::mailSecurity() const
{
    return number(MailSecurityKey, 0, MaxMailSecurity);
}

void WorkstationSettings::setMailSecurity(int security)
{
    m_values.insert(MailSecurityKey, std::clamp(security, 0, MaxMailSecurity));
}

QString WorkstationSettings::mailUser() const
{
    return m_values.value(MailUserKey).toString();
}

void WorkstationSettings::setMailUser(const QString& user)
{
    m_values.insert(MailUserKey, user);
}

QString WorkstationSettings::mailPassword() const
{
    return m_values.value(MailPasswordKey).toString();
}

void WorkstationSettings::setMailPassword(const QString& password)
{
    m_values.insert(MailPasswordKey, password);
}

int WorkstationSettings::save()
{
    const QByteArray file = QFile::encodeName(m_path);
    // The file is replaced by a new one that takes over the old one's mode, so it starts owner-only.
    const int created = ::open(file.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (created < 0)
        return FileError::fromErrno(errno);
    ::close(created);
    // A fresh writer each time: a failed write must not stand in the way of the next one.
    QSettings writer(m_path, QSettings::IniFormat);
    for (auto value = m_values.cbegin(); value != m_values.cend(); ++value)
        writer.setValue(value.key(), value.value());
    // sync writes to disk now, so the status checked next tells whether this save succeeded.
    writer.sync();
    if (writer.status() != QSettings::NoError)
        return FileError::PathFileAccess;
    // A file from an older copy may be wider open.
    if (::chmod(file.constData(), 0600) != 0)
        return FileError::fromErrno(errno);
    return FileError::None;
}
