#pragma once

#include "members/mailaccount.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The mail accounts of a user's Thunderbird: its default profile and the accounts in its prefs.js.
namespace Thunderbird {
// Where Thunderbird keeps its profiles for the current user: the usual folder and those of the
// snap and flatpak packages.
QStringList userFolders();
// The folder of the default profile named by folder/profiles.ini; empty when there is none.
QString defaultProfile(const QString& folder);
// The preferences set in a prefs.js text, string values unquoted.
QHash<QString, QString> parsePrefs(const QString& text);
// The mail accounts in the order Thunderbird lists them; accounts without an identity (such as
// "Local Folders") are left out.
QList<MailAccount> accountsOf(const QHash<QString, QString>& prefs);
// The accounts of the default profile of the first folder that has one; false when none has.
bool readAccounts(const QStringList& folders, QList<MailAccount>& accounts);
} // namespace Thunderbird
