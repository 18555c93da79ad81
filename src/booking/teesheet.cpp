#include "booking/teesheet.h"

#include "store/clock.h"
#include "store/conversions.h"
#include "store/dataset.h"
#include "store/feedback.h"
#include "store/fileerror.h"

#include <QLocale>

#include <algorithm>
#include <limits>
#include <utility>

using Conversions::numericValue;

namespace {
const QString RestrictedTime = QStringLiteral("Restricted Time");

// A text that sorts before "1" counts as empty: the sheet has always tested names that way.
bool isBlank(const QString& text)
{
    return text.trimmed() < QLatin1String("1");
}

// "T" tournament or league period, "R" restricted for the member's class.
bool isMarked(const QString& x)
{
    return x == QLatin1String("T") || x == QLatin1String("R");
}

// The numeric value of a box as a whole number that fits the 16-bit record fields.
int wholeNumber(const QString& text)
{
    return int(std::clamp(numericValue(text), -32768.0, 32767.0));
}

// Index 0 (January) .. 11 of the month of a date code; -1 when the code names no month.
int monthIndex(qint32 date)
{
    const int month = (date % 420) / 32;
    return month >= 1 && month <= 12 ? month - 1 : -1;
}
} // namespace

TeeSheet::TeeSheet(DataSet& data, const Clock& clock, Feedback& feedback)
    : m_data(data)
    , m_clock(clock)
    , m_feedback(feedback)
    , m_loader(data, clock)
{
}

SettingsRecord& TeeSheet::settings() const
{
    return m_data.settings();
}

bool TeeSheet::operatorEntry() const
{
    return settings().EntryMode == QLatin1String("C");
}

bool TeeSheet::memberRules() const
{
    return settings().EntryMode == QLatin1String("M");
}

bool TeeSheet::guestEntry() const
{
    return m_state.CurrentMemberCode == settings().GuestEntryNumber;
}

bool TeeSheet::cartsShown() const
{
    return settings().AllowCarts == QLatin1String("Y");
}

bool TeeSheet::addCartEnabled() const
{
    return operatorEntry() && m_state.SheetDate == Conversions::todayCode(m_clock);
}

QString TeeSheet::memberLabel() const
{
    return u' ' + m_member.FirstName.trimmed() + u' ' + m_member.LastName.leftJustified(15, u' ', true);
}

QString TeeSheet::caption() const
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("Tee Time Reservation For ") +
           english.toString(Conversions::dateOf(m_state.SheetDate), QStringLiteral("dddd, MMM dd, yyyy"));
}

DayRow TeeSheet::row(int r) const
{
    return r >= 1 && r <= rowCount() ? m_day.rows[r - 1] : DayRow();
}

TeeSheet::Focus TeeSheet::takeFocus()
{
    return std::exchange(m_focus, Focus::Unchanged);
}

bool TeeSheet::findMember(int code)
{
    MemberRecord record;
    if (m_data.members().findByCode(code, &record) == 0)
        return false;
    m_member = record;
    return true;
}

void TeeSheet::open(const QString& memberCodeText, qint32 dateCode)
{
    m_data.reloadSettings();
    m_state = SheetState();
    m_entries = SheetEntries();
    m_member = MemberRecord::blank();
    m_memberItems.clear();
    m_chosenItem = -1;
    m_written = false;
    m_state.SheetDate = dateCode;
    const int typed = wholeNumber(memberCodeText);
    // At the counter a day may be opened without a member: bookings then go to the guest entry.
    m_state.CurrentMemberCode = operatorEntry() && typed <= 0 ? settings().GuestEntryNumber : typed;
    if (findMember(m_state.CurrentMemberCode)) {
        m_entries.Text1[1] = QStringLiteral("4");
        if (operatorEntry()) {
            m_memberItems = {MemberStore::listItem(m_member)};
            m_chosenItem = 0;
            m_entries.Text3 = u' ' + QString::number(m_member.MemberCode);
        }
    }
    m_state.EntryChanged = 0;
    LoadDay();
}

