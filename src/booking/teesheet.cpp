#include "booking/teesheet.h"

#include "store/clock.h"
#include "store/conversions.h"
#include "store/dataset.h"
#include "store/feedback.h"
#include "store/fileerror.h"

#include <QLocale>

#include <algorithm>
#include <utility>

using Conversions::numericValue;

namespace {
// A text that sorts before "1" counts as empty: the sheet has always tested names that way.
bool isBlank(const QString& text)
{
    return text.trimmed() < QLatin1String("1");
}

// The numeric value of a box as a whole number that fits the 16-bit record fields.
int wholeNumber(const QString& text)
{
    return int(std::clamp(numericValue(text), -32768.0, 32767.0));
}
} // namespace

TeeSheet::TeeSheet(DataSet& data, const Clock& clock, Feedback& feedback)
    : m_data(data)
    , m_clock(clock)
    , m_feedback(feedback)
    , m_loader(data, clock)
    , m_ledger(data)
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
    loadDay();
}

void TeeSheet::loadDay()
{
    const int memberClass = findMember(m_state.CurrentMemberCode) ? m_member.MemberClass : 0;
    m_day = m_loader.load(m_state, memberClass, m_member.MemberCode);
    if (m_day.writeError != FileError::None)
        m_feedback.attention(FileError::notSaved(QStringLiteral("Tee-Time Order"), m_day.writeError));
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
    if (const Verdict closed = rules().time(picked.X)) {
        show(*closed);
        if (how == PickBy::Click)
            m_feedback.beep();
        return;
    }
    if (memberRules())
        m_feedback.pointerNote(QString());
    m_state.SelectedBooking = 0;
    // The group the row shows is the one a change or a cancel works on.
    const int recordNumber = isBlank(picked.Name) ? 0 : picked.bookingRecord;
    const BookingRecord& booking = picked.booking;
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
    if (const Verdict tooMany = rules().carts(wholeNumber(m_entries.Text1[2]))) {
        show(*tooMany);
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
    loadDay();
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

BookingRules TeeSheet::rules() const
{
    return BookingRules(settings(), m_member);
}

BookingRequest TeeSheet::request() const
{
    const SheetEntries& e = m_entries;
    BookingRequest request;
    request.date = m_state.SheetDate;
    request.minutes = Conversions::timeToMinutes(e.Text1[0]);
    request.players = wholeNumber(e.Text1[1]);
    request.carts = wholeNumber(e.Text1[2]);
    request.partners = {e.Text1[3], e.Text1[4], e.Text1[5]};
    request.guestNames = {e.Text2[0], e.Text2[1], e.Text2[3], e.Text2[4]};
    request.guestCards = {e.Text2[2], e.Text2[5]};
    return request;
}

void TeeSheet::show(const Refusal& refusal)
{
    for (int i = 0; i < refusal.beeps; ++i)
        m_feedback.beep();
    switch (refusal.shown) {
    case Refusal::Shown::Beep:
        m_feedback.beep();
        return;
    case Refusal::Shown::Note:
        m_feedback.pointerNote(refusal.text);
        return;
    case Refusal::Shown::Message:
        m_feedback.attention(refusal.text);
        return;
    }
}

bool TeeSheet::saventry()
{
    if (m_entries.Text1[0].trimmed().isEmpty()) {
        m_feedback.beep();
        return false;
    }
    if (operatorEntry() && numericValue(m_entries.Text3) < 1) {
        m_feedback.beep();
        return false;
    }
    m_currentRow = m_state.SelectedRow;
    const BookingRules rules = this->rules();
    if (const Verdict closed = rules.time(row(m_state.SelectedRow).X)) {
        show(*closed);
        m_currentRow = 0;
        return false;
    }
    if (memberRules())
        m_feedback.pointerNote(QString());
    const BookingRequest request = this->request();
    if (const Verdict refused = rules.request(request, {m_state.AmTwosomes, m_state.PmTwosomes})) {
        show(*refused);
        if (refused->reason == Refusal::Reason::PlayerCount) {
            m_entries.Text1[1].clear();
            m_focus = Focus::Players;
        } else if (refused->reason == Refusal::Reason::GuestName) {
            m_focus = Focus::FirstGuestName;
        }
        return false;
    }
    if (m_state.SelectedBooking == 0) {
        BookingRecord record = BookingRecord::blank();
        // A new group is always filled in; only joins and changes can be refused.
        if (rules.applyGrouping(record, request, nullptr))
            return false;
        return written(m_ledger.add(record));
    }
    const BookingRecord& shown = row(m_state.SelectedRow).booking;
    BookingRecord record = shown;
    if (const Verdict refused = rules.applyGrouping(record, request, &shown)) {
        show(*refused);
        return false;
    }
    return written(m_ledger.change(m_state.SelectedBooking, shown, record, m_member.MemberClass));
}

bool TeeSheet::written(const LedgerResult& result)
{
    switch (result.outcome) {
    case LedgerResult::Outcome::Refused:
        m_feedback.attention(result.message);
        loadDay();
        return false;
    case LedgerResult::Outcome::Stale:
        // Another workstation changed the group since it was shown: the day is shown as it now is.
        m_feedback.beep();
        loadDay();
        return false;
    case LedgerResult::Outcome::WriteError:
        m_feedback.attention(result.message);
        return false;
    case LedgerResult::Outcome::Done:
        break;
    }
    reportCounterErrors(result);
    m_written = true;
    loadDay();
    return true;
}

void TeeSheet::reportCounterErrors(const LedgerResult& result)
{
    for (const int error : {result.roundsError, result.statisticsError}) {
        if (error != FileError::None)
            m_feedback.attention(BookingLedger::describe(error));
    }
}

void TeeSheet::cancel()
{
    m_currentRow = m_state.SelectedRow;
    const DayRow picked = row(m_state.SelectedRow);
    if (m_state.SelectedRow == 0 || m_state.SelectedBooking == 0 || numericValue(picked.No) == 0) {
        m_feedback.beep();
        return;
    }
    const BookingRules rules = this->rules();
    if (const Verdict closed = rules.time(picked.X)) {
        show(*closed);
        m_currentRow = 0;
        return;
    }
    if (memberRules())
        m_feedback.pointerNote(QString());
    // A member's cancel has always begun with a beep.
    if (memberRules() && !guestEntry())
        m_feedback.beep();
    if (const Verdict refused = rules.cancel(picked.booking, picked.X)) {
        show(*refused);
        return;
    }
    const LedgerResult result = m_ledger.cancel(m_state.SelectedBooking, picked.booking);
    if (!result.done()) {
        written(result);
        return;
    }
    reportCounterErrors(result);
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
    m_written = true;
    m_currentRow = 1;
    m_focus = Focus::Grid;
}

void TeeSheet::addCart()
{
    const qint32 today = Conversions::todayCode(m_clock);
    if (const Verdict notToday = BookingRules::cartDay(today, m_state.SheetDate)) {
        show(*notToday);
        return;
    }
    if (m_feedback.question(QStringLiteral("Add a Cart?"), QStringLiteral("Attention"), Feedback::Buttons::YesNo,
                            Feedback::Icon::Question) != Feedback::Answer::Yes)
        return;
    const LedgerResult result = m_ledger.addCart(today);
    if (!result.done()) {
        m_feedback.attention(result.message);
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
