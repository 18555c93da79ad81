/*
 * Reads and writes member records and keeps two in-memory indexes, one by member code and one by
 * the first five bytes of the last name, each pairing a key with a record number. A rebuild fills
 * the indexes from raw bytes through the clearIndex, indexRecord and sortIndex hooks. An append or
 * an update fills them from a decoded record. Lookups call refresh before they search.
 */
#include "store/memberstore.h"

#include <QtEndian>

namespace {
// Copies exactly five bytes with no terminator, so the source must hold at least five.
void setNameKey(MemberNameEntry& entry, const char* lastName)
{
    std::memcpy(entry.NameKey.data(), lastName, 5);
}
} // namespace

bool MemberStore::read(int recordNumber, MemberRecord& out)
{
    return readRecord(recordNumber, out);
}

MemberRecord MemberStore::readOrBlank(int recordNumber)
{
    // A failed read leaves out unchanged, so the caller gets the blank record and never an empty
    // one.
    MemberRecord record = MemberRecord::blank();
    read(recordNumber, record);
    return record;
}

int MemberStore::write(int recordNumber, const MemberRecord& record)
{
    return m_file.write(recordNumber, record.encode());
}

int MemberStore::append(const MemberRecord& record, int* recordNumber)
{
    int number = 0;
    // The indexes are touched only after the append succeeds, so a failed append leaves no entry
    // for a record that is not there.
    const int error = appendRecord(record.encode(), &number);
    if (error)
        return error;
    addToIndexes(number, record);
    if (recordNumber)
        *recordNumber = number;
    return error;
}

void MemberStore::clearIndex()
{
    m_codeIndex.clear();
    m_nameIndex.clear();
}

void MemberStore::indexRecord(int recordNumber, const char* bytes)
{
    MemberCodeEntry code;
    code.RecordNumber = qint16(recordNumber);
    // The code is read little-endian straight from the raw bytes, with no need to decode the whole
    // record.
    code.MemberCode = qFromLittleEndian<qint16>(bytes + MemberRecord::MemberCodeOffset);
    MemberNameEntry name;
    name.RecordNumber = qint16(recordNumber);
    setNameKey(name, bytes + MemberRecord::LastNameOffset);
    m_codeIndex.push_back(code);
    m_nameIndex.push_back(name);
}

void MemberStore::sortIndex()
{
    sortCodeIndex(m_codeIndex);
    sortNameIndex(m_nameIndex);
}

void MemberStore::addToIndexes(int recordNumber, const MemberRecord& record)
{
    MemberCodeEntry code{qint16(recordNumber), record.MemberCode};
    MemberNameEntry name;
    name.RecordNumber = qint16(recordNumber);
    setNameKey(name, record.nameKey().constData());
    m_codeIndex.push_back(code);
    m_nameIndex.push_back(name);
    noteIndexed(recordNumber);
    // Both indexes are re-sorted after each addition, so a lookup by code can search them right
    // after an append.
    sortIndex();
}

void MemberStore::updateIndexes(int recordNumber, const MemberRecord& record)
{
    for (MemberCodeEntry& entry : m_codeIndex) {
        if (entry.RecordNumber == recordNumber)
            entry.MemberCode = record.MemberCode;
    }
    const QByteArray key = record.nameKey();
    for (MemberNameEntry& entry : m_nameIndex) {
        if (entry.RecordNumber == recordNumber)
            setNameKey(entry, key.constData());
    }
    sortIndex();
}

int MemberStore::findByCode(int code, MemberRecord* out)
{
    refresh();
    const int number = findRecordOfCode(m_codeIndex, code);
    // A code the index holds whose record cannot be read counts as not found (0).
    if (number > 0 && out && !read(number, *out))
        return 0;
    return number;
}

void MemberStore::forEachInNameOrder(const std::function<bool(int recordNumber, const MemberRecord&)>& visit)
{
    refresh();
    const MemberNameIndex entries = m_nameIndex; // a visit may change the file, never this walk
    for (const MemberNameEntry& entry : entries) {
        MemberRecord record;
        // Entries numbered 0 or below are skipped before any read.
        if (entry.RecordNumber > 0 && read(entry.RecordNumber, record) && !visit(entry.RecordNumber, record))
            return;
    }
}