void TeeSheet::LoadDay()
{
    const int memberClass = findMember(m_state.CurrentMemberCode) ? m_member.MemberClass : 0;
    m_day = m_loader.load(m_state, memberClass, m_member.MemberCode);
    ++m_rowsVersion;
    m_entries.Text1[6] = QString::number(m_day.freeCarts);
    m_currentRow = 1;
    m_focus = Focus::Grid;
}

void TeeSheet::fillFromRow(const DayRow& picked, bool withPlayers)
{
    m_entries.Text1[0] = picked.Time;
    if (withPlayers)
        m_entries.Text1[1] = picked.No.trimmed();
    if (cartsShown())
        m_entries.Text1[2] = picked.Crt.trimmed();
    m_focus = Focus::Players;
}

void TeeSheet::pickRow(int rowNumber, PickBy how)
{
    m_state.SelectedRow = rowNumber;
    m_currentRow = rowNumber;
    const DayRow picked = row(rowNumber);
    if (memberRules()) {
        if (isMarked(picked.X)) {
            m_feedback.pointerNote(RestrictedTime);
            if (how == PickBy::Click)
                m_feedback.beep();
            return;
        }
        m_feedback.pointerNote(QString());
    }
    const int minutes = Conversions::timeToMinutes(picked.Time);
    m_state.SelectedBooking = 0;
    BookingRecord booking;
    int recordNumber = 0;
    if (!isBlank(picked.Name)) {
        for (const DayBooking& entry : m_state.DayBookings) {
            if (m_data.bookings().read(entry.RecordNumber, booking) && booking.TeeTime == minutes) {
                recordNumber = entry.RecordNumber;
                break;
            }
        }
    }
    if (recordNumber > 0) {
        if (how == PickBy::Enter && memberRules()) {
            if (booking.MemberCode != m_member.MemberCode) {
                m_feedback.pointerNote(QStringLiteral("Wrong Member Selected"));
                return;
            }
            m_feedback.pointerNote(QString());
        }
        m_state.SelectedBooking = recordNumber;
        if (booking.MemberCode == settings().GuestEntryNumber) {
            m_entries.Text2[0] = booking.Player1.trimmed();
            m_entries.Text2[1] = booking.Player2.trimmed();
            m_entries.Text2[2] = booking.GuestCard1.trimmed();
            m_entries.Text2[3] = booking.Player3.trimmed();
            m_entries.Text2[4] = booking.Player4.trimmed();
            m_entries.Text2[5] = booking.GuestCard2.trimmed();
        } else if (settings().NamesInFoursome == QLatin1String("Y")) {
            m_entries.Text1[3] = booking.Player2.trimmed();
            m_entries.Text1[4] = booking.Player3.trimmed();
            m_entries.Text1[5] = booking.Player4.trimmed();
        }
    }
    fillFromRow(picked, how == PickBy::Enter || recordNumber > 0);
    if (recordNumber > 0 && how == PickBy::Click && operatorEntry()) {
        // At the counter a click on a group makes the group's member the current member, as if the
        // code had been typed into the member box; the picked group stays in the boxes.
        m_entries.Text3 = QString::number(booking.MemberCode);
        memberTextDone();
        m_currentRow = rowNumber;
        m_focus = Focus::Players;
    }
}

void TeeSheet::gridKey()
{
    fillFromRow(row(m_currentRow), true);
}

void TeeSheet::moveCurrentCell(int rowNumber)
{
    m_currentRow = rowNumber;
    m_entries.Text1[0] = row(rowNumber).Time;
}

void TeeSheet::arrowKey()
{
    m_entries.Text1[0].clear();
    m_entries.Text1[1].clear();
    m_focus = Focus::Grid;
}

void TeeSheet::countTyped()
{
    if (numericValue(m_entries.Text1[0]) == 0)
        m_feedback.pointerNote(QStringLiteral("Click on list for tee-time!"));
}

