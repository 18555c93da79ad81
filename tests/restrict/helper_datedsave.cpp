// One workstation saving a tournament entry for a date: it looks the date up and places the entry,
// prints "ready", and saves only when a line arrives on its standard input, so that a test can let
// another workstation save the same date in between. Then prints each message and "saved<TAB>1|0".
//   helper_datedsave <folder> <mmdd> <name> <start hhmm> <end hhmm>
#include "restrict/tournaments.h"
#include "store/dataset.h"
#include "support/fixedclock.h"
#include "support/recordingfeedback.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6) {
        std::fprintf(stderr, "usage: helper_datedsave <folder> <mmdd> <name> <start> <end>\n");
        return 2;
    }
    FixedClock clock(QDate(2024, 5, 6));
    RecordingFeedback feedback;
    DataSet data(args[1]);
    if (!data.open(feedback))
        return 3;
    Tournaments tournaments(data, clock, feedback);
    const QString date = tournaments.list().lookUp(args[2]);
    if (tournaments.list().found() || !tournaments.accept({args[4], args[5], args[3], QStringLiteral("20"), {}}))
        return 4;
    std::printf("ready\n");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 5;
    const Tournaments::SaveResult result = tournaments.save(date);
    for (const RecordingFeedback::Message& m : feedback.messages)
        std::printf("message\t%s\n", qPrintable(m.text));
    std::printf("saved\t%d\n", result == Tournaments::SaveResult::Saved ? 1 : 0);
    return 0;
}
