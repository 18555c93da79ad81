/*
 * Runs one open tee sheet: it loads the day through DayLoader into m_day, keeps the entry boxes in
 * m_entries and the working figures in m_state, and checks each pick, save and cancel against
 * BookingRules built from the settings and the current member. Writes go through the BookingLedger
 * in m_ledger, and each outcome is reported through Feedback. open must run first, because it
 * reloads the settings, fixes the entry mode and resets every piece of state before the first
 * load. m_focus and m_memberDone are one-shot signals that the screen reads with takeFocus and
 * takeMemberDone, and m_rowsVersion grows each time the rows are replaced or changed.
 */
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
    // An empty text counts as blank, and so does one whose first character sorts below '1', such
    // as a leading punctuation mark or '0'.
    return text.trimmed() < QLatin1String("1");
}

// The numeric value of a box as a whole number that fits the 16-bit record fields.
int wholeNumber(const QString& text)
{
    // Example: "40000" gives 32767, and "3.7" gives 3, since the int conversion drops the
    // fraction.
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

bool TeeSheet::guestEntry() const
{
    // The guest entry is the settings' GuestEntryNumber used as a member code.
    return m_state.memberCode == settings().GuestEntryNumber;
}

bool TeeSheet::cartsShown() const
{
    return settings().AllowCarts == QLatin1String("Y");
}

bool TeeSheet::addCartEnabled() const
{
    // Only at the counter, and only when the sheet shows today's date.
    return operatorEntry() && m_state.date == Conversions::todayCode(m_clock);
}

QString TeeSheet::memberLabel() const
{
    // The last name is padded or cut to exactly 15 characters.
    return u' ' + m_member.FirstName.trimmed() + u' ' + m_member.LastName.leftJustified(15, u' ', true);
}

QString TeeSheet::caption() const
{
    return QStringLiteral("Tee Time Reservation For ") + dateText();
}

QString TeeSheet::dateText() const
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(Conversions::dateOf(m_state.date), QStringLiteral("dddd, MMM dd, yyyy"));
}

DayRow TeeSheet::row(int r) const
{
    // Rows are numbered from 1. Row 0 or any number past the end gives a default DayRow: free,
    // with an empty time and 0 minutes.
    return r >= 1 && r <= rowCount() ? m_day.rows[r - 1] : DayRow();
}

TeeSheet::Focus TeeSheet::takeFocus()
{
    // Returning the request and resetting it to Unchanged means each focus move is acted on only
    // once.
    return std::exchange(m_focus, Focus::Unchanged);
}

bool TeeSheet::takeMemberDone()
{
    return std::exchange(m_memberDone, false);
}

bool TeeSheet::findMember(int code)
{
    MemberRecord record;
    // When the code is not found, m_member keeps whatever it held before.
    if (m_data.members().findByCode(code, &record) == 0)
        return false;
    m_member = record;
    return true;
}

void TeeSheet::open(const QString& memberCodeText, qint32 dateCode)
{
    // The settings are reloaded first, because the entry mode and the guest entry number used
    // below come from them.
    m_data.reloadSettings();
    m_mode = BookingRules::entryMode(settings());
    m_state = SheetState();
    m_entries = SheetEntries();
    m_member = MemberRecord::blank();
    m_memberItems.clear();
    m_chosenItem = -1;
    m_written = false;
    m_memberDone = false;
    m_confirmation.clear();
    m_state.date = dateCode;
    // The typed code goes through wholeNumber, so text that is not a number gives 0, which takes
    // the guest entry at the counter.
    const int typed = wholeNumber(memberCodeText);
    // At the counter a day may be opened without a member: bookings then go to the guest entry.
    m_state.memberCode = operatorEntry() && typed <= 0 ? settings().GuestEntryNumber : typed;
    if (findMember(m_state.memberCode)) {
        // A known member starts with a group of four in the players box.
        m_entries.players = QStringLiteral("4");
        if (operatorEntry()) {
            m_memberItems = {MemberLookup::itemOf(m_member)};
            m_chosenItem = 0;
            m_entries.memberText = u' ' + QString::number(m_member.MemberCode);
        }
    }
    // Filling boxes here is not typing, so closing right after open asks nothing.
    m_state.entryChanged = false;
    loadDay();
}

