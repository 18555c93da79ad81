// Peak memory of start-up: bench_startupmemory <folder> opens the data set of the folder and prints
// the process's peak resident size in KiB. Run it on an empty folder and on a maximal data set.
#include "silentfeedback.h"
#include "store/dataset.h"

#include <QCoreApplication>

#include <cstdio>
#include <sys/resource.h>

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
