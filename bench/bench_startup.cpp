// Start-up on a maximal data set: open-data-set against reading the same files once with cat.
// The data set is generated into a temporary folder by generate_dataset (built beside this program).
#include "silentfeedback.h"
#include "store/dataset.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {
const QString& maximalDataSet()
{
    static QTemporaryDir dir;
    static const QString folder = [] {
        const QString generator = QCoreApplication::applicationDirPath() + QStringLiteral("/generate_dataset");
        // QProcess::execute waits until generate_dataset has ended, so the files are complete
        // before the path is handed out.
        QProcess::execute(generator, {dir.path(), "--members", "32767", "--bookings", "32767", "--days", "365",
                                      "--restrictions", "2000"});
        return dir.path();
    }();
    return folder;
}

void openDataSet(benchmark::State& state)
{
    const QString folder = maximalDataSet();
    SilentFeedback feedback;
    // Each iteration builds a fresh DataSet and closes all its files again, so every timing
    // includes opening the files; the open result goes to DoNotOptimize so the call is kept.
    for (auto _ : state) {
        DataSet data(folder);
        benchmark::DoNotOptimize(data.open(feedback));
        data.closeAll();
    }
}

void catDataFiles(benchmark::State& state)
{
    const QDir folder(maximalDataSet());
    QStringList files;
    for (const char* name : {"tset.txt", "members.txt", "resbook.txt", "carts.txt", "rtimes.txt"})
        files << folder.filePath(QLatin1String(name));
    // The five paths are joined into one shell command, and std::system starts a shell on every
    // iteration, so each timing includes that shell as well as the reads.
    const QByteArray command = ("cat " + files.join(u' ') + " > /dev/null").toLocal8Bit();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(command.constData()));
}
} // namespace

BENCHMARK(openDataSet)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(catDataFiles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The application object must exist before maximalDataSet asks for applicationDirPath.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