void TeeSheet::loadDay()
{
    // A member who is not on file loads the day with class 0.
    const int memberClass = findMember(m_state.memberCode) ? m_member.MemberClass : 0;
    m_day = m_loader.load(m_state, memberClass, m_member.MemberCode);
    // A failed write of a random-sort day's new times is reported, but the loaded rows are still
    // shown.
    if (m_day.writeError != FileError::None)
        m_feedback.attention(FileError::notSaved(QStringLiteral("Tee-Time Order"), m_day.writeError));
    // A new version tells the grid that its rows were replaced.
    ++m_rowsVersion;
    m_entries.freeCarts = QString::number(m_day.freeCarts);
    m_currentRow = 1;
    m_focus = Focus::Grid;
}

void TeeSheet::fillFromRow(const DayRow& picked, bool withPlayers)
{
    m_entries.time = picked.time;
    // Without withPlayers, the players count already in the box is kept.
    if (withPlayers)
        m_entries.players = picked.players.trimmed();
    if (cartsShown())
        m_entries.carts = picked.carts.trimmed();
    m_focus = Focus::Players;
}

void TeeSheet::pickRow(int rowNumber, PickBy how)
{
    m_state.selectedRow = rowNumber;
    m_currentRow = rowNumber;
    const DayRow picked = row(rowNumber);
    // A time closed to this member is reported and its time box emptied; selectedRow still names
    // the row, but saveEntry stops at the empty time box.
    if (const Verdict closed = rules().time(picked.mark)) {
        show(*closed);
        if (how == PickBy::Click)
            m_feedback.beep();
        // A time picked before is no longer the picked one: a save now books nothing.
        m_entries.time.clear();
        return;
    }
    if (memberRules())
        m_feedback.pointerNote(QString());
    m_state.selectedBooking = 0;
    // The group the row shows is the one a change or a cancel works on.
    const int recordNumber = shownBooking(picked);
    const BookingRecord& booking = picked.booking;
    if (recordNumber > 0) {
        // When a member presses Enter on another member's group, the pick ends here with a note,
        // and selectedBooking stays 0.
        if (how == PickBy::Enter && memberRules()) {
            if (booking.MemberCode != m_member.MemberCode) {
                m_feedback.pointerNote(QStringLiteral("Wrong Member Selected"));
                return;
            }
            m_feedback.pointerNote(QString());
        }
        m_state.selectedBooking = recordNumber;
        // Guest groups fill the guest names and cards; other groups fill the partners' boxes only
        // when the settings list names in the foursome.
        if (booking.MemberCode == settings().GuestEntryNumber) {
            m_entries.guestNames[0] = booking.Player1.trimmed();
            m_entries.guestNames[1] = booking.Player2.trimmed();
            m_entries.guestCards[0] = booking.GuestCard1.trimmed();
            m_entries.guestNames[2] = booking.Player3.trimmed();
            m_entries.guestNames[3] = booking.Player4.trimmed();
            m_entries.guestCards[1] = booking.GuestCard2.trimmed();
        } else if (settings().NamesInFoursome == QLatin1String("Y")) {
            m_entries.partners[0] = booking.Player2.trimmed();
            m_entries.partners[1] = booking.Player3.trimmed();
            m_entries.partners[2] = booking.Player4.trimmed();
        }
    }
    // The players count is taken from the row for Enter and for any booked row; a click on a free
    // row keeps the count already typed.
    fillFromRow(picked, how == PickBy::Enter || recordNumber > 0);
    // lookUpMember can reload the day through chooseMember, which sets the current row back to 1
    // and the focus to the grid, so both are set again after it.
    if (recordNumber > 0 && how == PickBy::Click && operatorEntry()) {
        // At the counter a click on a group makes the group's member the current member, as if the
        // code had been typed into the member box; the picked group stays in the boxes.
        m_entries.memberText = QString::number(booking.MemberCode);
        lookUpMember();
        m_currentRow = rowNumber;
        m_focus = Focus::Players;
    }
}

void TeeSheet::fillFromCurrentRow()
{
    fillFromRow(row(m_currentRow), true);
}

