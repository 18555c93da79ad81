// The club of the browser test, as a workstation sees it:
//   helper_webclub create <folder>          a data folder with members, rules and web PINs
//   helper_webclub sheet <folder> <yyyy-mm-dd>   prints the day's booked rows as a workstation's sheet shows them
#include "booking/bookingfixture.h"
#include "booking/teesheet.h"
#include "store/clock.h"
#include "store/conversions.h"
#include "store/dataset.h"
#include "store/webpinstore.h"
#include "support/recordingfeedback.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>

namespace {
int create(DataSet& data)
{
    SettingsRecord& s = data.settings();
    BookingFixture::clubRules(s);
    // The workstation is the counter's; the web service takes member entry for itself.
    s.EntryMode = QStringLiteral("C");
    s.MinLeadDays = 0;
    s.MaxLeadDays = 7;
    if (data.saveSettings() != 0)
        return 3;
    const struct
    {
        int code;
        const char* first;
        const char* last;
        const char* pin;
    } members[] = {{101, "JOHN", "SMITH", "4711"}, {102, "MARY", "JONES", "2468"}};
    WebPinStore pins(data.dataPath(QLatin1String(WebPinStore::FileName)));
    for (const auto& m : members) {
        MemberRecord record = MemberRecord::blank();
        record.MemberCode = qint16(m.code);
        record.FirstName = QLatin1String(m.first);
        record.LastName = QLatin1String(m.last);
        if (data.members().append(record) != 0 || pins.setPin(m.code, QLatin1String(m.pin)) != 0)
            return 4;
    }
    return 0;
}

int sheet(DataSet& data, const QString& day)
{
    SystemClock clock;
    RecordingFeedback feedback;
    TeeSheet sheet(data, clock, feedback);
    sheet.open(QString(), Conversions::codeOf(QDate::fromString(day, Qt::ISODate)));
    for (int r = 1; r <= sheet.rowCount(); ++r) {
        const DayRow row = sheet.row(r);
        if (row.isBooked())
            std::printf("%s %s %s\n", qPrintable(row.Time), qPrintable(row.No.trimmed()),
                        qPrintable(row.Name.trimmed()));
    }
    return 0;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: helper_webclub create <folder> | sheet <folder> <yyyy-mm-dd>\n");
        return 2;
    }
    RecordingFeedback feedback;
    DataSet data(args[2]);
    if (!data.open(feedback))
        return 3;
    if (args[1] == QLatin1String("create"))
        return create(data);
    if (args[1] == QLatin1String("sheet") && args.size() == 4)
        return sheet(data, args[3]);
    return 2;
}
