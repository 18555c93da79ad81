/*
 * Prints one day of the tee sheet as paper lines: each booked time with its group and card,
 * tournament periods, free times with write-in boxes, then totals and the day's cancellations.
 * printDay and paperReport wrap a fresh DaySheet in a PaperReport callback that ReportCommands
 * runs later. print(output, state) loads the day through DayLoader from a copy of the sheet state
 * and hands it to print(output, day, count). That overload walks the rows through printRow, which
 * adds each booked group's players and carts to m_printedPlayers and m_printedCarts for the
 * closing totals line.
 */
#include "booking/daysheet.h"

#include "booking/dayloader.h"
#include "booking/sheetstate.h"
#include "reports/lineprinter.h"
#include "reports/reportcommands.h"
#include "reports/reportoutput.h"
#include "store/conversions.h"
#include "store/dataset.h"

#include <QLocale>

namespace {
QString trimmed(const QString& text)
{
    return text.trimmed();
}

// A name or card field in the full width it has in the record.
QString stored(const QString& text, int width)
{
    // The third argument truncates, so the result is always exactly width characters: "Smith" at
    // 15 gains ten spaces, and a longer name is cut at 15.
    return text.leftJustified(width, u' ', true);
}

// Fields start at index first: 1 gives players 2 to 4 (three 15-character fields joined by spaces,
// 47 characters), 0 gives all four.
QString players(const BookingRecord& booking, int first)
{
    const std::array<const QString*, 4> names{&booking.Player1, &booking.Player2, &booking.Player3, &booking.Player4};
    QStringList fields;
    for (int i = first; i < 4; ++i)
        fields << stored(*names[i], 15);
    return fields.join(u' ');
}
// A booked time's line up to the name.
QString bookedStart(const BookingRecord& booking, bool guestBooking)
{
    // Under the guest entry Player1 already holds the guest's own name, so no first name is added.
    const QString name =
        guestBooking ? trimmed(booking.Player1) : trimmed(booking.Player1) + u' ' + trimmed(booking.FirstName);
    // A zero player count prints nothing and zero carts print one space.
    return QStringLiteral("    ") + Conversions::minutesToTime(booking.TeeTime) + QStringLiteral("    ") +
           (booking.Players == 0 ? QString() : QString::number(booking.Players)) + QStringLiteral("  ") +
           (booking.Carts == 0 ? QStringLiteral(" ") : QString::number(booking.Carts)) + u' ' + name;
}

QString cardPart(const BookingRecord& booking)
{
    // The card part is printed only when the trimmed GuestCard1 has at least four characters;
    // otherwise it is a single space.
    return trimmed(booking.GuestCard1).size() >= 4 ? QStringLiteral(" CREDIT CARD: ") + stored(booking.GuestCard1, 20)
                                                   : QStringLiteral(" ");
}
} // namespace

DaySheet::DaySheet(DataSet& data, const Clock& clock)
    : m_data(data)
    , m_clock(clock)
{
}

void DaySheet::printDay(DataSet& data, const Clock& clock, Feedback& feedback, const SheetState& state,
                        LinePrinter* printer)
{
    ReportCommands::runReport(ReportTarget::Print, printer, paperReport(data, clock, feedback, state));
}

PaperReport DaySheet::paperReport(DataSet& data, const Clock& clock, Feedback& feedback, const SheetState& state)
{
    // state is captured by copy, while data and clock are captured by reference, so both must
    // outlive the report's run.
    return {[&data, &clock, state](ReportOutput& output) { DaySheet(data, clock).print(output, state); },
            PaperReport::fileNameOf(QStringLiteral("day-sheet"), Conversions::dateOf(state.SheetDate)), &feedback};
}

QStringList DaySheet::headingLines(const QString& clubName, qint32 date)
{
    // A fixed English (US) locale keeps day and month names in English whatever the system locale
    // is.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return {QStringLiteral("    ") + clubName.trimmed(),
            QStringLiteral("    TEE TIME RESERVATIONS FOR ") +
                english.toString(Conversions::dateOf(date), QStringLiteral("dddd, MMM dd, yyyy"))};
}

QStringList DaySheet::bookedLines(const BookingRecord& booking, bool guestBooking)
{
    // The first line runs up to the card part; the partners follow on a second line starting at
    // column 18.
    return {bookedStart(booking, guestBooking) + u' ' + cardPart(booking), QString(18, u' ') + players(booking, 1)};
}

QStringList DaySheet::bookedLinesCardApart(const BookingRecord& booking, bool guestBooking)
{
    return {bookedStart(booking, guestBooking), QString(17, u' ') + cardPart(booking),
            QString(18, u' ') + players(booking, 1)};
}

QString DaySheet::tournamentLine(int minutes, const RestrictionRecord& tournament, int k)
{
    const int carts = tournament.Carts[k];
    // A cart count below 10 gets one extra space, so event names line up for one- and two-digit
    // counts.
    return QStringLiteral("    ") + Conversions::minutesToTime(minutes) + QStringLiteral("   ") +
           QString::number(tournament.Players[k]) + QStringLiteral("  ") + QString::number(carts) +
           (carts < 10 ? QStringLiteral(" ") : QString()) + stored(tournament.EventName[k], 24);
}

