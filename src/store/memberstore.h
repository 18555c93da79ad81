#pragma once

#include "store/indexedrecordfile.h"
#include "store/memberindexes.h"
#include "store/memberrecord.h"

#include <functional>

// members.txt with its two in-memory indexes: by member code and by the first five letters of the
// last name. The indexes follow the file: records appended by another workstation are indexed, and a
// file shrunk or replaced elsewhere (purge, restore) is indexed anew, before the next lookup.
class MemberStore : public IndexedRecordFile
{
public:
    MemberStore()
        : IndexedRecordFile(MemberRecord::Length, MemberRecord::MemberCodeOffset + 2)
    {
    }

    // Reads record n into out; false leaves out unchanged.
    bool read(int recordNumber, MemberRecord& out);
    // Record n, or a blank record when it cannot be read.
    MemberRecord readOrBlank(int recordNumber);
    [[nodiscard]] int write(int recordNumber, const MemberRecord& record);
    // Appends under the file lock and adds the record to both indexes.
    [[nodiscard]] int append(const MemberRecord& record, int* recordNumber = nullptr);

    // Reads every record and builds both indexes from scratch.
    void buildIndexes() { rebuildIndex(); }
    // Grows both indexes by one record and sorts them (code index first).
    void addToIndexes(int recordNumber, const MemberRecord& record);
    // After record n was rewritten with another code or name: its entries take the new keys, both re-sorted.
    void updateIndexes(int recordNumber, const MemberRecord& record);

    const MemberCodeIndex& codeIndex() const { return m_codeIndex; }
    const MemberNameIndex& nameIndex() const { return m_nameIndex; }

    // Every member in name-index order, after the index caught up with the file; records that
    // cannot be read are passed over. The walk stops when visit returns false.
    void forEachInNameOrder(const std::function<bool(int recordNumber, const MemberRecord&)>& visit);

    // Binary search by code; the record number (the record read into out), or 0 when not on file.
    int findByCode(int code, MemberRecord* out = nullptr);

protected:
    void clearIndex() override;
    void indexRecord(int recordNumber, const char* bytes) override;
    void sortIndex() override;

private:
    MemberCodeIndex m_codeIndex;
    MemberNameIndex m_nameIndex;
};
