#pragma once

#include "store/memberlookup.h"

#include <QString>
#include <QStringList>

class DataSet;
struct MemberRecord;

// The rules of a membership mailing: who it goes to, what must be filled in before it may go, and
// how a member is found from what was typed in the member box.
class MemberMailing
{
public:
    // Mailing scopes, in the order of the scope list; scope k ≥ FirstClass mails member class k − 2.
    enum Scope { SingleMember = 0, AllMembers = 1, FirstClass = 2 };
    static QStringList scopeNames();

    // What typing in the member box asks for.
    enum class Lookup { Nothing, ByCode, ByName };
    static Lookup lookupOf(const QString& typed);

    explicit MemberMailing(DataSet& data);

    // The member holding the code typed, read into out; false when no member holds it.
    bool findByCode(const QString& typed, MemberRecord& out);
    // The entry listing a member found by code: a blank, the last name, a blank, the first name as
    // stored, 30 blanks and the code; the code rides beside the text.
    static MemberItem codeEntry(const MemberRecord& record);

    // The message of the first check that fails, empty when the mailing may go. memberEntry is the
    // chosen member's entry and address the typed address; both count only for a single member.
    QString refusal(int scope, const QString& memberEntry, const QString& address) const;
    // The recipients, each address followed by ","; for a single member the typed address. Members
    // are taken in record order, purge marks or not, when their stored address is not blank.
    QString recipients(int scope, const QString& address);

    // Blanks off both ends; line breaks and tabs stay (a body may end with a line break).
    static QString trimBlanks(const QString& text);
    // A value is missing when, without its blanks, it sorts before "1" (empty, "0", ".", "-" …).
    static bool isMissing(const QString& value);

private:
    DataSet& m_data;
};
