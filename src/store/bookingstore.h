#pragma once

#include "store/bookingrecord.h"
#include "store/recordfile.h"

#include <QtGlobal>

#include <vector>

struct DayIndexEntry
{
    qint16 RecordNumber = 0;
    qint32 DateCode = 0;
};
using DayIndex = std::vector<DayIndexEntry>;

// resbook.txt and its day index: one entry per booking, cancelled ones included, sorted by date.
// Before a date is looked up the index is brought up to date with the file, so bookings that
// another workstation appended are seen, and a file purged or restored elsewhere is indexed anew.
class BookingStore
{
public:
    int open(const QString& path);
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    RecordFile& file() { return m_file; }

    int count() const { return m_file.count(); }
    // Reads a booking from the file now under the name: one replaced elsewhere is opened and indexed anew.
    bool read(int recordNumber, BookingRecord& out);
    BookingRecord readOrBlank(int recordNumber);
    // Rewrites a booking in place; the day index is not touched (a booking never changes its date).
    int rewrite(int recordNumber, const BookingRecord& record);
    // Appends under the file lock at count + 1 and enters it in the day index.
    int add(const BookingRecord& record, int* recordNumber = nullptr);
    // Marks a booking cancelled ("C").
    int cancel(int recordNumber);

    void buildDayIndex();
    void refresh();
    // The record numbers of the date's bookings, cancelled ones included, in index order.
    std::vector<int> ofDate(qint32 dateCode);
    const DayIndex& dayIndex() const { return m_dayIndex; }

private:
    void indexRecords(int first, int last);
    void sortIndex();

    RecordFile m_file;
    DayIndex m_dayIndex;
    int m_indexedCount = 0;
};
