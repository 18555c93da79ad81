#include "web/memberdesk.h"

#include "booking/teesheet.h"
#include "mainwin/leadtimegate.h"
#include "store/clock.h"
#include "store/conversions.h"
#include "store/dataset.h"
#include "store/feedback.h"

#include <algorithm>

namespace {
// Keeps what the tee sheet says, to be shown on the page instead of a box or a pointer note.
class CollectedFeedback : public Feedback
{
public:
    void message(const QString& text, const QString&, Icon) override { keep(text); }
    Answer question(const QString&, const QString&, Buttons, Icon) override { return Answer::No; }
    void pointerNote(const QString& text) override { keep(text); }
    void beep() override {}

    QString said;

private:
    void keep(const QString& text)
    {
        // An empty note only hides the previous one.
        if (!text.isEmpty())
            said = text;
    }
};

const QString OtherMembersTime = QStringLiteral("Cannot replace other member's tee-time!");
const QString OtherMembersCancel = QStringLiteral("Cannot cancel other member's tee-time!");
// A free time booked by someone else since the member's page showed it.
const QString TimeReserved = QStringLiteral("Time Reserved!");
const QString ChangedMeanwhile = QStringLiteral("This tee time changed meanwhile. Please look at the day again.");

int rowOf(const TeeSheet& sheet, int minutes, int recordNumber = 0)
{
    for (int r = 1; r <= sheet.rowCount(); ++r) {
        const DayRow row = sheet.row(r);
        if (recordNumber > 0 ? row.bookingRecord == recordNumber : row.minutes == minutes)
            return r;
    }
    return 0;
}

QString bookingNames(const BookingRecord& b)
{
    QStringList names{b.Player1.trimmed(), b.FirstName.trimmed(), b.Player2.trimmed(), b.Player3.trimmed(),
                      b.Player4.trimmed()};
    names.removeAll(QString());
    return names.join(u' ');
}
} // namespace

MemberDesk::MemberDesk(DataSet& data, const Clock& clock)
    : m_data(data)
    , m_clock(clock)
{
}

qint32 MemberDesk::today() const
{
    return Conversions::todayCode(m_clock);
}

QString MemberDesk::memberName(int memberCode)
{
    MemberRecord member;
    if (memberCode <= 0 || m_data.members().findByCode(memberCode, &member) == 0)
        return QString();
    return (member.FirstName.trimmed() + u' ' + member.LastName.trimmed()).trimmed();
}

std::vector<qint32> MemberDesk::bookableDays()
{
    m_data.reloadSettings();
    const SettingsRecord& s = m_data.settings();
    const QDate first = m_clock.today();
    std::vector<qint32> days;
    for (int ahead = std::max<int>(0, s.MinLeadDays); ahead <= s.MaxLeadDays && ahead <= 366; ++ahead)
        days.push_back(Conversions::codeOf(first.addDays(ahead)));
    return days;
}

QString MemberDesk::leadTimeRefusal(qint32 date)
{
    m_data.reloadSettings();
    const SettingsRecord& s = m_data.settings();
    switch (LeadTimeGate::check(date, today(), s.MinLeadDays, s.MaxLeadDays)) {
    case LeadTimeGate::Verdict::Open:
        return QString();
    case LeadTimeGate::Verdict::NoRecords:
        return QStringLiteral("No Records Available");
    case LeadTimeGate::Verdict::ExceedsLeadTimes:
        break;
    }
    return QStringLiteral("Exceeds Allowed Lead Times");
}

MemberDesk::Day MemberDesk::day(int memberCode, qint32 date)
{
    Day day;
    day.refusal = leadTimeRefusal(date);
    if (!day.refusal.isEmpty())
        return day;
    CollectedFeedback feedback;
    TeeSheet sheet(m_data, m_clock, feedback);
    sheet.open(QString::number(memberCode), date);
    day.model = sheet.day();
    day.caption = sheet.caption();
    day.cartsShown = sheet.cartsShown();
    return day;
}

