// The fifth workstation of the concurrency test: while the others book, it purges the old tee times
// (those of more than a week before 1 March 2024) at the given moments after the common start.
// Before each purge after the first it books a few more old tee times, so that every purge has
// something to remove. Prints "purge <ms after start> <records before> <records after> <error>".
//   helper_purger <program folder> <start ms> <moments in ms after the start, comma separated>
#include "clubfolder.h"

#include "members/purgebydate.h"
#include "store/dataset.h"
#include "support/fixedclock.h"
#include "support/recordingfeedback.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: helper_purger <program folder> <start ms> <moments>\n");
        return 2;
    }
    RecordingFeedback feedback;
    DataSet data(args[1]);
    if (!data.open(feedback))
        return 3;
    FixedClock clock(ClubFolder::today());
    const qint64 start = args[2].toLongLong();
    const MemberRecord guests = ClubFolder::guests();
    int purges = 0;
    for (const QString& moment : args[3].split(u',')) {
        while (QDateTime::currentMSecsSinceEpoch() < start + moment.toLongLong())
            QThread::msleep(1);
        if (purges++ > 0) {
            for (int i = 0; i < 20; ++i)
                data.bookings().add(ClubFolder::booking(guests, ClubFolder::dayCode(10, 2), 420 + 15 * i, 2));
        }
        const int before = data.bookings().count();
        const int error = PurgeByDate(data, clock, feedback).purge(PurgeByDate::Kind::TeeTimes);
        std::printf("purge\t%lld\t%d\t%d\t%d\n", QDateTime::currentMSecsSinceEpoch() - start, before,
                    data.bookings().count(), error);
        std::fflush(stdout);
    }
    return 0;
}
