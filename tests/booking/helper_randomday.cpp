// One workstation of the random-sort day test. "view": opens the day again and again until a stop
// file appears, each open giving the day's bookings their times. "cancel": opens the day, picks the
// first group of the member and cancels it, until the member has none left; prints the partner name
// of each group whose cancel was acknowledged.
#include "booking/teesheet.h"
#include "store/clock.h"
#include "store/dataset.h"
#include "support/recordingfeedback.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: helper_randomday <folder> <date code> <member> view|cancel\n");
        return 2;
    }
    const qint32 date = args[2].toInt();
    RecordingFeedback feedback;
    DataSet data(args[1]);
    if (!data.open(feedback))
        return 3;
    SystemClock clock;
    TeeSheet sheet(data, clock, feedback);
    const QString stopFile = args[1] + QStringLiteral("/stop");
    if (args[4] == QLatin1String("view")) {
        while (!QFile::exists(stopFile))
            sheet.open(args[3], date);
        return 0;
    }
    for (int attempt = 0; attempt < 2000; ++attempt) {
        sheet.open(args[3], date);
        int own = 0;
        for (int r = 1; r <= sheet.rowCount() && own == 0; ++r)
            own = sheet.row(r).booking.MemberCode == args[3].toInt() ? r : 0;
        if (own == 0)
            return 0;
        const QString tag = sheet.row(own).booking.Player2.trimmed();
        sheet.pickRow(own, TeeSheet::PickBy::Enter);
        feedback.answerNext({Feedback::Answer::Yes});
        // An acknowledged cancel moves the group's players to the month's cancellations.
        const int month = (date % 420) / 32 - 1;
        const qint32 before = data.settings().MonthCancellations[month];
        sheet.cancel();
        if (data.settings().MonthCancellations[month] != before) {
            std::printf("%s\n", qPrintable(tag));
            std::fflush(stdout);
        }
    }
    return 4;
}
