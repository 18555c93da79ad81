/*
 * Produces the tee-time summary report and clears the season's counts. summaryLines turns the
 * settings record's monthly player counts per class, carts and cancellations into fixed-width text
 * lines. StatisticsSummary writes these lines to a ReportOutput, adds the statistics chart and
 * ends the run. ClearStatistics asks for an Ok first, then zeroes every member's rounds in
 * journalled batches, and only after that reloads the monthly counts, zeroes them and saves them.
 */
#include "reports/teetimestatistics.h"

#include "reports/reportformat.h"
#include "reports/reportoutput.h"
#include "reports/statisticschart.h"
#include "store/dataset.h"
#include "store/feedback.h"
#include "store/fileerror.h"

#include <algorithm>
#include <array>

namespace {
constexpr int Months = 12;
// Clearing takes one element more than the report shows.
constexpr int ClearedElements = 13;
// The chart under the summary on paper: half a page.
constexpr double ChartHeight = 30;

const std::array<const char*, Months> MonthNames = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// Each heading is padded to three letters, so "    " plus a heading is 7 characters wide. That
// matches "  " plus a figure of width 5 in monthLine, and "  MONTH" is as wide as "    JAN".
const std::array<const char*, 6> ClassHeadings = {"MEN", "LAD", "JUN", "SEN", "  A", "  B"};

qint64 sumOfYear(const SettingsRecord::MonthCounts& counts)
{
    // The year's sum is kept in 64 bits.
    qint64 sum = 0;
    for (int month = 0; month < Months; ++month)
        sum += counts[month];
    return sum;
}

QString headerLine()
{
    QString line = QStringLiteral("  MONTH");
    for (const char* heading : ClassHeadings)
        line += QStringLiteral("    ") + QLatin1String(heading);
    // The month's total has a heading of its own, ending where its figures end.
    return line + QStringLiteral("  TOTAL");
}

QString monthLine(const SettingsRecord& settings, int month)
{
    QString line = QStringLiteral("    ") + QLatin1String(MonthNames[month]);
    qint64 total = 0;
    for (int memberClass = 0; memberClass < 6; ++memberClass) {
        const qint32 count = (*settings.classPlayers(memberClass))[month];
        total += count;
        line += QStringLiteral("  ") + ReportFormat::blankForZero(count, 5);
    }
    return line + QStringLiteral("  ") + ReportFormat::blankForZero(total, 5);
}

// The columns line up with the month lines: " PLAYERS" is 8 characters, and the first 6-wide sum
// ends at column 14, as 7 plus 7 does in monthLine. Both kinds of line end at column 56.
QString totalsLine(const SettingsRecord& settings)
{
    QString line = QStringLiteral(" PLAYERS");
    qint64 grandTotal = 0;
    for (int memberClass = 0; memberClass < 6; ++memberClass) {
        const qint64 sum = sumOfYear(*settings.classPlayers(memberClass));
        grandTotal += sum;
        line += ReportFormat::blankForZero(sum, 6) + u' ';
    }
    return line + ReportFormat::blankForZero(grandTotal, 6);
}
} // namespace

TeeTimeStatistics::TeeTimeStatistics(DataSet& data, Feedback& feedback)
    : m_data(data)
    , m_feedback(feedback)
{
}

QStringList TeeTimeStatistics::summaryLines(const SettingsRecord& settings)
{
    // There are 20 lines: the heading, a blank, 12 months, a blank, the totals, two blanks, carts
    // and cancellations.
    QStringList lines{headerLine(), QString()};
    for (int month = 0; month < Months; ++month)
        lines << monthLine(settings, month);
    lines << QString() << totalsLine(settings) << QString() << QString();
    lines << QStringLiteral(" TOTAL CARTS BOOKED  ") + ReportFormat::blankForZero(sumOfYear(settings.MonthCarts), 5);
    lines << QStringLiteral(" TOTAL CANCELLATIONS ") +
                 ReportFormat::blankForZero(sumOfYear(settings.MonthCancellations), 5);
    return lines;
}

void TeeTimeStatistics::StatisticsSummary(ReportOutput& output)
{
    if (output.printing())
        output.pageSetUp();
    else
        output.showDisplay(QStringLiteral("Tee-Time Summary "));
    const QStringList lines = summaryLines(m_data.settings());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        output.WriteReportLine(lines.at(i));
        // The two closing totals stay together on their page.
        if (i < lines.size() - 2)
            output.pageCheck();
    }
    // On paper the chart stands a line below the figures; on the screen, beside them.
    if (output.printing())
        output.WriteReportLine(QString());
    // The init-capture copies the settings, so the chart paints the figures as they were when the
    // picture was handed over.
    output.picture(ChartHeight, [settings = m_data.settings()](QPainter& painter, const QRectF& area) {
        StatisticsChart::paint(settings, painter, area);
    });
    output.printEnd();
}

void TeeTimeStatistics::ClearStatistics()
{
    const Feedback::Answer answer =
        m_feedback.cautiousQuestion(QStringLiteral("This Resets all Monthly Totals and Member Rounds to Zero!"),
                                    QStringLiteral("Attention"), Feedback::Buttons::OkCancel, Feedback::Icon::Critical);
    // If clearing the rounds fails, the monthly counts are left as they are.
    if (answer != Feedback::Answer::Ok || !clearRounds())
        return;
    // Another screen of this workstation may have changed the file since it was read.
    m_data.reloadSettings();
    SettingsRecord& settings = m_data.settings();
    for (SettingsRecord::MonthCounts* counts :
         {&settings.MenPlayers, &settings.LadiesPlayers, &settings.JuniorPlayers, &settings.SeniorPlayers,
          &settings.ClassAPlayers, &settings.ClassBPlayers, &settings.MonthCarts, &settings.MonthCancellations}) {
        std::fill(counts->begin(), counts->begin() + ClearedElements, 0);
    }
    if (const int error = m_data.saveSettings())
        m_feedback.attention(FileError::describe(error));
}

bool TeeTimeStatistics::clearRounds()
{
    // Written in changes of a few hundred members: one journal flush each rather than one per member.
    constexpr int MembersPerChange = 500;
    MemberStore& members = m_data.members();
    const int count = members.count();
    // Every slot, removed members' too.
    for (int first = 1; first <= count; first += MembersPerChange) {
        WriteAheadJournal::Transaction change(m_data.journal());
        int error = FileError::None;
        // A batch stops at its first error, and later members are not touched.
        for (int number = first; number <= std::min(count, first + MembersPerChange - 1) && !error; ++number) {
            MemberRecord member;
            // A failed read becomes DeviceIo, so that it can be described like a write error.
            error = members.read(number, member) ? FileError::None : FileError::DeviceIo;
            if (!error) {
                member.Rounds = 0;
                error = members.write(number, member);
            }
        }
        if (!error)
            error = change.commit();
        // Batches committed before the error stay cleared. The false result stops ClearStatistics
        // before it touches the monthly counts.
        if (error) {
            m_feedback.attention(FileError::describe(error));
            return false;
        }
    }
    return true;
}
