#include "booking/bookingledger.h"

#include "store/dataset.h"
#include "store/fileerror.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace {
// Index 0 (January) .. 11 of the month of a date code; -1 when the code names no month.
int monthIndex(qint32 date)
{
    const int month = (date % 420) / 32;
    return month >= 1 && month <= 12 ? month - 1 : -1;
}

LedgerResult outcome(LedgerResult::Outcome what, const QString& message = QString())
{
    LedgerResult result;
    result.outcome = what;
    result.message = message;
    return result;
}

bool activeAtTime(const BookingRecord& booking, qint32 date, int minutes)
{
    return !booking.isCancelled() && booking.DateCode == date && booking.TeeTime == minutes;
}
} // namespace

BookingLedger::BookingLedger(DataSet& data)
    : m_data(data)
{
}

QString BookingLedger::describe(int error)
{
    // Only an append can find the file full.
    return error == FileError::Overflow ? QStringLiteral("The tee-time file is full. Old tee times must be purged "
                                                         "before new ones can be booked.")
                                        : FileError::describe(error);
}

LedgerResult BookingLedger::writeError(int error) const
{
    LedgerResult result = outcome(LedgerResult::Outcome::WriteError, describe(error));
    result.error = error;
    return result;
}

bool BookingLedger::sameGroup(const BookingRecord& onFile, const BookingRecord& shown)
{
    const auto names = [](const BookingRecord& b) {
        return QStringList{b.FirstName, b.Player1, b.Player2, b.Player3, b.Player4, b.GuestCard1, b.GuestCard2};
    };
    return activeAtTime(onFile, shown.DateCode, shown.TeeTime) && onFile.MemberCode == shown.MemberCode &&
           onFile.Players == shown.Players && names(onFile) == names(shown);
}

int BookingLedger::activeAt(qint32 date, int minutes, BookingRecord* booking)
{
    // The day index is brought up to date with the file first, so other workstations' bookings count.
    int found = 0;
    m_data.bookings().forEachOfDate(date, [&](int number, const BookingRecord& booked) {
        if (!activeAtTime(booked, date, minutes))
            return true;
        if (booking)
            *booking = booked;
        found = number;
        return false;
    });
    return found;
}

int BookingLedger::commit(WriteAheadJournal::Transaction& change)
{
    const int error = change.commit();
    // Nothing of the change was written: the counters in memory went ahead of the file.
    if (error != FileError::None)
        m_data.reloadSettings();
    return error;
}

LedgerResult BookingLedger::add(const BookingRecord& booking)
{
    // The booking, the member's rounds and the statistics land together or not at all.
    WriteAheadJournal::Transaction change(m_data.journal());
    BookingStore& bookings = m_data.bookings();
    int number = 0;
    {
        // The duplicate check and the append hold the file's lock: two workstations saving the same
        // time at the same moment end with one booking.
        RecordFile::Lock lock(bookings.file());
        if (activeAt(booking.DateCode, booking.TeeTime) > 0)
            return outcome(LedgerResult::Outcome::Refused, QStringLiteral("Time Reserved!"));
        if (const int error = bookings.add(booking, &number))
            return writeError(error);
    }
    LedgerResult result;
    result.recordNumber = number;
    result.booking = booking;
    if (booking.MemberCode != m_data.settings().GuestEntryNumber)
        result.roundsError = changeRounds(booking.MemberCode, 1);
    result.statisticsError = countPlayers(booking.DateCode, booking.MemberClass, booking.Players, booking.Carts, 0);
    if (const int error = commit(change))
        return writeError(error);
    return result;
}

LedgerResult BookingLedger::change(int recordNumber, const BookingRecord& shown, const BookingRecord& changed,
                                   int memberClass)
{
    WriteAheadJournal::Transaction change(m_data.journal());
    BookingStore& bookings = m_data.bookings();
    {
        // Another workstation may have joined, changed or cancelled the group since it was shown:
        // then nothing is written, so that change is never undone by this one.
        RecordFile::Lock lock(bookings.file());
        BookingRecord onFile;
        if (!bookings.read(recordNumber, onFile) || onFile.isCancelled() || onFile.encode() != shown.encode())
            return outcome(LedgerResult::Outcome::Stale);
        if (const int error = bookings.rewrite(recordNumber, changed))
            return writeError(error);
    }
    LedgerResult result;
    result.recordNumber = recordNumber;
    result.booking = changed;
    result.statisticsError =
        countPlayers(changed.DateCode, memberClass, changed.Players - shown.Players, changed.Carts - shown.Carts, 0);
    if (const int error = commit(change))
        return writeError(error);
    return result;
}

