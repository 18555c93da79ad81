// Several workstations on one data folder: appends never collide, and what another one writes is seen.
#include "store/memberlookup.h"
#include "support/datafolder.h"

#include <QProcess>
#include <QSet>
#include <QTest>

namespace {
QString helper(const char* name)
{
    return QStringLiteral(LINKSTAR_BINARY_DIR "/tests/") + QLatin1String(name);
}
} // namespace

class TestSharedFiles : public QObject
{
    Q_OBJECT
private slots:
    void twoProcessesAppendingAtOnceWriteDistinctRecords();
    void aBookingAppendedElsewhereIsFoundWithoutARestart();
    void aBookingsFileReplacedElsewhereIsIndexedAnew();
    void membersAppendedElsewhereAreFound();
};

void TestSharedFiles::twoProcessesAppendingAtOnceWriteDistinctRecords()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("shared.txt");
    QProcess first, second;
    first.start(helper("helper_appender"), {path, "500", "A"});
    second.start(helper("helper_appender"), {path, "500", "B"});
    QVERIFY(first.waitForFinished(60000));
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray all = file.readAll();
    QCOMPARE(all.size(), 1000 * 8);
    QSet<QByteArray> records;
    for (int i = 0; i < 1000; ++i)
        records.insert(all.mid(i * 8, 8));
    QCOMPARE(records.size(), 1000);
}

void TestSharedFiles::aBookingAppendedElsewhereIsFoundWithoutARestart()
{
    DataFolder folder;
    const qint32 date = 2026 * 420 + 12 * 32 + 20;
    QCOMPARE(folder.data().bookings().ofDate(date).size(), std::size_t(0));
    QCOMPARE(QProcess::execute(helper("helper_booker"), {folder.path(), QString::number(date), "480"}), 0);
    const std::vector<int> found = folder.data().bookings().ofDate(date);
    QCOMPARE(found.size(), std::size_t(1));
    BookingRecord booking;
    QVERIFY(folder.data().bookings().read(found[0], booking));
    QCOMPARE(booking.Player1.trimmed(), QStringLiteral("ELSEWHERE"));
    // This workstation's own next booking goes after the other one.
    BookingRecord own = BookingRecord::blank();
    own.DateCode = date;
    own.TeeTime = 488;
    int number = 0;
    QCOMPARE(folder.data().bookings().add(own, &number), 0);
    QCOMPARE(number, 2);
    QCOMPARE(folder.data().bookings().ofDate(date).size(), std::size_t(2));
}

void TestSharedFiles::aBookingsFileReplacedElsewhereIsIndexedAnew()
{
    DataFolder folder;
    const qint32 date = 2026 * 420 + 12 * 32 + 20;
    for (int time : {480, 488, 496}) {
        BookingRecord booking = BookingRecord::blank();
        booking.DateCode = date;
        booking.TeeTime = qint16(time);
        QCOMPARE(folder.data().bookings().add(booking), 0);
    }
    // Another workstation purges: the file is rebuilt under a new name and renamed over the old one.
    const QString path = folder.filePath("resbook.txt");
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    const QByteArray kept = old.readAll().mid(2 * 166); // only the third booking stays
    old.close();
    QFile fresh(path + ".new");
    QVERIFY(fresh.open(QIODevice::WriteOnly));
    fresh.write(kept);
    fresh.close();
    QVERIFY(::rename(QFile::encodeName(fresh.fileName()).constData(), QFile::encodeName(path).constData()) == 0);

    const std::vector<int> found = folder.data().bookings().ofDate(date);
    QCOMPARE(found, std::vector<int>{1});
    QCOMPARE(folder.data().bookings().readOrBlank(1).TeeTime, 496);
}

void TestSharedFiles::membersAppendedElsewhereAreFound()
{
    DataFolder here;
    DataSet elsewhere(here.path());
    RecordingFeedback feedback;
    QVERIFY(elsewhere.open(feedback));
    MemberRecord member = MemberRecord::blank();
    member.MemberCode = 777;
    member.LastName = QStringLiteral("NEWCOMER");
    QCOMPARE(elsewhere.members().append(member), 0);
    QCOMPARE(here.data().members().findByCode(777), 2);
    QCOMPARE(MemberLookup::find(here.data().members(), QStringLiteral("NEW"), here.feedback()).size(), 1);
}

QTEST_GUILESS_MAIN(TestSharedFiles)
#include "tst_sharedfiles.moc"
