// Readies a generated data set for the web booking benchmark:
//   webbench_prepare <club folder> <web folder> <members>
// The web folder gets the service's own settings (member entry, a week's lead time, the shared files
// in the club folder); the first <members> members who may book the next day get the web PIN 1234.
// Prints "DAY yyyy-mm-dd", then "MEMBER <code> <HH:MM>" with a free time each may book.
#include "booking/teesheet.h"
#include "silentfeedback.h"
#include "store/clock.h"
#include "store/conversions.h"
#include "store/dataset.h"
#include "store/settingsstore.h"
#include "store/webpinstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: webbench_prepare <club folder> <web folder> <members>\n");
        return 2;
    }
    const QString club = QDir(args[1]).absolutePath() + u'/';
    const int wanted = args[3].toInt();
    SettingsStore clubSettings;
    if (clubSettings.open(club + QLatin1String(DataSet::SettingsFile)) != 0)
        return 3;
    clubSettings.load();
    SettingsStore own;
    QDir().mkpath(args[2]);
    if (own.open(QDir(args[2]).filePath(QLatin1String(DataSet::SettingsFile))) != 0)
        return 3;
    SettingsRecord& s = own.record();
    s = clubSettings.record();
    s.EntryMode = QStringLiteral("M");
    s.HostDirectory = club;
    s.MinLeadDays = 0;
    s.MaxLeadDays = 7;
    s.AllowTwosomes = QStringLiteral("Y");
    s.AllowSingleWithThree = QStringLiteral("Y");
    s.AllowCarts = QStringLiteral("Y");
    s.CartsAvailable = 40;
    if (own.save() != 0)
        return 3;
    own.close();

    SilentFeedback feedback;
    DataSet data(args[2]);
    if (!data.open(feedback))
        return 4;
    SystemClock clock;
    const QDate day = clock.today().addDays(1);
    std::printf("DAY %s\n", qPrintable(day.toString(Qt::ISODate)));
    WebPinStore pins(data.dataPath(QLatin1String(WebPinStore::FileName)));
    TeeSheet sheet(data, clock, feedback);
    int found = 0;
    QSet<int> taken;
    for (int code = 1; code < 32767 && found < wanted; ++code) {
        if (code == Conversions::GuestCode || data.members().findByCode(code) == 0)
            continue;
        sheet.open(QString::number(code), Conversions::codeOf(day));
        // Each member its own free time while there are enough; then members share them, and who
        // comes second is told "Time Reserved!".
        int free = 0;
        for (int pass = 0; pass < 2 && free == 0; ++pass) {
            for (int r = 1; r <= sheet.rowCount() && free == 0; ++r) {
                const DayRow row = sheet.row(r);
                if (!row.isBooked() && row.X.isEmpty() && (pass == 1 || !taken.contains(row.minutes)))
                    free = r;
            }
        }
        if (free == 0)
            continue;
        taken.insert(sheet.row(free).minutes);
        if (pins.setPin(code, QStringLiteral("1234")) != 0)
            return 5;
        std::printf("MEMBER %d %s\n", code, qPrintable(sheet.row(free).Time));
        ++found;
    }
    return found == wanted ? 0 : 6;
}