MemberDesk::Result MemberDesk::book(int memberCode, const Request& request)
{
    if (memberName(memberCode).isEmpty())
        return {Outcome::Forbidden, QStringLiteral("Membership Number Not Found")};
    if (const QString refusal = leadTimeRefusal(request.date); !refusal.isEmpty())
        return {Outcome::Refused, refusal};
    CollectedFeedback feedback;
    TeeSheet sheet(m_data, m_clock, feedback);
    sheet.open(QString::number(memberCode), request.date);
    const int row = rowOf(sheet, request.minutes);
    if (row == 0)
        return {Outcome::NotFound,
                QStringLiteral("There is no tee time at ") + Conversions::minutesToTime(request.minutes)};
    // The member saw the row as the form showed it, as a kiosk's sheet shows it until it is saved.
    const DayRow shown = sheet.row(row);
    if (shown.bookingRecord != request.seenBooking ||
        (shown.isBooked() && shown.booking.Players != request.seenPlayers))
        return {Outcome::Refused, request.seenBooking == 0 ? TimeReserved : ChangedMeanwhile};
    // A click on the row, as a member at the kiosk picks a free time or a group to join.
    sheet.pickRow(row, TeeSheet::PickBy::Click);
    if (!feedback.said.isEmpty())
        return {Outcome::Refused, feedback.said};
    SheetEntries& entries = sheet.entries();
    entries.Text1[1] = QString::number(request.players);
    entries.Text1[2] = request.carts > 0 ? QString::number(request.carts) : QString();
    for (int i = 0; i < 3; ++i)
        entries.Text1[3 + i] = request.partners[size_t(i)].trimmed().toUpper();
    // Leaving the carts box applies the member cart limit, as at the kiosk.
    sheet.entryBoxLeft();
    const bool cartsDropped = request.carts > 0 && entries.Text1[2].isEmpty();
    if (!sheet.saventry()) {
        const QString said = feedback.said.isEmpty() ? ChangedMeanwhile : feedback.said;
        return {said == OtherMembersTime ? Outcome::Forbidden : Outcome::Refused, said};
    }
    QString note = QStringLiteral("Booked: ") +
                   sheet.caption().mid(QStringLiteral("Tee Time Reservation For ").size()) + QStringLiteral(" at ") +
                   Conversions::minutesToTime(request.minutes) + u'.';
    if (cartsDropped)
        note += QStringLiteral(" Without carts: members may take at most 2, and only while carts are free.");
    return {Outcome::Done, note};
}

MemberDesk::Result MemberDesk::cancel(int memberCode, int recordNumber)
{
    BookingRecord booking;
    if (recordNumber <= 0 || !m_data.bookings().read(recordNumber, booking) || booking.isCancelled())
        return {Outcome::NotFound, QStringLiteral("There is no such booking.")};
    if (const QString refusal = leadTimeRefusal(booking.DateCode); !refusal.isEmpty())
        return {Outcome::Refused, refusal};
    CollectedFeedback feedback;
    TeeSheet sheet(m_data, m_clock, feedback);
    sheet.open(QString::number(memberCode), booking.DateCode);
    const int row = rowOf(sheet, booking.TeeTime, recordNumber);
    if (row == 0)
        return {Outcome::Refused, ChangedMeanwhile};
    sheet.pickRow(row, TeeSheet::PickBy::Click);
    if (feedback.said.isEmpty())
        sheet.cancel();
    BookingRecord after;
    if (m_data.bookings().read(recordNumber, after) && after.isCancelled())
        return {Outcome::Done, QStringLiteral("Cancelled: ") +
                                   Conversions::dateOf(booking.DateCode).toString(Qt::ISODate) +
                                   QStringLiteral(" at ") + Conversions::minutesToTime(booking.TeeTime) + u'.'};
    const QString said = feedback.said.isEmpty() ? ChangedMeanwhile : feedback.said;
    return {said == OtherMembersCancel ? Outcome::Forbidden : Outcome::Refused, said};
}

std::vector<MemberDesk::Booking> MemberDesk::coming(int memberCode)
{
    BookingStore& bookings = m_data.bookings();
    bookings.refresh();
    const qint32 from = today();
    const DayIndex& index = bookings.dayIndex();
    const auto first = std::lower_bound(index.begin(), index.end(), from,
                                        [](const DayIndexEntry& e, qint32 date) { return e.DateCode < date; });
    std::vector<Booking> found;
    for (auto it = first; it != index.end(); ++it) {
        BookingRecord b;
        if (!bookings.read(it->RecordNumber, b) || b.isCancelled() || b.MemberCode != memberCode ||
            b.DateCode != it->DateCode)
            continue;
        found.push_back({it->RecordNumber, b.DateCode, b.TeeTime, b.Players, b.Carts, bookingNames(b),
                         leadTimeRefusal(b.DateCode).isEmpty()});
    }
    std::stable_sort(found.begin(), found.end(), [](const Booking& a, const Booking& b) {
        return a.date != b.date ? a.date < b.date : a.minutes < b.minutes;
    });
    return found;
}
