#pragma once

#include "members/purgerebuild.h"

#include <QStringList>

class DataSet;
class Feedback;
struct MemberRecord;

// The purge of member records behind the Purge Records screen: the list of members that may be
// purged, and the purge of the members picked from it. members.txt is rebuilt without them (and
// without every record whose member code is 0 or less); the previous file is kept as members.bak.
class PurgeMembers
{
public:
    PurgeMembers(DataSet& data, Feedback& feedback);

    // Writes every member of the name index back with a blank purge mark and returns, in name
    // order, the items of those whose code is above 0; "No Records on File!" alone when there is
    // none, nothing when members.txt holds no records.
    QStringList display();
    // Marks the members of the listed items, rebuilds members.txt and both member indexes. 0, or a
    // FileError number: the user has then been told and the file is as it was (its marks are
    // cleared by the next display).
    int purge(const QStringList& listing);

    // A space, the code right-aligned in four, a space, the last name without trailing blanks, a
    // space, the first name as stored, 22 spaces, a space and the record number.
    static QString itemOf(const MemberRecord& record, int recordNumber);
    // The record number in the last five characters of an item; 0 when there is none.
    static int recordNumberOfItem(const QString& item);
    // The member code at the start of an item.
    static int codeOfItem(const QString& item);

    static QString noRecordsItem() { return QStringLiteral("No Records on File!"); }

    void setRename(PurgeRebuild::Rename rename) { m_rename = std::move(rename); }

private:
    DataSet& m_data;
    Feedback& m_feedback;
    PurgeRebuild::Rename m_rename = &PurgeRebuild::systemRename;
};