QString DaySheet::freeTimeText(int minutes)
{
    return QStringLiteral("    ") + Conversions::minutesToTime(minutes);
}

QString DaySheet::totalsLine(int players, int carts)
{
    return QStringLiteral("    TOTAL PLAYERS: ") + QString::number(players) + QStringLiteral(" TOTAL CARTS: ") +
           QString::number(carts);
}

QString DaySheet::cancellationsLine(int count)
{
    return QStringLiteral("    CANCELLATIONS  ") + QString::number(count);
}

QStringList DaySheet::cancelledLines(const BookingRecord& booking)
{
    // The second line lists all four players from column 13, not only the partners.
    return {QStringLiteral("    ") + Conversions::minutesToTime(booking.TeeTime) + u' ' +
                QString::number(booking.Players) + QStringLiteral("PLAYERS ") + QString::number(booking.Carts) +
                QStringLiteral(" CARTS ") + QStringLiteral(" CREDIT CARD: ") + stored(booking.GuestCard1, 20),
            QString(13, u' ') + players(booking, 0)};
}

void DaySheet::print(ReportOutput& output, const SheetState& state)
{
    // A copy: printing leaves the open sheet's figures alone.
    SheetState printed = state;
    MemberRecord member;
    // A member code not on file prints the day with member class 0.
    const int memberClass = m_data.members().findByCode(state.CurrentMemberCode, &member) > 0 ? member.MemberClass : 0;
    const DayModel day = DayLoader(m_data, m_clock).load(printed, memberClass, state.CurrentMemberCode);
    print(output, day, printed.DayCancellations);
}

void DaySheet::print(ReportOutput& output, const DayModel& day, int dayCancellations)
{
    // Printer errors of these four kinds are passed over so one bad field does not stop the whole
    // sheet.
    output.ignoreErrors(
        {PrinterError::InvalidArgument, PrinterError::Overflow, PrinterError::Subscript, PrinterError::DivisionByZero});
    // Totals are reset on each call, so a DaySheet that prints twice does not add up both runs.
    m_printedPlayers = 0;
    m_printedCarts = 0;

    output.pageSetUp();
    const QStringList heading = headingLines(m_data.settings().ClubName, day.date);
    output.setBold(true);
    output.WriteReportLine(heading.at(0));
    output.pageCheck();
    output.WriteReportLine(heading.at(1));
    output.setBold(false);
    output.pageCheck();
    for (int i = 0; i < 2; ++i) {
        output.WriteReportLine(QString());
        output.pageCheck();
    }

    for (const DayRow& row : day.rows) {
        // When output is stopped, the sheet ends here without the totals, the cancellations or
        // printEnd.
        if (output.stopped())
            return;
        printRow(output, day, row);
    }

    output.WriteReportLine(QString());
    // The tournament's carts are added to the booked carts; the players total counts only booked
    // groups.
    output.WriteReportLine(totalsLine(m_printedPlayers, m_printedCarts + day.TournamentCarts));
    output.WriteReportLine(QString());
    // The count comes from the caller and can exceed the listed cancellations when the loader only
    // counted them.
    output.WriteReportLine(cancellationsLine(dayCancellations));
    for (const BookingRecord& cancelled : day.cancellations) {
        for (const QString& line : cancelledLines(cancelled)) {
            output.WriteReportLine(line);
            output.pageCheck();
        }
    }
    output.printEnd();
}

void DaySheet::printRow(ReportOutput& output, const DayModel& day, const DayRow& row)
{
    if (row.isBooked()) {
        QStringList lines = bookedLines(row.booking, row.guestBooking);
        // A line is never cut at the paper's edge: the card part goes under the names instead.
        if (!output.fitsAcross(lines.first()))
            lines = bookedLinesCardApart(row.booking, row.guestBooking);
        for (const QString& line : lines) {
            output.WriteReportLine(line);
            output.pageCheck();
        }
        // Only booked rows reach these totals; tournament and free rows add nothing.
        m_printedPlayers += row.booking.Players;
        m_printedCarts += row.booking.Carts;
        return;
    }
    const int k = row.tournamentEntry;
    // A free row inside a tournament entry prints the event line only when its trimmed name sorts
    // at or after "1"; otherwise it falls through to an ordinary free time.
    if (day.hasTournament && k >= 0 && day.tournament.EventName[k].trimmed() >= QLatin1String("1")) {
        output.WriteReportLine(tournamentLine(row.minutes, day.tournament, k));
        output.pageCheck();
        output.WriteReportLine(QString());
        output.pageCheck();
        return;
    }
    printFreeTime(output, row.minutes);
}

void DaySheet::printFreeTime(ReportOutput& output, int minutes)
{
    // Boxes that would reach below the printable area are drawn on the next page.
    output.keepOnPage(std::max(1.0, output.lineHeight()));
    output.printText(freeTimeText(minutes));
    // Boxes are placed from the pen's position after the time text, so their twip offsets count
    // from the end of the time.
    const double x = output.horizontalPosition();
    const double top = output.position();
    for (const auto& [left, right] : Boxes)
        output.drawBox(x + left, top, x + right, top + 1);
    output.pageCheck();
    // The line written after the boxes, and the extra unit added to the position, leave the next
    // row below the boxes instead of over them.
    output.WriteReportLine(QStringLiteral(" "));
    output.setPosition(output.position() + 1);
}
