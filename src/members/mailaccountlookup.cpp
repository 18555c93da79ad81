/*
 * Finds the current user's n-th mail account. On Windows it opens that account's numbered key
 * under HKEY_CURRENT_USER and reads two string values from it; elsewhere it reads every
 * Thunderbird account from the folders given at construction and takes the n-th.
 */
#include "members/mailaccountlookup.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <vector>

namespace {
// A string value of an open key; empty when it is missing or not a string.
QString readString(HKEY key, const QString& valueName)
{
    const auto name = reinterpret_cast<const wchar_t*>(valueName.utf16());
    DWORD type = 0;
    DWORD size = 0;
    // The first query, with no buffer, gives the type and the size in bytes.
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return QString();
    // One more character than asked for: a stored string need not end with its terminator.
    std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &size) != ERROR_SUCCESS)
        return QString();
    return QString::fromWCharArray(text.data());
}
} // namespace

MailAccountLookup::MailAccountLookup() = default;

std::optional<MailAccount> MailAccountLookup::account(int number) const
{
    if (number < 1)
        return std::nullopt;
    // The number is padded to eight decimal digits: 1 gives "...Accounts\00000001".
    const QString path = QStringLiteral("Software\\Microsoft\\Internet Account Manager\\Accounts\\%1")
                             .arg(number, 8, 10, QLatin1Char('0'));
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(path.utf16()), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // A missing value reads as empty, so a key lacking one field still gives an account.
    MailAccount found{readString(key, QStringLiteral("SMTP Email Address")),
                      readString(key, QStringLiteral("SMTP Server"))};
    // The handle is closed only after both values are read.
    RegCloseKey(key);
    return found;
}

#else
#include "members/thunderbird.h"

MailAccountLookup::MailAccountLookup()
    : m_thunderbirdFolders(Thunderbird::userFolders())
{
}

MailAccountLookup::MailAccountLookup(const QStringList& thunderbirdFolders)
    : m_thunderbirdFolders(thunderbirdFolders)
{
}

std::optional<MailAccount> MailAccountLookup::account(int number) const
{
    QList<MailAccount> accounts;
    // The number is checked first, so 0 or less reads no files; a number above the count gives
    // none, and number - 1 turns the count from 1 into an index.
    if (number < 1 || !Thunderbird::readAccounts(m_thunderbirdFolders, accounts) || number > accounts.size())
        return std::nullopt;
    return accounts.at(number - 1);
}
#endif
