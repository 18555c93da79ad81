// The tee sheet on two data sets that differ only in resbook.txt: 1000 and 32767 bookings over the
// same 365 days, with the same members and rtimes.txt. Measures loading the busiest day and saving
// one booking on it, and counts the booking records each reads from resbook.txt: both must read
// only the day's own records, so the counts are the same on both sets and loading the day on the
// large set takes little longer than on the small one.
//
// The sets come from generate_dataset (built beside this program): its bookings fill 364 days; the
// 365th, the busiest, gets the same 96 records in both sets (95 groups and one cancelled booking at
// 06:00, the time the save books).
#include "booking/teesheet.h"
#include "silentfeedback.h"
#include "store/clock.h"
#include "store/conversions.h"
#include "store/dataset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>

#include <dlfcn.h>
#include <unistd.h>

namespace {
// Bytes read from the open resbook.txt of the set being measured, counted at the system call.
std::atomic<qint64> g_bookingBytes{0};
std::atomic<int> g_bookingsFd{-1};
} // namespace

// Every record read of the store goes through pread; this program's own definition counts the ones
// of resbook.txt and hands every call on to the C library.
extern "C" ssize_t pread(int fd, void* buffer, size_t size, off_t offset)
{
    using Pread = ssize_t (*)(int, void*, size_t, off_t);
    static const auto system = reinterpret_cast<Pread>(dlsym(RTLD_NEXT, "pread"));
    const ssize_t got = system(fd, buffer, size, offset);
    if (got > 0 && fd == g_bookingsFd.load())
        g_bookingBytes += got;
    return got;
}

namespace {
constexpr int MembersInSet = 2000;
constexpr int DayRecords = 96;
constexpr int Restrictions = 2000;
constexpr int Member = 1;

// The descriptor through which this process reads a file of the given path.
int descriptorOf(const QString& path)
{
    const QString wanted = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& entry : fds.entryList(QDir::Files | QDir::System)) {
        if (QFileInfo(fds.filePath(entry)).symLinkTarget() == wanted)
            return entry.toInt();
    }
    return -1;
}

qint64 bookingRecordsRead()
{
    return g_bookingBytes.load() / BookingRecord::Length;
}

class BenchSet
{
public:
    explicit BenchSet(int bookings)
        : m_bookings(bookings)
    {
        const QString generator = QCoreApplication::applicationDirPath() + QStringLiteral("/generate_dataset");
        QProcess::execute(generator, {m_dir.path(), "--members", QString::number(MembersInSet), "--bookings",
                                      QString::number(bookings - DayRecords), "--days", "364", "--restrictions",
                                      QString::number(Restrictions)});
        addBusiestDay();
        m_data = std::make_unique<DataSet>(m_dir.path());
        m_data->open(m_feedback);
        m_sheet = std::make_unique<TeeSheet>(*m_data, m_clock, m_feedback);
        m_sheet->open(QString::number(Member), m_busiestDay);
        g_bookingsFd = descriptorOf(resbookPath());
    }

    TeeSheet& sheet() { return *m_sheet; }
    DataSet& data() { return *m_data; }
    qint32 busiestDay() const { return m_busiestDay; }
    int bookings() const { return m_bookings; }
    QString resbookPath() const { return QDir(m_dir.path()).filePath(DataSet::BookingsFile); }

private:
    // The day after the generated ones, with the same records in every set: a group at every time
    // but the first, and a cancelled booking at the first.
    void addBusiestDay()
    {
        QFile resbook(resbookPath());
        resbook.open(QIODevice::ReadWrite);
        resbook.seek(resbook.size() - BookingRecord::Length);
        const BookingRecord last = BookingRecord::decode(resbook.read(BookingRecord::Length));
        m_busiestDay = Conversions::codeOf(Conversions::dateOf(last.DateCode).addDays(1));

        std::vector<int> times;
        {
            DataSet data(m_dir.path());
            data.open(m_feedback);
            TeeSheet sheet(data, m_clock, m_feedback);
            sheet.open(QString::number(Member), m_busiestDay);
            for (int r = 1; r <= sheet.rowCount(); ++r)
                times.push_back(sheet.row(r).minutes);
        }
        resbook.seek(resbook.size());
        for (int i = 0; i < DayRecords; ++i) {
            BookingRecord b = BookingRecord::blank();
            const bool cancelled = i == DayRecords - 1;
            b.MemberCode = qint16(1 + i);
            b.DateCode = m_busiestDay;
            b.TeeTime = qint16(times[cancelled ? 0 : i + 1]);
            b.Players = 4;
            b.Carts = 1;
            b.Player1 = QStringLiteral("PLAYER%1").arg(i);
            b.Status = cancelled ? QStringLiteral("C") : QString();
            resbook.write(b.encode());
        }
    }

