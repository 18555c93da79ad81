#include "store/bookingstore.h"

#include "store/indexsort.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {
// Records of a date at most this many apart are read in one block: the few records between them
// cost less than another read call.
constexpr int ReadGap = 8;

bool earlierDate(const DayIndexEntry& a, const DayIndexEntry& b)
{
    return a.DateCode < b.DateCode;
}
} // namespace

bool BookingStore::read(int recordNumber, BookingRecord& out)
{
    // A file replaced by a purge or a restore elsewhere is followed first: a read, compare and rewrite
    // under the file's lock then meets the file now in use, never the one left behind.
    if (m_file.isReplaced())
        refresh();
    return readRecord(recordNumber, out);
}

BookingRecord BookingStore::readOrBlank(int recordNumber)
{
    BookingRecord record = BookingRecord::blank();
    read(recordNumber, record);
    return record;
}

int BookingStore::rewrite(int recordNumber, const BookingRecord& record)
{
    return m_file.write(recordNumber, record.encode());
}

int BookingStore::add(const BookingRecord& record, int* recordNumber)
{
    int number = 0;
    const int error = appendRecord(record.encode(), &number);
    if (error)
        return error;
    m_dayIndex.push_back({qint16(number), record.DateCode});
    noteIndexed(number);
    sortAppended();
    if (recordNumber)
        *recordNumber = number;
    return error;
}

int BookingStore::cancel(int recordNumber)
{
    BookingRecord record;
    if (!read(recordNumber, record))
        return 0;
    record.Status = QStringLiteral("C");
    return rewrite(recordNumber, record);
}

void BookingStore::clearIndex()
{
    m_dayIndex.clear();
    m_sortedEntries = 0;
    m_decoded.clear();
}

void BookingStore::indexRecord(int recordNumber, const char* bytes)
{
    m_dayIndex.push_back({qint16(recordNumber), qFromLittleEndian<qint32>(bytes + BookingRecord::DateCodeOffset)});
}

void BookingStore::sortIndex()
{
    indexSort(m_dayIndex, [](const DayIndexEntry& a, const DayIndexEntry& b) { return a.DateCode > b.DateCode; });
    m_sortedEntries = m_dayIndex.size();
}

void BookingStore::sortAppended()
{
    // Merged in behind the entries of their dates, in the order they were appended, rather than the
    // whole index sorted again for each new booking.
    const auto appended = m_dayIndex.begin() + std::ptrdiff_t(std::min(m_sortedEntries, m_dayIndex.size()));
    std::stable_sort(appended, m_dayIndex.end(), earlierDate);
    std::inplace_merge(m_dayIndex.begin(), appended, m_dayIndex.end(), earlierDate);
    m_sortedEntries = m_dayIndex.size();
}

std::vector<int> BookingStore::ofDate(qint32 dateCode)
{
    refresh();
    const auto [first, last] =
        std::equal_range(m_dayIndex.begin(), m_dayIndex.end(), DayIndexEntry{0, dateCode}, earlierDate);
    std::vector<int> numbers;
    numbers.reserve(last - first);
    for (auto it = first; it != last; ++it)
        numbers.push_back(it->RecordNumber);
    return numbers;
}

void BookingStore::forEachOfDate(qint32 dateCode, const std::function<bool(int, const BookingRecord&)>& visit)
{
    constexpr int Length = BookingRecord::Length;
    const std::vector<int> numbers = ofDate(dateCode);
    // The file is read front to back, near records in one run each.
    std::vector<std::size_t> order(numbers.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return numbers[a] < numbers[b]; });
    struct Run
    {
        int first;
        int count;
    };
    std::vector<Run> runs;
    std::size_t records = 0;
    for (const std::size_t k : order) {
        if (!runs.empty() && numbers[k] - (runs.back().first + runs.back().count - 1) <= ReadGap) {
            records += numbers[k] - runs.back().first + 1 - runs.back().count;
            runs.back().count = numbers[k] - runs.back().first + 1;
        } else {
            runs.push_back({numbers[k], 1});
            ++records;
        }
    }
    m_reading.resize(records * Length);

    // A record whose bytes are those decoded last time keeps that booking.
    std::vector<Decoded> decoded;
    decoded.reserve(numbers.size());
    std::vector<int> position(numbers.size(), -1);
    std::size_t known = 0;
    std::size_t offset = 0;
    auto next = order.begin();
    for (const Run& run : runs) {
        const int got = m_file.readBlockInto(run.first, run.count, m_reading.data() + offset);
        for (; next != order.end() && numbers[*next] < run.first + run.count; ++next) {
            const int number = numbers[*next];
            if (number - run.first >= got)
                continue;
            const std::size_t at = offset + std::size_t(number - run.first) * Length;
            const char* bytes = m_reading.data() + at;
            while (known < m_decoded.size() && m_decoded[known].recordNumber < number)
                ++known;
            position[*next] = int(decoded.size());
            if (known < m_decoded.size() && m_decoded[known].recordNumber == number &&
                std::memcmp(m_bytes.data() + m_decoded[known].offset, bytes, Length) == 0)
                decoded.push_back({number, at, std::move(m_decoded[known++].booking)});
            else
                decoded.push_back(
                    {number, at, std::make_unique<BookingRecord>(BookingRecord::decode(QByteArray(bytes, Length)))});
        }
        offset += std::size_t(run.count) * Length;
    }
    m_decoded = std::move(decoded);
    std::swap(m_bytes, m_reading);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (position[i] >= 0 && !visit(numbers[i], *m_decoded[std::size_t(position[i])].booking))
            return;
    }
}