void TeeSheet::entryBoxLeft()
{
    if (!cartsShown())
        return;
    if (!guestEntry() && numericValue(m_entries.Text1[2]) > 2) {
        m_feedback.beep();
        m_entries.Text1[2].clear();
        m_focus = Focus::Carts;
    }
    if (numericValue(m_entries.Text1[6]) == 0)
        m_entries.Text1[2].clear();
}

void TeeSheet::memberTextDone()
{
    m_memberItems.clear();
    m_chosenItem = -1;
    if (!m_entries.Text3.trimmed().isEmpty()) {
        m_focus = Focus::MemberList;
        m_memberItems = m_data.members().search(m_entries.Text3, m_feedback);
        // A code names one member, who is chosen at once.
        if (numericValue(m_entries.Text3) > 0 && !m_memberItems.isEmpty())
            chooseMember(0);
    }
    m_state.EntryChanged = 0;
}

void TeeSheet::chooseMember(int item)
{
    if (item < 0 || item >= m_memberItems.size())
        return;
    m_chosenItem = item;
    const int code = MemberStore::codeOfItem(m_memberItems[item]);
    m_state.CurrentMemberCode = code;
    m_entries.Text3 = QString::number(code);
    findMember(code);
    if (code == settings().GuestEntryNumber)
        return;
    LoadDay();
}

void TeeSheet::save()
{
    saventry();
    if (m_entries.Check1) {
        // "18 Hole": the same group can be booked again at a second time, without carts.
        m_entries.Check1 = false;
        m_entries.Text1[2].clear();
    } else {
        m_entries.clearBoxes();
    }
    m_state.EntryChanged = 0;
}

bool TeeSheet::twosomeAllowed(int minutes)
{
    const SettingsRecord& s = settings();
    // At or above a limit the limit holds, also after the operator booked past it or it was lowered.
    const bool morningFull = m_state.AmTwosomes >= s.TwosomesAM;
    const bool afternoonFull = m_state.PmTwosomes >= s.TwosomesPM;
    QString note;
    if (morningFull && afternoonFull)
        note = QStringLiteral("No available times for twosomes. Team up with existing twosome");
    else if (minutes <= 720 && morningFull)
        note = QStringLiteral("PM times available for twosomes or team up with existing twosome");
    else if (minutes > 720 && afternoonFull)
        note = QStringLiteral("AM times available for twosomes or team up with existing twosome");
    if (note.isEmpty())
        return true;
    m_feedback.pointerNote(note);
    return false;
}

bool TeeSheet::saventry()
{
    const SettingsRecord& s = settings();
    if (m_entries.Text1[0].trimmed().isEmpty()) {
        m_feedback.beep();
        return false;
    }
    if (operatorEntry() && numericValue(m_entries.Text3) < 1) {
        m_feedback.beep();
        return false;
    }
    m_currentRow = m_state.SelectedRow;
    if (memberRules()) {
        if (isMarked(row(m_state.SelectedRow).X)) {
            m_feedback.pointerNote(RestrictedTime);
            m_currentRow = 0;
            return false;
        }
        m_feedback.pointerNote(QString());
    }
    const double players = numericValue(m_entries.Text1[1]);
    if (players < 1 || players > 4) {
        m_feedback.beep();
        m_entries.Text1[1].clear();
        m_focus = Focus::Players;
        return false;
    }
    Grouping grouping;
    grouping.players = int(players);
    grouping.carts = wholeNumber(m_entries.Text1[2]);
    if (guestEntry() && isBlank(m_entries.Text2[0])) {
        m_feedback.attention(QStringLiteral("Enter a Name"));
        m_focus = Focus::FirstGuestName;
        return false;
    }
    const bool groupingRules = memberRules() && !guestEntry();
    if (groupingRules) {
        if (grouping.players == 2 && s.AllowTwosomes == QLatin1String("N")) {
            m_feedback.pointerNote(QStringLiteral("Sorry, no twosomes allowed"));
            return false;
        }
        if (grouping.players == 1) {
            // A single joins a threesome by picking its row and entering the new total 4.
            m_feedback.pointerNote(QStringLiteral("Must team up with existing threesome"));
            return false;
        }
    }
    const int minutes = Conversions::timeToMinutes(m_entries.Text1[0]);
    if (groupingRules && grouping.players == 2 && !twosomeAllowed(minutes))
        return false;
    return m_state.SelectedBooking == 0 ? saveNew(minutes, grouping) : saveChange(minutes, grouping);
}

