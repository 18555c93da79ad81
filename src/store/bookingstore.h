#pragma once

#include "store/bookingrecord.h"
#include "store/indexedrecordfile.h"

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
class BookingStore : public IndexedRecordFile
{
public:
    BookingStore()
        : IndexedRecordFile(BookingRecord::Length, BookingRecord::DateCodeOffset + 4)
    {
    }

    // Reads a booking from the file now under the name: one replaced elsewhere is opened and indexed anew.
    bool read(int recordNumber, BookingRecord& out);
    BookingRecord readOrBlank(int recordNumber);
    // Rewrites a booking in place; the day index is not touched (a booking never changes its date).
    [[nodiscard]] int rewrite(int recordNumber, const BookingRecord& record);
    // Appends under the file lock at count + 1 and enters it in the day index.
    [[nodiscard]] int add(const BookingRecord& record, int* recordNumber = nullptr);
    // Marks a booking cancelled ("C").
    [[nodiscard]] int cancel(int recordNumber);

    void buildDayIndex() { rebuildIndex(); }
    // The record numbers of the date's bookings, cancelled ones included, in index order.
    std::vector<int> ofDate(qint32 dateCode);
    const DayIndex& dayIndex() const { return m_dayIndex; }

protected:
    void clearIndex() override { m_dayIndex.clear(); }
    void indexRecord(int recordNumber, const char* bytes) override;
    void sortIndex() override;

private:
    DayIndex m_dayIndex;
};
