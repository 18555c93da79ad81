#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Reads string values of a key under the current user's part of the system registry. On Windows that
// is the registry itself. Elsewhere the user's mail settings live in Thunderbird's default profile; the
// key of mail account n ("Software\Microsoft\Internet Account Manager\Accounts\0000000n") then stands
// for the n-th mail account of that profile, with its values "SMTP Email Address" and "SMTP Server".
class cReadWriteEasyReg
{
public:
    cReadWriteEasyReg();
#ifndef Q_OS_WIN
    // Thunderbird settings kept in the given folders (each one holding a profiles.ini), the first
    // one found counting.
    explicit cReadWriteEasyReg(const QStringList& vsThunderbirdFolders);
#endif
    ~cReadWriteEasyReg();
    cReadWriteEasyReg(const cReadWriteEasyReg&) = delete;
    cReadWriteEasyReg& operator=(const cReadWriteEasyReg&) = delete;

    // Opens the key for reading; false when there is no such key.
    bool OpenKey(const QString& vsKeyPath);
    // A string value of the open key; empty when no key is open or the value cannot be read.
    QString ReadString(const QString& vsValueName) const;
    void CloseKey();

private:
#ifdef Q_OS_WIN
    void* m_key = nullptr;
#else
    QStringList m_thunderbirdFolders;
    QHash<QString, QString> m_values;
#endif
};
