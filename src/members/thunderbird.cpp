/*
 * Finds the mail accounts of a user's Thunderbird by reading profiles.ini to pick the default
 * profile folder, then parsing that profile's prefs.js into a key/value map and walking its
 * account, identity and outgoing-server preferences. readAccounts drives the path: for each
 * candidate folder it calls defaultProfile, reads prefs.js, and passes the text through parsePrefs
 * to accountsOf. The helpers in the anonymous namespace keep no state between calls.
 */
#include "members/thunderbird.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {
// One [section] of an ini file; a key repeated in the section keeps its last value, since
// QHash::insert replaces.
struct IniSection
{
    QString name;
    QHash<QString, QString> values;
};

// An unreadable file gives an empty list. Blank, ';' and '#' lines are skipped, and key=value
// lines before the first [section] header are dropped.
QList<IniSection> readIni(const QString& path)
{
    QList<IniSection> sections;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return sections;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // "[Install4F96]" becomes the name "Install4F96"; sections of the same name stay
            // separate entries.
            sections.append({line.mid(1, line.size() - 2), {}});
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // equals > 0 drops a line that starts with '=', which has no key.
        if (equals > 0 && !sections.isEmpty())
            sections.last().values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return sections;
}

const QLatin1String ProfileSection("Profile");

// [Profile10] comes after [Profile9].
int profileNumber(const IniSection& section)
{
    // "Profile10" gives mid(7) = "10", so 10; comparing the names as text would put it before
    // "Profile9". A remainder that is not a number gives 0.
    return section.name.mid(ProfileSection.size()).toInt();
}

// The text of a JavaScript string literal without its quotes.
QString unescaped(QStringView literal)
{
    QString text;
    text.reserve(literal.size());
    for (qsizetype i = 0; i < literal.size(); ++i) {
        QChar c = literal[i];
        if (c != u'\\' || i + 1 == literal.size()) {
            text += c;
            continue;
        }
        c = literal[++i];
        switch (c.unicode()) {
        case 'n':
            text += u'\n';
            break;
        case 't':
            text += u'\t';
            break;
        case 'r':
            text += u'\r';
            break;
        case 'u':
        case 'x': {
            const qsizetype digits = c == u'u' ? 4 : 2;
            bool ok = false;
            const int code = literal.mid(i + 1, digits).toInt(&ok, 16);
            // The bound check makes sure all the digits are there: for "\x4" at the end, i is 1, 1
            // + 2 = 3 is not below 3, so 'x' is kept and '4' follows as plain text.
            if (ok && i + digits < literal.size()) {
                text += QChar(code);
                i += digits;
            } else {
                text += c;
            }
            break;
        }
        default:
            text += c;
            break;
        }
    }
    return text;
}

// "id1, id2" gives "id1"; an empty or all-comma list gives an empty string.
QString firstOf(const QString& list)
{
    const QStringList items = list.split(u',', Qt::SkipEmptyParts);
    return items.isEmpty() ? QString() : items.first().trimmed();
}
} // namespace

// The order matters: readAccounts stops at the first folder that has a default profile.
QStringList Thunderbird::userFolders()
{
    const QDir home = QDir::home();
    return {home.filePath(QStringLiteral(".thunderbird")),
            home.filePath(QStringLiteral("snap/thunderbird/common/.thunderbird")),
            home.filePath(QStringLiteral(".var/app/org.mozilla.Thunderbird/.thunderbird"))};
}

