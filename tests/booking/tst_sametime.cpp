// Two workstations saving the same free time at the same moment: one booking is made, the other
// workstation is told "Time Reserved!".
#include "bookingfixture.h"

#include <QDateTime>
#include <QProcess>

// Declares one Qt Test slot; the class runs through QTEST_GUILESS_MAIN, so it needs no GUI event
// loop.
class TestSameTime : public QObject
{
    Q_OBJECT

private slots:
    void twoProcessesBookTheSameTimes();
};

void TestSameTime::twoProcessesBookTheSameTimes()
{
    // The helper path is joined to LINKSTAR_BINARY_DIR at compile time; QVERIFY2 prints that path
    // when the helper was not built.
    const QString helper = QStringLiteral(LINKSTAR_BINARY_DIR "/tests/helper_booksametime");
    QVERIFY2(QFile::exists(helper), qPrintable(helper));
    QStringList times;
    // Builds 40 times in 15-minute steps from minute 420, so the last one is at minute 420 + 39 ×
    // 15 = 1005.
    for (int minutes = 420; times.size() < 40; minutes += 15)
        times << Conversions::minutesToTime(minutes);
    BookingFixture f;
    f.configure([](SettingsRecord& s) { s.EntryMode = QStringLiteral("C"); });
    const QString date = QString::number(BookingFixture::Tuesday);
    // Both helpers get this one epoch-millisecond value, 2000 ms after now, so they share a common
    // starting moment.
    const QString start = QString::number(QDateTime::currentMSecsSinceEpoch() + 2000);

    std::array<QProcess, 2> workstations;
    for (QProcess& w : workstations)
        w.start(helper, {f.folder.path(), date, QString::number(BookingFixture::Smith), times.join(u','), start});
    std::array<QStringList, 2> outcomes;
    for (int i = 0; i < 2; ++i) {
        // Both processes are already running, so waiting for them one after the other still lets
        // them overlap; each gets at most 60 seconds.
        QVERIFY(workstations[i].waitForFinished(60000));
        QCOMPARE(workstations[i].exitCode(), 0);
        // SkipEmptyParts drops the trailing newline, so each helper must print exactly one outcome
        // line per time.
        outcomes[i] = QString::fromLatin1(workstations[i].readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(outcomes[i].size(), times.size());
    }
    for (int round = 0; round < times.size(); ++round) {
        // For each time there is one active booking, and exactly one of the two workstations
        // reported "saved" for it.
        QCOMPARE(f.activeAt(BookingFixture::Tuesday, times[round]), 1);
        QCOMPARE(QStringList({outcomes[0][round], outcomes[1][round]}).count(QStringLiteral("saved")), 1);
    }
    // No time produced a second record, so the file holds one booking per time.
    QCOMPARE(f.data->bookings().count(), times.size());
    // Every booking counted once in the member's reservations, whichever workstation made it.
    QCOMPARE(f.member(BookingFixture::Smith).Rounds, times.size());
}

QTEST_GUILESS_MAIN(TestSameTime)
#include "tst_sametime.moc"