void TeeSheet::moveToRow(int rowNumber)
{
    m_currentRow = rowNumber;
    // Only the current row and the time box move; selectedRow is found again from the time when
    // saving.
    m_entries.time = row(rowNumber).time;
}

void TeeSheet::clearTimeAndPlayers()
{
    m_entries.time.clear();
    m_entries.players.clear();
    m_focus = Focus::Grid;
}

void TeeSheet::checkTimePicked()
{
    // A time box whose numeric value is 0 (empty or not a time) means no row was picked.
    if (numericValue(m_entries.time) == 0)
        m_feedback.pointerNote(QStringLiteral("Click on list for tee-time!"));
}

void TeeSheet::applyCartLimit()
{
    if (!cartsShown())
        return;
    // A cart count over the limit is reported, and the box is emptied with the focus sent back to
    // it.
    if (const Verdict tooMany = rules().carts(wholeNumber(m_entries.carts))) {
        show(*tooMany);
        m_entries.carts.clear();
        m_focus = Focus::Carts;
    }
    // With no free carts left, the carts box is emptied even if the count passed the limit check.
    if (numericValue(m_entries.freeCarts) == 0)
        m_entries.carts.clear();
}

void TeeSheet::lookUpMember()
{
    m_memberItems.clear();
    m_chosenItem = -1;
    // A blank member box leaves the list empty and nobody chosen.
    if (!m_entries.memberText.trimmed().isEmpty()) {
        m_focus = Focus::MemberList;
        m_memberItems = MemberLookup::find(m_data.members(), m_entries.memberText, m_feedback);
        // A code names one member, who is chosen at once.
        if (numericValue(m_entries.memberText) > 0 && !m_memberItems.isEmpty())
            chooseMember(0);
    }
    // A lookup is not an unsaved entry, so closing after it asks nothing.
    m_state.entryChanged = false;
}

void TeeSheet::chooseMember(int item)
{
    // An item number outside the list does nothing.
    if (item < 0 || item >= m_memberItems.size())
        return;
    m_chosenItem = item;
    const int code = m_memberItems[item].code;
    m_state.memberCode = code;
    m_entries.memberText = QString::number(code);
    findMember(code);
    // Choosing the guest entry does not reload the day.
    if (code == settings().GuestEntryNumber)
        return;
    loadDay();
}

void TeeSheet::save()
{
    // The boxes are handled the same way whether or not saveEntry wrote a booking.
    saveEntry();
    if (m_entries.eighteenHoles) {
        // "18 Hole": the same group can be booked again at a second time, without carts.
        m_entries.eighteenHoles = false;
        m_entries.carts.clear();
    } else {
        m_entries.clearBoxes();
    }
    m_state.entryChanged = false;
}

int TeeSheet::shownBooking(const DayRow& shown)
{
    // A row whose name counts as blank yields 0 even when it carries a record number.
    return isBlank(shown.name) ? 0 : shown.bookingRecord;
}

bool TeeSheet::selectRowOfTime()
{
    const QString time = m_entries.time.trimmed();
    // When the picked row already has this time, the pick and its booking stand. Otherwise the
    // first row with exactly this time text becomes the pick, and its booking is found again.
    if (row(m_state.selectedRow).time == time)
        return true;
    for (int r = 1; r <= rowCount(); ++r) {
        if (row(r).time == time) {
            m_state.selectedRow = r;
            m_state.selectedBooking = shownBooking(row(r));
            return true;
        }
    }
    return false;
}

BookingRules TeeSheet::rules() const
{
    // Rules are built on each call from the current settings and member, so they follow every
    // member change.
    return BookingRules(settings(), m_member);
}

BookingRequest TeeSheet::request() const
{
    const SheetEntries& e = m_entries;
    BookingRequest request;
    request.date = m_state.date;
    // The minutes come from the selected row; no selection gives 0.
    request.minutes = row(m_state.selectedRow).minutes;
    request.players = wholeNumber(e.players);
    request.carts = wholeNumber(e.carts);
    request.partners = {e.partners[0], e.partners[1], e.partners[2]};
    request.guestNames = {e.guestNames[0], e.guestNames[1], e.guestNames[2], e.guestNames[3]};
    request.guestCards = {e.guestCards[0], e.guestCards[1]};
    return request;
}

