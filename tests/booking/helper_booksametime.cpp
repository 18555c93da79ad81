// One workstation of the same-time booking test: opens the data set in a folder and, for each time
// given, loads the day, picks the time's free row and saves it at the agreed moment. Prints one line
// per time: "saved" or "reserved".
#include "booking/teesheet.h"
#include "store/clock.h"
#include "store/dataset.h"
#include "support/recordingfeedback.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>
#include <QThread>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: helper_booksametime <folder> <date code> <member> <HH:MM,...> <start ms>\n");
        return 2;
    }
    const qint32 date = args[2].toInt();
    const QStringList times = args[4].split(u',');
    const qint64 start = args[5].toLongLong();
    constexpr qint64 RoundMs = 60;

    RecordingFeedback feedback;
    DataSet data(args[1]);
    if (!data.open(feedback))
        return 3;
    SystemClock clock;
    TeeSheet sheet(data, clock, feedback);
    for (int round = 0; round < times.size(); ++round) {
        sheet.open(args[3], date);
        int row = 0;
        for (int r = 1; r <= sheet.rowCount() && row == 0; ++r)
            row = sheet.row(r).time == times[round] ? r : 0;
        if (row == 0)
            return 4;
        if (sheet.row(row).isBooked()) {
            // This workstation fell behind: the other one's booking is on the sheet already.
            std::printf("reserved\n");
            std::fflush(stdout);
            continue;
        }
        sheet.pickRow(row, TeeSheet::PickBy::Click);
        sheet.entries().players = QStringLiteral("4");
        while (QDateTime::currentMSecsSinceEpoch() < start + round * RoundMs)
            QThread::yieldCurrentThread();
        feedback.clear();
        const bool saved = sheet.saveEntry();
        const bool reserved = feedback.messageTexts() == QStringList{QStringLiteral("Time Reserved!")};
        if (saved == reserved)
            return 5;
        std::printf("%s\n", saved ? "saved" : "reserved");
        std::fflush(stdout);
    }
    return 0;
}
