// Peak memory of start-up: bench_startupmemory <folder> opens the data set of the folder and prints
// the process's peak resident size in KiB. Run it on an empty folder and on a maximal data set.
#include "store/dataset.h"
#include "store/feedback.h"

#include <QCoreApplication>

#include <cstdio>
#include <sys/resource.h>

namespace {
class SilentFeedback : public Feedback
{
public:
    void message(const QString&, const QString&, Icon) override {}
    Answer question(const QString&, const QString&, Buttons, Icon) override { return Answer::No; }
    void pointerNote(const QString&) override {}
    void beep() override {}
};
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    SilentFeedback feedback;
    DataSet data(QString::fromLocal8Bit(argv[1]));
    data.open(feedback);
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    return 0;
}
