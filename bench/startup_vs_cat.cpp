// Start-up against reading the data files once, both timed as whole processes, side by side: the
// runs of open_dataset (built beside this program) and of cat on the same five files alternate, and
// the medians are compared. Neither is started through a shell.
//   startup_vs_cat [folder] [runs]   (without a folder, a maximal data set is generated first)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
// Runs a program with its output thrown away; the time from start to end in milliseconds.
double timedRun(const std::vector<QByteArray>& arguments)
{
    std::vector<char*> argv;
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t child = 0;
    int status = -1;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        ::waitpid(child, &status, 0);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0]);
        std::exit(1);
    }
    return ms;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir generated;
    QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
    if (folder.isEmpty()) {
        folder = generated.path();
        QProcess::execute(
            QCoreApplication::applicationDirPath() + QStringLiteral("/generate_dataset"),
            {folder, "--members", "32767", "--bookings", "32767", "--days", "365", "--restrictions", "2000"});
    }
    const std::vector<QByteArray> open{QFile::encodeName(QCoreApplication::applicationDirPath() + "/open_dataset"),
                                       QFile::encodeName(folder)};
    std::vector<QByteArray> cat{"/bin/cat"};
    for (const char* name : {"tset.txt", "members.txt", "resbook.txt", "carts.txt", "rtimes.txt"})
        cat.push_back(QFile::encodeName(QDir(folder).filePath(QLatin1String(name))));

    // One run of each first, so that both find the files in the page cache.
    timedRun(open);
    timedRun(cat);
    std::vector<double> openTimes, catTimes;
    for (int i = 0; i < runs; ++i) {
        openTimes.push_back(timedRun(open));
        catTimes.push_back(timedRun(cat));
    }
    const double openMs = median(openTimes);
    const double catMs = median(catTimes);
    std::printf("open_dataset %.2f ms, cat %.2f ms (medians of %d alternating runs): %.2fx\n", openMs, catMs, runs,
                openMs / catMs);
    return 0;
}
