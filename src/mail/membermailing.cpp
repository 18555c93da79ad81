/*
 * Applies the rules of a membership mailing to the data set. It turns what was typed in the member
 * box into a kind of lookup, finds a member by code, and builds the list entry for that member. It
 * also checks settings and inputs before a send and gathers the recipient addresses. Stored fields
 * are padded with blanks, so trimBlanks and isMissing are used wherever a field is read or tested.
 */
#include "mail/membermailing.h"

#include "store/blockreader.h"
#include "store/conversions.h"
#include "store/dataset.h"

MemberMailing::MemberMailing(DataSet& data)
    : m_data(data)
{
}

QStringList MemberMailing::scopeNames()
{
    // The order must match Scope: the index is the scope value, and from index 2 on, index k mails
    // member class k − 2 (Men is class 0, Ladies class 1).
    return {QStringLiteral("Single Member"), QStringLiteral("All Members"), QStringLiteral("Men"),
            QStringLiteral("Ladies"),        QStringLiteral("Juniors"),     QStringLiteral("Seniors"),
            QStringLiteral("A Class"),       QStringLiteral("B Class")};
}

// Codes have three or four digits, so one or two digits are still being typed and look up nothing;
// text whose value is 0 (letters) is the start of a last name.
MemberMailing::Lookup MemberMailing::lookupOf(const QString& typed)
{
    const QString s = trimBlanks(typed);
    if (s.isEmpty())
        return Lookup::Nothing;
    const double value = Conversions::numericValue(s);
    if (value == 0)
        return Lookup::ByName;
    // Negative values and one- or two-digit numbers give Nothing; for example "12" gives Nothing
    // and "123" gives ByCode.
    return s.size() > 2 && value > 0 ? Lookup::ByCode : Lookup::Nothing;
}

bool MemberMailing::findByCode(const QString& typed, MemberRecord& out)
{
    const double value = Conversions::numericValue(trimBlanks(typed));
    // Codes outside 1..32767 are refused before the store is asked; int() drops any fraction, so
    // "123.7" looks up 123.
    if (value <= 0 || value > 32767)
        return false;
    return m_data.members().findByCode(int(value), &out) > 0;
}

MemberItem MemberMailing::codeEntry(const MemberRecord& record)
{
    // For example, LastName "SMITH  ", FirstName "JOHN" and code 1234 give " SMITH JOHN", 30
    // blanks, then "1234". Only the last name is trimmed.
    return {u' ' + trimBlanks(record.LastName) + u' ' + record.FirstName + QString(30, u' ') +
                QString::number(record.MemberCode),
            record.MemberCode};
}

QString MemberMailing::refusal(int scope, const QString& memberEntry, const QString& address) const
{
    const SettingsRecord& settings = m_data.settings();
    // The checks run in a fixed order, so only the first failure is reported; settings are checked
    // before the typed member and address.
    if (isMissing(settings.SmtpServer))
        return QStringLiteral("No SMTP Address in Default Settings");
    if (isMissing(settings.ClubName))
        return QStringLiteral("Course Name is Missing");
    if (isMissing(settings.EmailAddress))
        return QStringLiteral("No Email Address in Default Settings");
    if (scope == SingleMember && isMissing(memberEntry))
        return QStringLiteral("No Member Name Entered");
    if (scope == SingleMember && isMissing(address))
        return QStringLiteral("Enter Member's Email Address");
    return QString();
}

QString MemberMailing::recipients(int scope, const QString& address)
{
    if (scope == SingleMember)
        return trimBlanks(address);
    MemberStore& members = m_data.members();
    // Another workstation may have replaced the file (purge, restore) since it was opened.
    members.refresh();
    QString list;
    forEachRecord(members.file(), 1, members.count(), [&](int, const char* bytes) {
        // Each record is decoded from exactly MemberRecord::Length bytes of the block.
        const MemberRecord record = MemberRecord::decode(QByteArray(bytes, MemberRecord::Length));
        // The stored address as a whole: one that begins with a blank does not count.
        const bool hasAddress = record.Email >= QLatin1String("1");
        // For example, scope 3 (Ladies) keeps members whose MemberClass is 1.
        if (hasAddress && (scope == AllMembers || record.MemberClass == scope - FirstClass))
            list += trimBlanks(record.Email) + u',';
        return true;
    });
    return list;
}

QString MemberMailing::trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

bool MemberMailing::isMissing(const QString& value)
{
    // This is a plain string comparison, so any trimmed value below "1" counts as missing.
    return trimBlanks(value) < QLatin1String("1");
}
