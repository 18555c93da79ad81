#pragma once

#include "store/bookingrecord.h"
#include "store/indexedrecordfile.h"

#include <QtGlobal>

#include <functional>
#include <memory>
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
    // Hands each of the date's bookings as on file now, cancelled ones included, to visit in index
    // order until it returns false. Records that cannot be read are passed over. The date's records
    // are read in a few block reads; visit must not read bookings of this store itself.
    void forEachOfDate(qint32 dateCode, const std::function<bool(int recordNumber, const BookingRecord&)>& visit);
    const DayIndex& dayIndex() const { return m_dayIndex; }

protected:
    void clearIndex() override;
    void indexRecord(int recordNumber, const char* bytes) override;
    void sortIndex() override;
    void sortAppended() override;

private:
    // A booking of the date read last: where its bytes lie in m_bytes, and what they decode to.
    struct Decoded
    {
        int recordNumber = 0;
        std::size_t offset = 0;
        // Apart from the list, which is built anew at every read.
        std::unique_ptr<BookingRecord> booking;
    };

    DayIndex m_dayIndex;
    // Entries at the front of the day index that are in order; those behind were appended since.
    std::size_t m_sortedEntries = 0;
    // The bookings of the date read last, by record number, and the bytes they were read as: a
    // record whose bytes are unchanged on file is not decoded again.
    std::vector<Decoded> m_decoded;
    std::vector<char> m_bytes;
    // The buffer the next read fills; kept, so that its memory is not requested again at every read.
    std::vector<char> m_reading;
};
