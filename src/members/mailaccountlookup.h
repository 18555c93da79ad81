#pragma once

#include "members/mailaccount.h"

#include <QStringList>

#include <optional>

// Finds the current user's own mail accounts, to propose one for the club's mail settings. On Windows
// they are the Internet Account Manager's accounts in the user's registry; elsewhere the accounts of
// Thunderbird's default profile.
class MailAccountLookup
{
public:
    MailAccountLookup();
#ifndef Q_OS_WIN
    // Thunderbird settings kept in the given folders (each one holding a profiles.ini), the first
    // one found counting.
    explicit MailAccountLookup(const QStringList& thunderbirdFolders);
#endif

    // The user's mail account numbered from 1; none when the user has no such account (or no mail
    // settings at all). A field the account lacks is empty.
    std::optional<MailAccount> account(int number = 1) const;

private:
#ifndef Q_OS_WIN
    QStringList m_thunderbirdFolders;
#endif
};
