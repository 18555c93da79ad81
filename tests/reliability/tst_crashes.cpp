#include "clubfolder.h"
#include "store/dataset.h"
#include "store/journalentry.h"
#include "support/recordingfeedback.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <map>
#include <set>

namespace {
// Kills per path: bounded, so the suite stays quick, yet enough that some land inside a save.
constexpr int Trials = 40;
constexpr int TailOffset = 1470;

struct Trial
{
    QList<QByteArray> lines;  // what the killed program had answered as done
    bool journalLeft = false; // it died with a change in its journal
};

// The number a saved member record carries in its first name and in its tail; -1 when they differ.
int generationOf(const QByteArray& record)
{
    const QByteArray head = record.left(10).trimmed();
    const QByteArray tail = record.mid(TailOffset, 10).trimmed();
    return head == tail ? head.toInt() : -1;
}
} // namespace

// Workstations are killed (SIGKILL) at random moments while they save without pause; after each kill
// the data set is opened again, as the next start of the program does, and must hold every save the
// program had answered as done, every record whole, and counters that match the bookings.
class TestCrashes : public QObject
{
    Q_OBJECT
private slots:
    void bookingSavesLandWhole();
    void memberSavesLandWhole();
    void rewritesAcrossAPageLandWhole();

private:
    Trial killWhileSaving(const QString& folder, const QString& mode);
    bool anyJournalWithAChange(const QString& folder) const;
    void report(const char* path, int whole, int insideASave) const;
    // Kills a program that saves the next generation of one record, Trials times; after each kill the
    // data set is opened again and generationOnFile reads the record's generation (-1: not whole).
    void savesOfOneRecordLandWhole(const QString& folder, const QString& mode, const char* path,
                                   const std::function<int(DataSet&)>& generationOnFile);

    QRandomGenerator m_random{20261213};
};

bool TestCrashes::anyJournalWithAChange(const QString& folder) const
{
    const QFileInfoList journals =
        QDir(folder).entryInfoList({QStringLiteral(".linkstar-journal-*")}, QDir::Files | QDir::Hidden);
    return std::any_of(journals.begin(), journals.end(), [](const QFileInfo& info) {
        return JournalEntry::decode(JournalEntry::leading(ClubFolder::readFile(info.filePath()))).has_value();
    });
}

Trial TestCrashes::killWhileSaving(const QString& folder, const QString& mode)
{
    QProcess program;
    program.start(QStringLiteral(LINKSTAR_BINARY_DIR "/tests/helper_crasher"),
                  {folder, mode, QString::number(m_random.generate())});
    Trial trial;
    if (!program.waitForStarted() || !program.waitForReadyRead(20000)) {
        qWarning() << "the saving program did not start" << program.readAllStandardError();
        return trial;
    }
    QThread::usleep(2000 + m_random.bounded(40000));
    program.kill();
    program.waitForFinished();
    trial.journalLeft = anyJournalWithAChange(folder);
    // Only whole lines: a line cut by the kill was never an answer.
    QByteArray out = program.readAllStandardOutput();
    out.truncate(out.lastIndexOf('\n') + 1);
    trial.lines = out.split('\n');
    trial.lines.removeAll(QByteArray());
    return trial;
}

void TestCrashes::report(const char* path, int whole, int insideASave) const
{
    qInfo("%s: %d killed, %d of them inside a save (a journal entry left); %d whole after the next start", path, Trials,
          insideASave, whole);
}

void TestCrashes::bookingSavesLandWhole()
{
    QTemporaryDir dir;
    QList<MemberRecord> members{ClubFolder::guests()};
    for (int code = 1; code <= 8; ++code)
        members << ClubFolder::member(code, QStringLiteral("TRIAL"));
    QVERIFY(ClubFolder::writeSettings(dir.path(), ClubFolder::settings()));
    QVERIFY(ClubFolder::writeFile(dir.filePath(QStringLiteral("members.txt")), ClubFolder::encodeAll(members)));

    std::map<int, bool> answered; // record number -> cancelled
    int whole = 0, insideASave = 0;
    for (int trial = 0; trial < Trials; ++trial) {
        const Trial killed = killWhileSaving(dir.path(), QStringLiteral("book"));
        QVERIFY(killed.lines.startsWith("ready"));
        for (const QByteArray& line : killed.lines.mid(1)) {
            const QList<QByteArray> words = line.split(' ');
            answered[words[1].toInt()] = words[0] == "cancelled";
        }
        insideASave += killed.journalLeft ? 1 : 0;

        DataSet data(dir.path());
        RecordingFeedback feedback;
        QVERIFY(data.open(feedback));
        QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("resbook.txt"))).size() % BookingRecord::Length, 0);
        for (const auto& [number, cancelled] : answered) {
            BookingRecord booking;
            QVERIFY2(data.bookings().read(number, booking), qPrintable(QString::number(number)));
            QCOMPARE(booking.isCancelled(), cancelled);
        }
        // Each member's rounds and the month's statistics count exactly the bookings on file.
        std::map<int, int> rounds;
        qint64 players = 0, cancelledPlayers = 0;
        for (int number = 1; number <= data.bookings().count(); ++number) {
            BookingRecord booking;
            QVERIFY(data.bookings().read(number, booking));
            QCOMPARE(booking.encode(), ClubFolder::readFile(dir.filePath(QStringLiteral("resbook.txt")))
                                           .mid((number - 1) * BookingRecord::Length, BookingRecord::Length));
            (booking.isCancelled() ? cancelledPlayers : players) += booking.Players;
            rounds[booking.MemberCode] += booking.isCancelled() ? 0 : 1;
        }
        for (int code = 1; code <= 8; ++code) {
            MemberRecord member;
            QVERIFY(data.members().findByCode(code, &member) > 0);
            QCOMPARE(int(member.Rounds), rounds[code]);
        }
        const SettingsRecord& s = data.settings();
        QCOMPARE(qint64((*s.classPlayers(0))[2]), players);
        QCOMPARE(qint64(s.MonthCancellations[2]), cancelledPlayers);
        ++whole;
    }
    QVERIFY(!answered.empty());
    report("booking saves", whole, insideASave);
}