void TeeSheet::show(const Refusal& refusal)
{
    // The refusal's own beeps come first. A Beep refusal then sounds one more, so beeps = 2 gives
    // three beeps.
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

bool TeeSheet::saveEntry()
{
    // The checks run in order: a time, at the counter a member code of 1 or more, a row with that
    // time, a time open to this member, then the request rules.
    if (m_entries.time.trimmed().isEmpty()) {
        m_feedback.beep();
        return false;
    }
    if (operatorEntry() && numericValue(m_entries.memberText) < 1) {
        m_feedback.beep();
        return false;
    }
    // The time booked is the time of the row whose marks and group are checked, however the row was
    // reached: by a click, by Enter, or by moving the current row and typing.
    if (!selectRowOfTime()) {
        m_feedback.beep();
        return false;
    }
    m_currentRow = m_state.selectedRow;
    const BookingRules rules = this->rules();
    if (const Verdict closed = rules.time(row(m_state.selectedRow).mark)) {
        show(*closed);
        m_currentRow = 0;
        return false;
    }
    if (memberRules())
        m_feedback.pointerNote(QString());
    const BookingRequest request = this->request();
    // The morning and afternoon twosome counts are passed so the rules can check the day's
    // twosomes.
    if (const Verdict refused = rules.request(request, {m_state.twosomes.morning, m_state.twosomes.afternoon})) {
        show(*refused);
        if (refused->reason == Refusal::Reason::PlayerCount) {
            m_entries.players.clear();
            m_focus = Focus::Players;
        } else if (refused->reason == Refusal::Reason::GuestName) {
            // A refusal of another kind keeps the boxes and the focus as they are.
            m_focus = Focus::FirstGuestName;
        }
        return false;
    }
    // selectedBooking 0 books a new group; any other value changes the booking in the selected
    // row.
    if (m_state.selectedBooking == 0) {
        BookingRecord record = BookingRecord::blank();
        // A new group is always filled in; only joins and changes can be refused.
        if (rules.applyGrouping(record, request, nullptr))
            return false;
        return written(m_ledger.add(record));
    }
    // The change starts from a copy of the record as shown, and the shown record is passed along
    // with the changed copy.
    const BookingRecord& shown = row(m_state.selectedRow).booking;
    BookingRecord record = shown;
    if (const Verdict refused = rules.applyGrouping(record, request, &shown)) {
        show(*refused);
        return false;
    }
    return written(m_ledger.change(m_state.selectedBooking, shown, record, m_member.MemberClass));
}

bool TeeSheet::written(const LedgerResult& result)
{
    // Refused and Stale both reload the day; a write error shows its message and leaves the day as
    // it was.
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
    // Errors in the rounds or statistics counters are reported, but the booking stands.
    reportCounterErrors(result);
    m_written = true;
    // Only in member mode does a written booking mark the member as done; the flag is read once
    // through takeMemberDone.
    m_memberDone = !operatorEntry();
    loadDay();
    // The grid stays on the booked row, and the booking is confirmed in words.
    for (int r = 1; r <= rowCount(); ++r) {
        if (row(r).minutes == result.booking.TeeTime)
            m_currentRow = r;
    }
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const int players = result.booking.Players;
    // Example: a group of one ends in "1 player"; any other count uses "players".
    m_confirmation =
        QStringLiteral("Booked: %1, %2, %3 %4")
            .arg(english.toString(Conversions::dateOf(result.booking.DateCode), QStringLiteral("dddd d MMMM yyyy")),
                 Conversions::minutesToTime(result.booking.TeeTime), QString::number(players),
                 players == 1 ? QStringLiteral("player") : QStringLiteral("players"));
    return true;
}

void TeeSheet::reportCounterErrors(const LedgerResult& result)
{
    // Each of the two counter errors gets its own message.
    for (const int error : {result.roundsError, result.statisticsError}) {
        if (error != FileError::None)
            m_feedback.attention(BookingLedger::describe(error));
    }
}

void TeeSheet::cancel()
{
    m_currentRow = m_state.selectedRow;
    const DayRow picked = row(m_state.selectedRow);
    // Cancelling needs a picked row with a booking and a players count above 0; otherwise it only
    // beeps.
    if (m_state.selectedRow == 0 || m_state.selectedBooking == 0 || numericValue(picked.players) == 0) {
        m_feedback.beep();
        return;
    }
    const BookingRules rules = this->rules();
    if (const Verdict closed = rules.time(picked.mark)) {
        show(*closed);
        m_currentRow = 0;
        return;
    }
    if (memberRules())
        m_feedback.pointerNote(QString());
    // A member's cancel has always begun with a beep.
    if (memberRules() && !guestEntry())
        m_feedback.beep();
    if (const Verdict refused = rules.cancel(picked.booking, picked.mark)) {
        show(*refused);
        return;
    }
    // Anything but Yes leaves the booking untouched.
    if (m_feedback.cautiousQuestion(cancelQuestion(picked.booking), QStringLiteral("Attention"),
                                    Feedback::Buttons::YesNo, Feedback::Icon::Question) != Feedback::Answer::Yes)
        return;
    const LedgerResult result = m_ledger.cancel(m_state.selectedBooking, picked.booking);
    // A cancel that did not go through is handled like a failed write: a message, or a beep for a
    // stale group, and a reload where written does one.
    if (!result.done()) {
        written(result);
        return;
    }
    reportCounterErrors(result);
    // The row is free again at once; the day's figures follow at the next load.
    DayRow& freed = m_day.rows[m_state.selectedRow - 1];
    freed.mark.clear();
    freed.players.clear();
    freed.carts.clear();
    freed.name.clear();
    freed.bookingRecord = 0;
    freed.booking = BookingRecord();
    freed.guestBooking = false;
    ++m_rowsVersion;
    m_entries.clearBoxes();
    m_written = true;
    m_memberDone = !operatorEntry();
    m_currentRow = 1;
    m_focus = Focus::Grid;
}

QString TeeSheet::cancelQuestion(const BookingRecord& booking)
{
    // The outer trim drops the joining space when the first name is empty.
    const QString name = (booking.Player1.trimmed() + u' ' + booking.FirstName.trimmed()).trimmed();
    const QString players =
        booking.Players == 1 ? QStringLiteral("1 player") : QStringLiteral("%1 players").arg(booking.Players);
    return QStringLiteral("Cancel the %1 tee time of %2 (%3)?")
        .arg(Conversions::minutesToTime(booking.TeeTime), name, players);
}

QString TeeSheet::emptyDayText() const
{
    // Text appears only when the settings give the day no tee times at all.
    return m_day.noTimesSetUp ? QStringLiteral("No tee times are set up. Set them in Setup › Tee-Time Defaults.")
                              : QString();
}

void TeeSheet::addCart()
{
    const qint32 today = Conversions::todayCode(m_clock);
    // Carts can be added only on the day itself.
    if (const Verdict notToday = BookingRules::cartDay(today, m_state.date)) {
        show(*notToday);
        return;
    }
    if (m_feedback.question(QStringLiteral("Add a Cart?"), QStringLiteral("Attention"), Feedback::Buttons::YesNo,
                            Feedback::Icon::Question) != Feedback::Answer::Yes)
        return;
    // The cart is written to today's record.
    const LedgerResult result = m_ledger.addCart(today);
    if (!result.done()) {
        m_feedback.attention(result.message);
        return;
    }
    // The free carts box grows by one at once, without a reload.
    m_entries.freeCarts = QString::number(wholeNumber(m_entries.freeCarts) + 1);
}

void TeeSheet::close()
{
    // The question is asked only when nothing was written since open and a box was typed in; Yes
    // saves through save, so the usual checks apply.
    if (!m_written && m_state.entryChanged &&
        m_feedback.question(QString(), QStringLiteral("Save Entries?"), Feedback::Buttons::YesNo,
                            Feedback::Icon::Question) == Feedback::Answer::Yes)
        save();
    // Only the sheet state is reset here; the boxes, the member and the loaded day stay until the
    // next open.
    m_state = SheetState();
}
