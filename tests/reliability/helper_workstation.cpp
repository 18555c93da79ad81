// One workstation of the concurrency tests. It opens its own program folder (whose tset.txt names the
// shared data folder), signs in a member and, for a bounded number of rounds, does at the tee sheet
// what members do: books a free time, joins another member's twosome, changes the carts of or cancels
// one of its member's groups, on a few shared dates. Every step goes through the tee sheet's own
// commands, as the screen's buttons do. A "Time Reserved!" answer is retried on another free time.
// Each booking it makes carries a tag of its own as the second player's name ("W3B17": workstation 3,
// booking 17), and each join a tag as the fourth player's ("W3J5"), so that the test can follow them.
// Prints one line per step that was saved:
//   new <tag> <date> <minutes> <players> <carts> <member>   join <target tag> <join tag> <member>
//   change <tag> <carts>   cancel <tag>
// and at the end "done <steps tried> <saved> <time reserved answers> <other refusals>".
//   helper_workstation <program folder> <workstation> <member code> <rounds> <seed> <start ms>
//                      <date codes, comma separated>
#include "booking/teesheet.h"
#include "store/dataset.h"
#include "support/fixedclock.h"
#include "support/recordingfeedback.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>

namespace {
// However the rounds go, a workstation stops after this long.
constexpr qint64 TimeLimitMs = 120000;
constexpr int Retries = 5;

struct Tally
{
    int tried = 0;
    int saved = 0;
    int reserved = 0;
    int refused = 0;
};

class Workstation
{
public:
    Workstation(DataSet& data, const Clock& clock, int number, const QString& member, quint32 seed)
        : m_data(data)
        , m_sheet(data, clock, m_feedback)
        , m_number(number)
        , m_member(member)
        , m_random(seed)
    {
    }

    void round(const QList<qint32>& dates)
    {
        const qint32 date = dates[int(m_random.bounded(dates.size()))];
        const int choice = int(m_random.bounded(100));
        ++m_tally.tried;
        if (choice < 45)
            book(date);
        else if (choice < 65)
            join(date);
        else if (choice < 80)
            changeCarts(date);
        else
            cancel(date);
    }

    const Tally& tally() const { return m_tally; }

private:
    void open(qint32 date)
    {
        m_feedback.clear();
        m_sheet.open(m_member, date);
    }

    // The rows that fit a step; an empty list when none does.
    template <typename Fits> QList<int> rowsWhere(Fits fits) const
    {
        QList<int> rows;
        for (int r = 1; r <= m_sheet.rowCount(); ++r) {
            if (fits(m_sheet.row(r)))
                rows << r;
        }
        return rows;
    }

    bool mine(const DayRow& row) const { return row.isBooked() && row.booking.MemberCode == m_member.toInt(); }

    // Most members want the first free morning time, so the workstations often meet there.
    int pickFree() const
    {
        const QList<int> free = rowsWhere([](const DayRow& row) { return !row.isBooked(); });
        if (free.isEmpty())
            return 0;
        return m_random.bounded(2) ? free.first() : free[int(m_random.bounded(free.size()))];
    }

    void book(qint32 date)
    {
        open(date);
        const QString tag = QStringLiteral("W%1B%2").arg(m_number).arg(++m_bookings);
        for (int attempt = 0; attempt < Retries; ++attempt) {
            const int row = pickFree();
            if (row == 0)
                return;
            const int players = 2 + int(m_random.bounded(3));
            const int carts = int(m_random.bounded(3));
            const int minutes = m_sheet.row(row).minutes;
            m_sheet.pickRow(row, TeeSheet::PickBy::Enter);
            m_sheet.entries().players = QString::number(players);
            m_sheet.entries().carts = QString::number(carts);
            m_sheet.entries().partners[0] = tag;
            m_feedback.clear();
            if (m_sheet.saveEntry()) {
                ++m_tally.saved;
                std::printf("new\t%s\t%d\t%d\t%d\t%d\t%s\n", qPrintable(tag), date, minutes, players, carts,
                            qPrintable(m_member));
                return;
            }
            if (m_feedback.messageTexts() != QStringList{QStringLiteral("Time Reserved!")}) {
                ++m_tally.refused;
                return;
            }
            // The sheet has been loaded again with the time now taken; another one is tried.
            ++m_tally.reserved;
        }
    }