    QTemporaryDir m_dir;
    int m_bookings;
    qint32 m_busiestDay = 0;
    SystemClock m_clock;
    SilentFeedback m_feedback;
    std::unique_ptr<DataSet> m_data;
    std::unique_ptr<TeeSheet> m_sheet;
};

BenchSet& benchSet(int bookings)
{
    static std::map<int, std::unique_ptr<BenchSet>> sets;
    std::unique_ptr<BenchSet>& set = sets[bookings];
    if (!set)
        set = std::make_unique<BenchSet>(bookings);
    g_bookingsFd = descriptorOf(set->resbookPath());
    return *set;
}

void reportRecords(benchmark::State& state, qint64 records, qint64 operations, const BenchSet& set)
{
    state.counters["records_read"] = double(records) / double(std::max<qint64>(1, operations));
    state.counters["file_records"] = set.bookings();
}

void loadBusiestDay(benchmark::State& state)
{
    BenchSet& set = benchSet(int(state.range(0)));
    TeeSheet& sheet = set.sheet();
    const qint64 before = bookingRecordsRead();
    for (auto _ : state) {
        sheet.loadDay();
        benchmark::DoNotOptimize(sheet.rowCount());
    }
    reportRecords(state, bookingRecordsRead() - before, state.iterations(), set);
}

void saveBooking(benchmark::State& state)
{
    BenchSet& set = benchSet(int(state.range(0)));
    TeeSheet& sheet = set.sheet();
    // A full file refuses every save: the save runs on the set less its last record (the
    // busiest day's cancelled booking), and each saved booking is taken off again between rounds.
    const qint64 base = qint64(set.bookings() - 1) * BookingRecord::Length;
    qint64 records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ::truncate(QFile::encodeName(set.resbookPath()).constData(), base);
        set.data().bookings().refresh();
        sheet.open(QString::number(Member), set.busiestDay());
        sheet.pickRow(1, TeeSheet::PickBy::Click);
        sheet.entries().Text1[1] = QStringLiteral("4");
        const qint64 before = bookingRecordsRead();
        state.ResumeTiming();
        const bool saved = sheet.saventry();
        state.PauseTiming();
        records += bookingRecordsRead() - before;
        if (!saved)
            state.SkipWithError("the booking was not saved");
        state.ResumeTiming();
    }
    reportRecords(state, records, state.iterations(), set);
}

// Prints the results and, at the end, how the large set compares with the small one.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            m_runs[run.run_name.function_name + '/' + run.run_name.args] = {run.GetAdjustedRealTime(),
                                                                            run.counters.at("records_read").value};
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char* name : {"loadBusiestDay", "saveBooking"}) {
            const auto small = m_runs.find(std::string(name) + "/1000");
            const auto large = m_runs.find(std::string(name) + "/32767");
            if (small == m_runs.end() || large == m_runs.end())
                continue;
            std::printf("%s: records read %.0f (1000 bookings) and %.0f (32767 bookings); time ratio large/small "
                        "%.2f\n",
                        name, small->second.records, large->second.records, large->second.time / small->second.time);
        }
    }

private:
    struct Result
    {
        double time = 0;
        double records = 0;
    };
    std::map<std::string, Result> m_runs;
};
} // namespace

BENCHMARK(loadBusiestDay)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(saveBooking)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond)->Iterations(300);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
