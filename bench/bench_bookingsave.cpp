// What the write-ahead journal costs a booking save: a booking made and cancelled through the booking
// ledger on a maximal data set, with the journal and with records written in place (the journal shut).
// Each iteration is two saves (the booking, then its cancellation); the journal adds one flush to each.
#include "booking/bookingledger.h"
#include "silentfeedback.h"
#include "store/conversions.h"
#include "store/dataset.h"

#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
// Room for the appends of every run below the 32767 records a file may hold.
constexpr int Bookings = 32000;
constexpr int Saves = 100;

const QString& maximalDataSet()
{
    static QTemporaryDir dir;
    static const QString folder = [] {
        const QString generator = QCoreApplication::applicationDirPath() + QStringLiteral("/generate_dataset");
        QProcess::execute(generator, {dir.path(), "--members", "32767", "--bookings", QString::number(Bookings),
                                      "--days", "365", "--restrictions", "2000"});
        return dir.path();
    }();
    return folder;
}

void bookAndCancel(benchmark::State& state)
{
    const bool journalled = state.range(0) != 0;
    SilentFeedback feedback;
    DataSet data(maximalDataSet());
    if (!data.open(feedback)) {
        state.SkipWithError("the data set did not open");
        return;
    }
    if (!journalled)
        data.journal().close();
    BookingLedger ledger(data);
    MemberRecord member;
    data.members().read(2, member);
    BookingRecord booking = BookingRecord::blank();
    booking.MemberCode = member.MemberCode;
    booking.MemberClass = member.MemberClass;
    booking.FirstName = member.FirstName;
    booking.Player1 = member.LastName;
    booking.Players = 2;
    // A day after the generated ones: every time of it is free.
    booking.DateCode = Conversions::codeOf(QDate::currentDate().addYears(2));
    int minutes = 360;
    for (auto _ : state) {
        booking.TeeTime = qint16(minutes);
        const LedgerResult added = ledger.add(booking);
        if (!added.done() || !ledger.cancel(added.recordNumber, added.booking).done()) {
            state.SkipWithError("a save failed");
            return;
        }
        minutes += 8;
    }
}
} // namespace

BENCHMARK(bookAndCancel)->ArgName("journal")->Arg(0)->Arg(1)->Iterations(Saves)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