    void join(qint32 date)
    {
        open(date);
        const QList<int> twosomes =
            rowsWhere([this](const DayRow& row) { return row.isBooked() && row.booking.Players == 2 && !mine(row); });
        if (twosomes.isEmpty())
            return;
        const int row = twosomes[int(m_random.bounded(twosomes.size()))];
        const QString target = m_sheet.row(row).booking.Player2.trimmed();
        const QString tag = QStringLiteral("W%1J%2").arg(m_number).arg(++m_joins);
        m_sheet.pickRow(row, TeeSheet::PickBy::Click);
        m_sheet.entries().players = QStringLiteral("4");
        m_sheet.entries().carts = QString();
        m_sheet.entries().partners[2] = tag;
        step(m_sheet.saveEntry(), QStringLiteral("join\t%1\t%2\t%3").arg(target, tag, m_member));
    }

    void changeCarts(qint32 date)
    {
        open(date);
        const QList<int> own = rowsWhere([this](const DayRow& row) { return mine(row); });
        if (own.isEmpty())
            return;
        const int row = own[int(m_random.bounded(own.size()))];
        const QString tag = m_sheet.row(row).booking.Player2.trimmed();
        const int carts = int(m_random.bounded(3));
        // Enter puts the group's players into the box; only the carts change.
        m_sheet.pickRow(row, TeeSheet::PickBy::Enter);
        m_sheet.entries().carts = QString::number(carts);
        step(m_sheet.saveEntry(), QStringLiteral("change\t%1\t%2").arg(tag).arg(carts));
    }

    void cancel(qint32 date)
    {
        open(date);
        const QList<int> own = rowsWhere([this](const DayRow& row) { return mine(row); });
        if (own.isEmpty())
            return;
        const int row = own[int(m_random.bounded(own.size()))];
        const QString tag = m_sheet.row(row).booking.Player2.trimmed();
        m_sheet.pickRow(row, TeeSheet::PickBy::Enter);
        // A cancel that lands moves the group's players to this workstation's cancellation counter.
        const qint32 before = m_data.settings().MonthCancellations[2];
        m_feedback.answerNext({Feedback::Answer::Yes});
        m_sheet.cancel();
        step(m_data.settings().MonthCancellations[2] != before, QStringLiteral("cancel\t%1").arg(tag));
    }

    void step(bool saved, const QString& line)
    {
        if (saved) {
            ++m_tally.saved;
            std::printf("%s\n", qPrintable(line));
        } else {
            ++m_tally.refused;
        }
    }

    DataSet& m_data;
    RecordingFeedback m_feedback;
    TeeSheet m_sheet;
    int m_number;
    QString m_member;
    mutable QRandomGenerator m_random;
    int m_bookings = 0;
    int m_joins = 0;
    Tally m_tally;
};
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 8) {
        std::fprintf(stderr, "usage: helper_workstation <program folder> <workstation> <member> <rounds> <seed> "
                             "<start ms> <dates>\n");
        return 2;
    }
    const int rounds = args[4].toInt();
    QList<qint32> dates;
    for (const QString& date : args[7].split(u','))
        dates << date.toInt();

    RecordingFeedback feedback;
    DataSet data(args[1]);
    if (!data.open(feedback))
        return 3;
    FixedClock clock(QDate(2024, 3, 1));
    Workstation workstation(data, clock, args[2].toInt(), args[3], args[5].toUInt());

    // All workstations begin at the same moment.
    const qint64 start = args[6].toLongLong();
    while (QDateTime::currentMSecsSinceEpoch() < start)
        QThread::msleep(1);
    QElapsedTimer timer;
    timer.start();
    for (int r = 0; r < rounds && timer.elapsed() < TimeLimitMs; ++r) {
        workstation.round(dates);
        std::fflush(stdout);
    }
    const Tally& tally = workstation.tally();
    std::printf("done\t%d\t%d\t%d\t%d\t%lld\n", tally.tried, tally.saved, tally.reserved, tally.refused,
                QDateTime::currentMSecsSinceEpoch());
    return 0;
}
