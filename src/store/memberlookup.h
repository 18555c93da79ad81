#pragma once

#include <QList>
#include <QString>

class Feedback;
class MemberStore;
struct MemberRecord;

// A member as a lookup lists it: the text shown and the member's code beside it, so that choosing an
// item never reads the code back out of its text.
struct MemberItem
{
    QString text;
    int code = 0;

    bool operator==(const MemberItem&) const = default;
};

// The one member lookup of the screens: a code finds that member; anything else finds the members
// whose last name starts with it (five letters at most, case-sensitive, "XX" for everyone), in name
// order. A code no member holds beeps and finds nothing, as does a negative number.
namespace MemberLookup {
QList<MemberItem> find(MemberStore& members, const QString& text, Feedback& feedback);
// Last name trimmed, a blank, first name as stored, 50 blanks, a blank and the code.
MemberItem itemOf(const MemberRecord& record);
} // namespace MemberLookup