void TestCrashes::savesOfOneRecordLandWhole(const QString& folder, const QString& mode, const char* path,
                                            const std::function<int(DataSet&)>& generationOnFile)
{
    int answered = 0, whole = 0, insideASave = 0;
    for (int trial = 0; trial < Trials; ++trial) {
        const Trial killed = killWhileSaving(folder, mode);
        if (killed.lines.size() > 1)
            answered = killed.lines.last().split(' ').value(1).toInt();
        insideASave += killed.journalLeft ? 1 : 0;

        DataSet data(folder);
        RecordingFeedback feedback;
        QVERIFY(data.open(feedback));
        const int generation = generationOnFile(data);
        QVERIFY2(generation >= 0, "the record is not whole");
        // The last answered save, or the one being made when the program died.
        QVERIFY(generation == answered || generation == answered + 1);
        answered = generation;
        ++whole;
    }
    report(path, whole, insideASave);
}

void TestCrashes::memberSavesLandWhole()
{
    QTemporaryDir dir;
    QList<MemberRecord> members{ClubFolder::guests(), ClubFolder::member(1, QStringLiteral("ASH")),
                                ClubFolder::member(2, QStringLiteral("BIRCH"))};
    members[2].FirstName = QStringLiteral("0");
    members[2].image = members[2].encode();
    members[2].image.replace(TailOffset, 10, QByteArray("0").leftJustified(10, ' '));
    // Record 3 runs from byte 2974 to 4461 of the file: across the first 4 KiB page.
    QCOMPARE((3 - 1) * MemberRecord::Length / 4096, 0);
    QCOMPARE((3 * MemberRecord::Length - 1) / 4096, 1);
    QVERIFY(ClubFolder::writeSettings(dir.path(), ClubFolder::settings()));
    QVERIFY(ClubFolder::writeFile(dir.filePath(QStringLiteral("members.txt")), ClubFolder::encodeAll(members)));

    savesOfOneRecordLandWhole(dir.path(), QStringLiteral("member"), "member saves", [&dir](DataSet&) {
        // -1 when the record is half one save and half another.
        return generationOf(ClubFolder::readFile(dir.filePath(QStringLiteral("members.txt")))
                                .mid(2 * MemberRecord::Length, MemberRecord::Length));
    });
}

void TestCrashes::rewritesAcrossAPageLandWhole()
{
    QTemporaryDir dir;
    const MemberRecord by = ClubFolder::member(1, QStringLiteral("ASH"));
    QList<BookingRecord> bookings;
    for (int i = 0; i < 25; ++i)
        bookings << ClubFolder::booking(by, ClubFolder::dayCode(2), 360 + 8 * i, 2);
    bookings[24].FirstName = QStringLiteral("0");
    bookings[24].GuestCard2 = QStringLiteral("0");
    // Booking 25 runs from byte 3984 to 4149: across the first 4 KiB page.
    QVERIFY(24 * BookingRecord::Length < 4096 && 25 * BookingRecord::Length > 4096);
    QVERIFY(ClubFolder::writeSettings(dir.path(), ClubFolder::settings()));
    QVERIFY(ClubFolder::writeFile(dir.filePath(QStringLiteral("members.txt")),
                                  ClubFolder::encodeAll(QList<MemberRecord>{ClubFolder::guests(), by})));
    QVERIFY(ClubFolder::writeFile(dir.filePath(QStringLiteral("resbook.txt")), ClubFolder::encodeAll(bookings)));

    savesOfOneRecordLandWhole(
        dir.path(), QStringLiteral("rewrite"), "in-place rewrites across a page", [](DataSet& data) {
            BookingRecord booking;
            if (!data.bookings().read(25, booking) || booking.GuestCard2.trimmed() != booking.FirstName.trimmed())
                return -1;
            return booking.FirstName.toInt();
        });
}

QTEST_GUILESS_MAIN(TestCrashes)
#include "tst_crashes.moc"