QString Thunderbird::defaultProfile(const QString& folder)
{
    // A missing profiles.ini gives no sections, and so an empty result. QDir::filePath returns an
    // absolute Path unchanged.
    const QList<IniSection> sections = readIni(QDir(folder).filePath(QStringLiteral("profiles.ini")));
    // Since several installations may share the folder, each names its own default in an
    // [Install…] section; older files only mark one [Profile…] section with Default=1.
    for (const IniSection& section : sections) {
        const QString path = section.values.value(QStringLiteral("Default"));
        if (section.name.startsWith(QLatin1String("Install")) && !path.isEmpty())
            return QDir(folder).filePath(path);
    }
    QList<IniSection> profiles;
    for (const IniSection& section : sections) {
        // Only [Profile…] sections that carry a Path can be chosen.
        if (section.name.startsWith(ProfileSection) && section.values.contains(QStringLiteral("Path")))
            profiles.append(section);
    }
    if (profiles.isEmpty())
        return QString();
    // The stable sort by number makes the fallback the lowest-numbered profile and keeps file
    // order among equal numbers.
    std::stable_sort(profiles.begin(), profiles.end(),
                     [](const IniSection& a, const IniSection& b) { return profileNumber(a) < profileNumber(b); });
    const auto marked = std::find_if(profiles.cbegin(), profiles.cend(), [](const IniSection& section) {
        return section.values.value(QStringLiteral("Default")) == QLatin1String("1");
    });
    // The first profile with Default=1, else the lowest-numbered one.
    const IniSection& chosen = marked != profiles.cend() ? *marked : profiles.first();
    return QDir(folder).filePath(chosen.values.value(QStringLiteral("Path")));
}

QHash<QString, QString> Thunderbird::parsePrefs(const QString& text)
{
    // Matches user_pref("name", value); where the name may hold escaped characters and the value
    // is either a quoted string with escapes or a run without ')' or blanks, such as true or 587.
    // A later line for the same name replaces the earlier value.
    static const QRegularExpression pref(
        QStringLiteral(R"re(user_pref\s*\(\s*"((?:[^"\\]|\\.)*)"\s*,\s*("(?:[^"\\]|\\.)*"|[^)\s]+)\s*\)\s*;)re"));
    QHash<QString, QString> prefs;
    for (const QRegularExpressionMatch& match : pref.globalMatch(text)) {
        // A quoted value loses its quotes and is unescaped: "smtp2" gives smtp2; other values stay
        // as written.
        const QStringView value = match.capturedView(2);
        prefs.insert(unescaped(match.capturedView(1)),
                     value.startsWith(u'"') ? unescaped(value.mid(1, value.size() - 2)) : value.toString());
    }
    return prefs;
}

// With accounts "account1,account2" and account1.identities "id1,id2", account1 takes the
// useremail of id1 only. The address may be empty when useremail is unset; the account is still
// added.
QList<MailAccount> Thunderbird::accountsOf(const QHash<QString, QString>& prefs)
{
    QList<MailAccount> accounts;
    const QStringList keys =
        prefs.value(QStringLiteral("mail.accountmanager.accounts")).split(u',', Qt::SkipEmptyParts);
    for (const QString& key : keys) {
        const QString identity = firstOf(prefs.value(QStringLiteral("mail.account.%1.identities").arg(key.trimmed())));
        if (identity.isEmpty())
            continue;
        MailAccount account;
        account.address = prefs.value(QStringLiteral("mail.identity.%1.useremail").arg(identity));
        // An identity without its own outgoing server sends through the default one.
        QString server = prefs.value(QStringLiteral("mail.identity.%1.smtpServer").arg(identity));
        if (server.isEmpty())
            server = prefs.value(QStringLiteral("mail.smtp.defaultserver"));
        // The last fallback is the first server listed in mail.smtpservers; with none at all,
        // smtpServer stays empty.
        if (server.isEmpty())
            server = firstOf(prefs.value(QStringLiteral("mail.smtpservers")));
        if (!server.isEmpty())
            account.smtpServer = prefs.value(QStringLiteral("mail.smtpserver.%1.hostname").arg(server));
        accounts.append(account);
    }
    return accounts;
}

// A folder without a default profile, or whose prefs.js cannot be opened, is skipped. accounts is
// assigned only on success, so a false result leaves it as it was; true can come with an empty
// list.
bool Thunderbird::readAccounts(const QStringList& folders, QList<MailAccount>& accounts)
{
    for (const QString& folder : folders) {
        const QString profile = defaultProfile(folder);
        if (profile.isEmpty())
            continue;
        QFile prefs(QDir(profile).filePath(QStringLiteral("prefs.js")));
        if (!prefs.open(QIODevice::ReadOnly))
            continue;
        accounts = accountsOf(parsePrefs(QString::fromUtf8(prefs.readAll())));
        return true;
    }
    return false;
}
