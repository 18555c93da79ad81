#pragma once

#include "members/purgerebuild.h"

#include <QStringList>

class DataSet;
class Feedback;
struct MemberRecord;

// The purge of member records behind the Purge Records screen: the list of members that may be
// purged, and the purge of the members picked from it. members.txt is rebuilt without them (and
// without every record whose member code is 0 or less); the previous file is kept as members.bak.
// A member as the purge lists it: the text shown, and the member's code and record number beside it,
// so that the purge never reads them back out of the text.
struct PurgeItem
{
    QString text;
    int code = 0;
    int recordNumber = 0;
};

class PurgeMembers
{
public:
    PurgeMembers(DataSet& data, Feedback& feedback);

    // Writes every member of the name index back with a blank purge mark and returns, in name
    // order, the items of those whose code is above 0; "No Records on File!" alone when there is
    // none, nothing when members.txt holds no records.
    QList<PurgeItem> display();
    // Marks the members of the listed items, rebuilds members.txt and both member indexes. 0, or a
    // FileError number: the user has then been told and the file is as it was (its marks are
    // cleared by the next display).
    int purge(const QList<PurgeItem>& listing);

    // A space, the code right-aligned in four, a space, the last name without trailing blanks, a
    // space, the first name as stored, 22 spaces, a space and the record number.
    static PurgeItem itemOf(const MemberRecord& record, int recordNumber);

    static PurgeItem noRecordsItem() { return {QStringLiteral("No Records on File!")}; }

    void setRename(PurgeRebuild::Rename rename) { m_rename = std::move(rename); }

private:
    DataSet& m_data;
    Feedback& m_feedback;
    PurgeRebuild::Rename m_rename = &PurgeRebuild::systemRename;
};
