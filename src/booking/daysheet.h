#pragma once

#include "booking/daymodel.h"
#include "reports/paperreport.h"

#include <QString>
#include <QStringList>

#include <array>
#include <utility>

class Clock;
class DataSet;
class Feedback;
class LinePrinter;
class ReportOutput;
struct SheetState;

// The printed day sheet: the day's tee times as the sheet lists them, with write-in boxes on every
// free time, the day's totals and its cancelled bookings. Only the printer takes it.
class DaySheet
{
public:
    // The write-in boxes of a free time (players, carts, four names), in twips from the end of the
    // time, each one page unit high.
    static constexpr std::array<std::pair<int, int>, 6> Boxes{
        {{0, 400}, {500, 800}, {900, 2900}, {3000, 5000}, {5100, 7100}, {7200, 9200}}};

    DaySheet(DataSet& data, const Clock& clock);

    // "[P]rint" of the tee sheet: the day of the sheet's date for its current member, on the
    // default printer or on the one given. The sheet's own state and grid stay as they are.
    static void printDay(DataSet& data, const Clock& clock, Feedback& feedback, const SheetState& state,
                         LinePrinter* printer = nullptr);
    // The same day sheet for the print preview and a PDF file, named after the sheet's date.
    static PaperReport paperReport(DataSet& data, const Clock& clock, Feedback& feedback, const SheetState& state);

    // Builds the day afresh, as the sheet does, and prints it.
    void print(ReportOutput& output, const SheetState& state);
    // Prints a day that is built already.
    void print(ReportOutput& output, const DayModel& day, int dayCancellations);

    static QStringList headingLines(const QString& clubName, qint32 date);
    // The two lines of a booked time.
    static QStringList bookedLines(const BookingRecord& booking, bool guestBooking);
    // The same lines with the card part on a line of its own under the names, for paper too narrow
    // for the first line.
    static QStringList bookedLinesCardApart(const BookingRecord& booking, bool guestBooking);
    // A free time inside a tournament entry k.
    static QString tournamentLine(int minutes, const RestrictionRecord& tournament, int k);
    // The start of a free time's line; its boxes follow on the same line.
    static QString freeTimeText(int minutes);
    static QString totalsLine(int players, int carts);
    static QString cancellationsLine(int count);
    // The two lines of a cancelled booking.
    static QStringList cancelledLines(const BookingRecord& booking);

private:
    void printRow(ReportOutput& output, const DayModel& day, const DayRow& row);
    void printFreeTime(ReportOutput& output, int minutes);

    DataSet& m_data;
    const Clock& m_clock;
    int m_printedPlayers = 0;
    int m_printedCarts = 0;
};