LedgerResult BookingLedger::cancel(int recordNumber, const BookingRecord& shown)
{
    WriteAheadJournal::Transaction change(m_data.journal());
    BookingStore& bookings = m_data.bookings();
    BookingRecord onFile;
    {
        // The record must still hold the group that was shown: after a reshuffle or a purge elsewhere
        // the number may name a neighbouring group, which is left alone.
        RecordFile::Lock lock(bookings.file());
        if (!bookings.read(recordNumber, onFile) || !sameGroup(onFile, shown))
            return outcome(LedgerResult::Outcome::Stale);
        BookingRecord cancelled = onFile;
        cancelled.Status = QStringLiteral("C");
        if (const int error = bookings.rewrite(recordNumber, cancelled))
            return writeError(error);
    }
    LedgerResult result;
    result.recordNumber = recordNumber;
    result.booking = onFile;
    // The booking's own member and class give back the round and the players, whoever cancels.
    if (onFile.MemberCode != m_data.settings().GuestEntryNumber)
        result.roundsError = changeRounds(onFile.MemberCode, -1);
    result.statisticsError =
        countPlayers(onFile.DateCode, onFile.MemberClass, -onFile.Players, -onFile.Carts, onFile.Players);
    if (const int error = commit(change))
        return writeError(error);
    return result;
}

LedgerResult BookingLedger::moveTimes(qint32 date, const std::vector<std::pair<int, int>>& moves)
{
    // A day's new order lands whole: never half the day moved.
    WriteAheadJournal::Transaction change(m_data.journal());
    BookingStore& bookings = m_data.bookings();
    RecordFile::Lock lock(bookings.file());
    for (const auto& [number, minutes] : moves) {
        // Read again under the lock: only the time changes, whatever else another workstation wrote.
        BookingRecord onFile;
        if (!bookings.read(number, onFile) || onFile.isCancelled() || onFile.DateCode != date ||
            onFile.TeeTime == minutes)
            continue;
        onFile.TeeTime = qint16(minutes);
        if (const int error = bookings.rewrite(number, onFile))
            return writeError(error);
    }
    if (const int error = commit(change))
        return writeError(error);
    return LedgerResult();
}

LedgerResult BookingLedger::addCart(qint32 today)
{
    if (const int error = m_data.carts().addCart(today))
        return writeError(error);
    return LedgerResult();
}

int BookingLedger::changeRounds(int memberCode, int delta)
{
    MemberStore& members = m_data.members();
    // Read and written under the lock, so bookings for one member at two workstations both count.
    RecordFile::Lock lock(members.file());
    MemberRecord record;
    const int number = members.findByCode(memberCode, &record);
    if (number == 0)
        return FileError::None;
    record.Rounds = qint16(std::clamp(record.Rounds + delta, -32768, 32767));
    return members.write(number, record);
}

int BookingLedger::countPlayers(qint32 date, int memberClass, int players, int carts, int cancelled)
{
    const int month = monthIndex(date);
    if (month < 0)
        return FileError::None;
    // A counter stops at the limits of its 4-byte field rather than wrapping round.
    const auto add = [](qint32& counter, int amount) {
        counter = qint32(std::clamp<qint64>(qint64(counter) + amount, std::numeric_limits<qint32>::min(),
                                            std::numeric_limits<qint32>::max()));
    };
    SettingsRecord& s = m_data.settings();
    if (SettingsRecord::MonthCounts* counts = s.classPlayers(memberClass))
        add((*counts)[month], players);
    add(s.MonthCarts[month], carts);
    add(s.MonthCancellations[month], cancelled);
    return m_data.saveSettings();
}
