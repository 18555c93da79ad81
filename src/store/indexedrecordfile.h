#pragma once

#include "store/recordfile.h"

#include <QByteArray>

// A shared record file with an in-memory index that follows the file: records another workstation
// appended are indexed, and a file shrunk or replaced elsewhere (a purge, a restore) is opened and
// indexed anew, before the next lookup.
class IndexedRecordFile
{
public:
    virtual ~IndexedRecordFile() = default;
    IndexedRecordFile(const IndexedRecordFile&) = delete;
    IndexedRecordFile& operator=(const IndexedRecordFile&) = delete;

    int open(const QString& path);
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    RecordFile& file() { return m_file; }
    int count() const { return m_file.count(); }

    // Reads every record and builds the index from scratch.
    void rebuildIndex();
    // Brings the index up to date with the file.
    void refresh();

protected:
    // keyLength: how many bytes from the start of a record the index reads.
    IndexedRecordFile(int recordLength, int keyLength)
        : m_recordLength(recordLength)
        , m_keyLength(keyLength)
    {
    }

    // Reads record n into out and decodes it; false leaves out unchanged.
    template <typename Record> bool readRecord(int recordNumber, Record& out)
    {
        QByteArray bytes;
        if (!m_file.read(recordNumber, bytes))
            return false;
        out = Record::decode(bytes);
        return true;
    }
    // Appends under the file lock after the index caught up with the file; the caller enters the
    // new record in the index. 0 or a FileError number.
    [[nodiscard]] int appendRecord(const QByteArray& bytes, int* recordNumber);
    // Record n has been entered in the index.
    void noteIndexed(int recordNumber);

    virtual void clearIndex() = 0;
    // Handed the first keyLength bytes of record n.
    virtual void indexRecord(int recordNumber, const char* bytes) = 0;
    virtual void sortIndex() = 0;
    // Puts the records indexed since the last sort in their places.
    virtual void sortAppended() { sortIndex(); }

    RecordFile m_file;

private:
    void indexRecords(int first, int last);

    int m_recordLength;
    int m_keyLength;
    int m_indexedCount = 0;
    quint64 m_indexedGeneration = 0;
};
