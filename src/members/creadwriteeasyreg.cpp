/*
 * Reads string values from one open key at a time, in two builds. On Windows OpenKey opens a key
 * under HKEY_CURRENT_USER for reading and keeps its handle until CloseKey or destruction.
 * Elsewhere OpenKey accepts only a numbered mail-account key, reads Thunderbird's accounts from
 * the folders given at construction and keeps that account's two values for ReadString. Each
 * OpenKey starts by closing what was open, so a failed open leaves no key open.
 */
#include "members/creadwriteeasyreg.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <vector>

cReadWriteEasyReg::cReadWriteEasyReg() = default;

cReadWriteEasyReg::~cReadWriteEasyReg()
{
    CloseKey();
}

bool cReadWriteEasyReg::OpenKey(const QString& vsKeyPath)
{
    // Closing first keeps an earlier handle from being lost when a second key is opened.
    CloseKey();
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(vsKeyPath.utf16()), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return false;
    m_key = key;
    return true;
}

QString cReadWriteEasyReg::ReadString(const QString& vsValueName) const
{
    if (!m_key)
        return QString();
    const auto key = static_cast<HKEY>(m_key);
    const auto name = reinterpret_cast<const wchar_t*>(vsValueName.utf16());
    DWORD type = 0;
    DWORD size = 0;
    // The first query, with no buffer, gives the value's type and its size in bytes.
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return QString();
    // One more character than asked for: a stored string need not end with its terminator.
    std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &size) != ERROR_SUCCESS)
        return QString();
    // Read without a length, the text ends at the first zero, which the extra character
    // guarantees.
    return QString::fromWCharArray(text.data());
}

void cReadWriteEasyReg::CloseKey()
{
    if (m_key)
        RegCloseKey(static_cast<HKEY>(m_key));
    m_key = nullptr;
}

#else
#include "members/thunderbird.h"

namespace {
const QString AccountsKey = QStringLiteral("Software\\Microsoft\\Internet Account Manager\\Accounts\\");
}

cReadWriteEasyReg::cReadWriteEasyReg()
    : m_thunderbirdFolders(Thunderbird::userFolders())
{
}

cReadWriteEasyReg::cReadWriteEasyReg(const QStringList& vsThunderbirdFolders)
    : m_thunderbirdFolders(vsThunderbirdFolders)
{
}

cReadWriteEasyReg::~cReadWriteEasyReg() = default;

bool cReadWriteEasyReg::OpenKey(const QString& vsKeyPath)
{
    CloseKey();
    if (!vsKeyPath.startsWith(AccountsKey, Qt::CaseInsensitive))
        return false;
    bool numbered = false;
    // The rest of the path is the account number: "...Accounts\00000002" gives 2, the second
    // account; anything not a number fails.
    const int number = vsKeyPath.mid(AccountsKey.size()).toInt(&numbered);
    QList<Thunderbird::Account> accounts;
    if (!numbered || number < 1 || !Thunderbird::readAccounts(m_thunderbirdFolders, accounts) ||
        number > accounts.size())
        return false;
    const Thunderbird::Account& account = accounts.at(number - 1);
    // Only these two names are filled; ReadString returns empty for any other.
    m_values.insert(QStringLiteral("SMTP Email Address"), account.address);
    m_values.insert(QStringLiteral("SMTP Server"), account.smtpServer);
    return true;
}

QString cReadWriteEasyReg::ReadString(const QString& vsValueName) const
{
    return m_values.value(vsValueName);
}

void cReadWriteEasyReg::CloseKey()
{
    m_values.clear();
}
#endif