bool TeeSheet::saveNew(int minutes, const Grouping& grouping)
{
    BookingRecord record = BookingRecord::blank();
    // The grouping rules refuse changes only; a new group is always filled in.
    ApplyGrouping(record, true, grouping, minutes);
    BookingStore& bookings = m_data.bookings();
    bool reserved = false;
    int error = FileError::None;
    {
        // The duplicate check and the append hold the file's lock: two workstations saving the same
        // time at the same moment end with one booking. The check reads only the date's records, from
        // a day index brought up to date with the file.
        RecordFile::Lock lock(bookings.file());
        for (const int number : bookings.ofDate(m_state.SheetDate)) {
            BookingRecord booked;
            if (bookings.read(number, booked) && !booked.isCancelled() && booked.DateCode == m_state.SheetDate &&
                booked.TeeTime == minutes) {
                reserved = true;
                break;
            }
        }
        if (!reserved)
            error = bookings.add(record);
    }
    if (reserved) {
        m_feedback.attention(QStringLiteral("Time Reserved!"));
        LoadDay();
        return false;
    }
    if (error != FileError::None) {
        reportWriteError(error);
        return false;
    }
    if (!guestEntry())
        changeRounds(record.MemberCode, 1);
    countPlayers(record.MemberClass, grouping.players, grouping.carts, 0);
    afterWrite();
    return true;
}

bool TeeSheet::saveChange(int minutes, Grouping grouping)
{
    BookingStore& bookings = m_data.bookings();
    bookings.refresh();
    BookingRecord before;
    // The group must still be what the sheet showed: a join or change made elsewhere since then
    // would otherwise be undone by this one.
    if (!bookings.read(m_state.SelectedBooking, before) || !isCurrent(before, minutes) ||
        before.encode() != row(m_state.SelectedRow).booking.encode()) {
        staleBooking();
        return false;
    }
    grouping.oldPlayers = before.Players;
    grouping.oldCarts = before.Carts;
    BookingRecord record = before;
    if (!ApplyGrouping(record, false, grouping, minutes)) {
        m_state.SaveRefused = 0;
        return false;
    }
    bool changedMeanwhile = false;
    int error = FileError::None;
    {
        // Another workstation may have changed or cancelled the group since it was read: then
        // nothing is written and the day is shown as it now is.
        RecordFile::Lock lock(bookings.file());
        BookingRecord onFile;
        changedMeanwhile = !bookings.read(m_state.SelectedBooking, onFile) || onFile.encode() != before.encode();
        if (!changedMeanwhile)
            error = bookings.rewrite(m_state.SelectedBooking, record);
    }
    if (changedMeanwhile) {
        staleBooking();
        return false;
    }
    if (error != FileError::None) {
        reportWriteError(error);
        return false;
    }
    countPlayers(m_member.MemberClass, grouping.players - grouping.oldPlayers, grouping.carts - grouping.oldCarts, 0);
    afterWrite();
    return true;
}

