#pragma once

#include "store/recordfile.h"
#include "store/restrictionrecord.h"

// rtimes.txt: one record per date with tournament and league entries. Every reader takes the first
// record of a date; the count is taken from the file before every scan or append, and a file
// replaced by another workstation's purge or restore is opened anew first.
class RestrictionStore
{
public:
    int open(const QString& path) { return m_file.open(path, RestrictionRecord::Length); }
    void close() { m_file.close(); }
    bool isOpen() const { return m_file.isOpen(); }
    RecordFile& file() { return m_file; }

    int count() const { return m_file.count(); }
    // The number of the first record of the date (read into out), or 0 when the date has none.
    int findByDate(qint32 dateCode, RestrictionRecord* out = nullptr);
    bool read(int recordNumber, RestrictionRecord& out);
    [[nodiscard]] int write(int recordNumber, const RestrictionRecord& record);
    [[nodiscard]] int append(const RestrictionRecord& record, int* recordNumber = nullptr);
    // The carts of the date's four entries; 0 when the date has no record.
    int cartsOfDate(qint32 dateCode);

private:
    // Reopens the file when a purge or restore elsewhere replaced it.
    void followReplacement();

    RecordFile m_file;
};
