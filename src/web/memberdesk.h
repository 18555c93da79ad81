#pragma once

#include "booking/daymodel.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

class Clock;
class DataSet;
struct MemberRecord;
struct SheetState;

// What a signed-in member may do over the web, decided as at the club's kiosk in member entry: the
// lead-time window of the sign-in, the day's rows as the tee sheet builds them, and booking, joining
// and cancelling checked by BookingRules and written through BookingLedger.
class MemberDesk
{
public:
    enum class Outcome { Done, Refused, Forbidden, NotFound };

    struct Result
    {
        Outcome outcome = Outcome::Refused;
        // The system's own message when refused; a note for the member when done.
        QString message;
    };

    // A day as the member sees it, or why it cannot be opened.
    struct Day
    {
        QString refusal;
        DayModel model;
        bool cartsShown = false;
    };

    struct Request
    {
        qint32 date = 0;
        int minutes = 0;
        // The group's size after the booking: for a join, those booked plus those joining.
        int players = 0;
        int carts = 0;
        std::array<QString, 3> partners;
        // The group the member saw in the row when the form was shown: its booking's record number
        // (0 = the time was free) and its players.
        int seenBooking = 0;
        int seenPlayers = 0;
    };

    struct Booking
    {
        int recordNumber = 0;
        qint32 date = 0;
        int minutes = 0;
        int players = 0;
        int carts = 0;
        QString names;
        // Within the lead-time window: it can still be cancelled here.
        bool cancellable = false;
    };

    MemberDesk(DataSet& data, const Clock& clock);

    // The member's name as the sheet shows it; empty when the code is not on file.
    QString memberName(int memberCode);
    // The days a member may open, first to last, and today.
    std::vector<qint32> bookableDays();
    qint32 today() const;
    // Empty when the member may open the date, else the sign-in's refusal.
    QString leadTimeRefusal(qint32 date);

    Day day(int memberCode, qint32 date);
    Result book(int memberCode, const Request& request);
    Result cancel(int memberCode, int recordNumber);
    // The member's own active bookings from today on, in date and time order.
    std::vector<Booking> coming(int memberCode);

private:
    // Members on file, the guests entry not among them.
    bool findMember(int memberCode, MemberRecord& member);
    // The day as the member's tee sheet shows it, the day's figures in state.
    Day load(const MemberRecord& member, qint32 date, SheetState& state);

    DataSet& m_data;
    const Clock& m_clock;
};