bool TeeSheet::ApplyGrouping(BookingRecord& record, bool newBooking, const Grouping& grouping, int minutes)
{
    const SettingsRecord& s = settings();
    const SheetEntries& e = m_entries;
    const int n = grouping.players;
    const int old = grouping.oldPlayers;
    if (guestEntry()) {
        // A smaller guest group keeps its names; a new or larger one takes the boxes.
        if (newBooking || n >= old) {
            record.Player1 = e.Text2[0].trimmed();
            record.Player2 = e.Text2[1].trimmed();
            record.Player3 = e.Text2[3].trimmed();
            record.Player4 = e.Text2[4].trimmed();
            record.GuestCard1 = e.Text2[2].trimmed();
            record.GuestCard2 = e.Text2[5].trimmed();
        }
    } else if (newBooking) {
        record.Player1 = m_member.LastName;
        record.FirstName = m_member.FirstName;
        record.Player2 = e.Text1[3].trimmed();
        record.Player3 = e.Text1[4].trimmed();
        record.Player4 = e.Text1[5].trimmed();
    } else if (n == 4 && old == 2) {
        // A twosome joins a twosome: the joining member and one partner take places 3 and 4.
        record.Player3 = m_member.LastName;
        record.Player4 = e.Text1[5].trimmed();
    } else if (n == 4 && old == 3) {
        if (memberRules() && s.AllowSingleWithThree == QLatin1String("N")) {
            m_feedback.beep();
            m_feedback.pointerNote(QStringLiteral("Grouping single with 3-some not allowed!"));
            m_state.SaveRefused = 1;
            return false;
        }
        if (memberRules() || operatorEntry())
            record.Player4 = m_member.LastName;
    } else if (!operatorEntry()) {
        if (record.MemberCode != m_member.MemberCode) {
            m_feedback.beep();
            m_feedback.attention(QStringLiteral("Cannot replace other member's tee-time!"));
            m_state.SaveRefused = 1;
            return false;
        }
    } else if (n < old) {
        record.Player1 = m_member.LastName;
        record.FirstName = m_member.FirstName;
        record.Player2 = e.Text1[3].trimmed();
        record.Player3 = e.Text1[4].trimmed();
        record.Player4 = e.Text1[5].trimmed();
    }
    record.Players = qint16(n);
    record.Carts = qint16(grouping.carts);
    if (newBooking) {
        record.MemberClass = m_member.MemberClass;
        record.MemberCode = m_member.MemberCode;
    }
    record.DateCode = m_state.SheetDate;
    record.TeeTime = qint16(minutes);
    record.Status = QString();
    return true;
}

bool TeeSheet::isCurrent(const BookingRecord& record, int minutes) const
{
    return !record.isCancelled() && record.DateCode == m_state.SheetDate && record.TeeTime == minutes;
}

void TeeSheet::staleBooking()
{
    m_feedback.beep();
    LoadDay();
}

void TeeSheet::reportWriteError(int error)
{
    // Only an append can find the file full.
    m_feedback.attention(error == FileError::Overflow
                             ? QStringLiteral("The tee-time file is full. Old tee times must be purged before "
                                              "new ones can be booked.")
                             : FileError::describe(error));
}

void TeeSheet::countPlayers(int memberClass, int players, int carts, int cancelled)
{
    const int month = monthIndex(m_state.SheetDate);
    if (month < 0)
        return;
    // A counter stops at the limits of its 4-byte field rather than wrapping round.
    const auto add = [](qint32& counter, int amount) {
        counter = qint32(std::clamp<qint64>(qint64(counter) + amount, std::numeric_limits<qint32>::min(),
                                            std::numeric_limits<qint32>::max()));
    };
    SettingsRecord& s = settings();
    if (SettingsRecord::MonthCounts* counts = s.classPlayers(memberClass))
        add((*counts)[month], players);
    add(s.MonthCarts[month], carts);
    add(s.MonthCancellations[month], cancelled);
    const int error = m_data.saveSettings();
    if (error != FileError::None)
        reportWriteError(error);
}

void TeeSheet::changeRounds(int memberCode, int delta)
{
    MemberStore& members = m_data.members();
    // Read and written under the lock, so bookings for one member at two workstations both count.
    RecordFile::Lock lock(members.file());
    MemberRecord record;
    const int number = members.findByCode(memberCode, &record);
    if (number == 0)
        return;
    record.Rounds = qint16(std::clamp(record.Rounds + delta, -32768, 32767));
    const int error = members.write(number, record);
    if (error != FileError::None) {
        reportWriteError(error);
        return;
    }
    if (memberCode == m_member.MemberCode)
        m_member.Rounds = record.Rounds;
}

