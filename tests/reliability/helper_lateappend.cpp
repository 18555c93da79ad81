// A workstation that adds one record to a shared file while another one holds the file's lock:
// helper_lateappend <program folder> <file name>. Opens the data set, prints "open", and on a line
// read from its input adds the record: one named LATECOMER (members.txt, resbook.txt, rtimes.txt) or
// one more cart of today (carts.txt). The exit code is the file error of the write.
#include "clubfolder.h"

#include "store/dataset.h"
#include "support/recordingfeedback.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    RecordingFeedback feedback;
    DataSet data(args[1]);
    if (!data.open(feedback))
        return 3;
    const QString name = args[2];
    const QString late = QStringLiteral("LATECOMER");
    std::printf("open\n");
    std::fflush(stdout);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 2;
    if (name == QLatin1String(DataSet::MembersFile))
        return data.members().append(ClubFolder::member(777, late));
    if (name == QLatin1String(DataSet::BookingsFile)) {
        BookingRecord booking = ClubFolder::booking(ClubFolder::guests(), ClubFolder::dayCode(9), 700, 2);
        booking.Player1 = late;
        return data.bookings().add(booking);
    }
    if (name == QLatin1String(DataSet::RestrictionsFile))
        return data.restrictions().append(ClubFolder::tournament(ClubFolder::dayCode(12), late, 600, 700, 8, 0));
    if (name == QLatin1String(DataSet::CartsFile))
        return data.carts().addCart(ClubFolder::dayCode(1));
    return 2;
}
