#pragma once

#include <QString>
#include <QVariantMap>

// The settings of this workstation that have no place in tset.txt, whose layout is fixed: an INI file
// beside it in the program's folder, readable and writable by its owner only. Values read back
// outside their range give their defaults.
class WorkstationSettings
{
public:
    explicit WorkstationSettings(const QString& programFolder);

    static constexpr const char* FileName = "linkstar.ini";
    static constexpr int DefaultKioskTimeout = 60;
    static constexpr int MaxKioskTimeout = 3600;

    QString path() const { return m_path; }

    // Seconds without input after which a member's tee sheet goes back to the calendar; 0 = never.
    int kioskTimeout() const;
    void setKioskTimeout(int seconds);

    // Whether the Program Default Settings screen has looked for the user's own mail account here
    // before: only that first look says when none is found.
    bool mailAccountSought() const;
    void setMailAccountSought(bool sought);

    // The mail server's port, how the connection to it is protected (0 none, 1 STARTTLS, 2 TLS from
    // the start) and the sign-in. Without a desktop keyring the password is kept here, in this
    // owner-only file, and nowhere else on disk (MailPasswordVault decides).
    static constexpr int DefaultMailPort = 25;
    static constexpr int MaxMailSecurity = 2;
    int mailPort() const;
    void setMailPort(int port);
    int mailSecurity() const;
    void setMailSecurity(int security);
    QString mailUser() const;
    void setMailUser(const QString& user);
    QString mailPassword() const;
    void setMailPassword(const QString& password);

    // Writes the values to the file. 0 or a FileError number.
    [[nodiscard]] int save();

private:
    int number(const QString& key, int fallback, int maximum) const;

    QString m_path;
    // Every value of the file by its "group/key", as read at start and changed since.
    QVariantMap m_values;
};