void TeeSheet::afterWrite()
{
    m_written = true;
    LoadDay();
}

void TeeSheet::cancel()
{
    m_currentRow = m_state.SelectedRow;
    const DayRow picked = row(m_state.SelectedRow);
    if (m_state.SelectedRow == 0 || m_state.SelectedBooking == 0 || numericValue(picked.No) == 0) {
        m_feedback.beep();
        return;
    }
    if (memberRules()) {
        if (isMarked(picked.X)) {
            m_feedback.pointerNote(RestrictedTime);
            m_currentRow = 0;
            return;
        }
        m_feedback.pointerNote(QString());
    }
    BookingStore& bookings = m_data.bookings();
    bookings.refresh();
    BookingRecord booking;
    const bool readable = bookings.read(m_state.SelectedBooking, booking);
    if (memberRules() && !guestEntry()) {
        // Members cancel only their own groups; the guest entry and the operator cancel any.
        m_feedback.beep();
        if (booking.MemberCode != m_member.MemberCode) {
            m_feedback.beep();
            m_feedback.pointerNote(QStringLiteral("Cannot cancel other member's tee-time!"));
            return;
        }
    }
    if (!readable || !isCurrent(booking, Conversions::timeToMinutes(picked.Time))) {
        staleBooking();
        return;
    }
    bool changedMeanwhile = false;
    int error = FileError::None;
    {
        RecordFile::Lock lock(bookings.file());
        BookingRecord onFile;
        changedMeanwhile = !bookings.read(m_state.SelectedBooking, onFile) || onFile.encode() != booking.encode();
        if (!changedMeanwhile) {
            onFile.Status = QStringLiteral("C");
            error = bookings.rewrite(m_state.SelectedBooking, onFile);
        }
    }
    if (changedMeanwhile) {
        staleBooking();
        return;
    }
    if (error != FileError::None) {
        reportWriteError(error);
        return;
    }
    // The booking's own member and class give back the round and the players, whoever cancels.
    if (booking.MemberCode != settings().GuestEntryNumber)
        changeRounds(booking.MemberCode, -1);
    // The row is free again at once; the day's figures follow at the next load.
    DayRow& freed = m_day.rows[m_state.SelectedRow - 1];
    freed.X.clear();
    freed.No.clear();
    freed.Crt.clear();
    freed.Name.clear();
    freed.bookingRecord = 0;
    freed.booking = BookingRecord();
    freed.guestBooking = false;
    ++m_rowsVersion;
    m_entries.clearBoxes();
    countPlayers(booking.MemberClass, -booking.Players, -booking.Carts, booking.Players);
    m_written = true;
    m_currentRow = 1;
    m_focus = Focus::Grid;
}

void TeeSheet::addCart()
{
    const qint32 today = Conversions::todayCode(m_clock);
    if (today < m_state.SheetDate) {
        m_feedback.attention(QStringLiteral("Not Current Date"));
        return;
    }
    if (m_feedback.question(QStringLiteral("Add a Cart?"), QStringLiteral("Attention"), Feedback::Buttons::YesNo,
                            Feedback::Icon::Question) != Feedback::Answer::Yes)
        return;
    const int error = m_data.carts().addCart(today);
    if (error != FileError::None) {
        reportWriteError(error);
        return;
    }
    m_entries.Text1[6] = QString::number(wholeNumber(m_entries.Text1[6]) + 1);
}

void TeeSheet::close()
{
    if (!m_written && m_state.EntryChanged == 1 &&
        m_feedback.question(QString(), QStringLiteral("Save Entries?"), Feedback::Buttons::YesNo,
                            Feedback::Icon::Question) == Feedback::Answer::Yes)
        save();
    m_state = SheetState();
}
