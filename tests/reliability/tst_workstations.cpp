// Several workstations on one data folder at once, each a process booking, joining, changing and
// cancelling through the tee sheet on the same few dates, once with a fifth process purging old tee
// times in the middle of the run. Afterwards the files hold every save a workstation reported and
// nothing else: no booking lost, none booked twice, no record torn, every cancel and join in place,
// every member's reservations adding up.
#include "clubfolder.h"

#include "booking/teesheet.h"
#include "store/dataset.h"
#include "support/fixedclock.h"
#include "support/recordingfeedback.h"

#include <QHash>
#include <QMultiHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {
const QList<qint32> SharedDates{ClubFolder::dayCode(5), ClubFolder::dayCode(6), ClubFolder::dayCode(7)};
constexpr int OldBookings = 300;

QString helper(const char* name)
{
    return QStringLiteral(LINKSTAR_BINARY_DIR "/tests/") + QLatin1String(name);
}

// What the workstations reported, gathered from their output.
struct Reports
{
    struct NewBooking
    {
        qint32 date = 0;
        int minutes = 0;
        int players = 0;
        int carts = 0;
        int member = 0;
    };
    struct Join
    {
        QString tag;
        int member = 0;
    };
    QHash<QString, NewBooking> booked;
    QMultiHash<QString, Join> joins;
    QMultiHash<QString, int> cartChanges;
    QHash<QString, int> cancels;
    int tried = 0;
    int saved = 0;
    int reserved = 0;
    int refused = 0;
    qint64 lastDone = 0;
    QStringList errors;

    void read(const QString& output)
    {
        for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList f = line.split(u'\t');
            if (f[0] == QLatin1String("new") && f.size() == 7) {
                if (booked.contains(f[1]))
                    errors << QStringLiteral("tag reported twice: ") + f[1];
                booked.insert(f[1], {f[2].toInt(), f[3].toInt(), f[4].toInt(), f[5].toInt(), f[6].toInt()});
            } else if (f[0] == QLatin1String("join") && f.size() == 4) {
                joins.insert(f[1], {f[2], f[3].toInt()});
            } else if (f[0] == QLatin1String("change") && f.size() == 3) {
                cartChanges.insert(f[1], f[2].toInt());
            } else if (f[0] == QLatin1String("cancel") && f.size() == 2) {
                ++cancels[f[1]];
            } else if (f[0] == QLatin1String("done") && f.size() == 6) {
                tried += f[1].toInt();
                saved += f[2].toInt();
                reserved += f[3].toInt();
                refused += f[4].toInt();
                lastDone = std::max(lastDone, f[5].toLongLong());
            } else {
                errors << QStringLiteral("unexpected line: ") + line;
            }
        }
    }
};

QList<BookingRecord> bookingsOnFile(const QByteArray& bytes)
{
    QList<BookingRecord> records;
    for (qsizetype at = 0; at + BookingRecord::Length <= bytes.size(); at += BookingRecord::Length)
        records << BookingRecord::decode(bytes.mid(at, BookingRecord::Length));
    return records;
}
} // namespace

class TestWorkstations : public QObject
{
    Q_OBJECT

private slots:
    void nothingIsLostOrBookedTwice_data();
    void nothingIsLostOrBookedTwice();
    void aChangeSavedFromAnOldViewDoesNotUndoAJoin();
};

void TestWorkstations::nothingIsLostOrBookedTwice_data()
{
    QTest::addColumn<int>("workstations");
    QTest::addColumn<int>("rounds");
    QTest::addColumn<bool>("purging");
    QTest::newRow("4 workstations") << 4 << 400 << false;
    QTest::newRow("8 workstations") << 8 << 250 << false;
    // Enough rounds that the workstations are still at work at the last purge, even on a fast machine.
    QTest::newRow("4 workstations and a purge") << 4 << 1200 << true;
}

void TestWorkstations::nothingIsLostOrBookedTwice()
{
    QFETCH(int, workstations);
    QFETCH(int, rounds);
    QFETCH(bool, purging);

    // The shared data folder; each workstation's program folder lies inside it and its tset.txt
    // names the shared folder, whose path must fit the 40 characters of the host directory.
    QTemporaryDir shared(QDir::tempPath() + QStringLiteral("/ls-XXXXXX"));
    QVERIFY(shared.isValid());
    const QString host = shared.path() + u'/';
    QVERIFY(host.size() <= 40);

    // Two workstations sign in as each member, so a member's reservations are counted from two places.
    QList<MemberRecord> members{ClubFolder::guests()};
    const int memberCount = workstations / 2;
    for (int m = 1; m <= memberCount; ++m)
        members << ClubFolder::member(100 + m, QStringLiteral("MEMBER%1").arg(m), m % 6);
    QVERIFY(ClubFolder::writeFile(shared.filePath(QStringLiteral("members.txt")), ClubFolder::encodeAll(members)));
    QList<BookingRecord> old;
    for (int i = 0; i < OldBookings; ++i) {
        BookingRecord b = ClubFolder::booking(members[0], ClubFolder::dayCode(1 + i % 20, 2), 360 + 15 * (i / 20), 4);
        b.Player2 = QStringLiteral("OLD%1").arg(i);
        old << b;
    }
    QVERIFY(ClubFolder::writeFile(shared.filePath(QStringLiteral("resbook.txt")), ClubFolder::encodeAll(old)));
    for (int w = 1; w <= workstations + 1; ++w) {
        QVERIFY(QDir(shared.path()).mkdir(QStringLiteral("w%1").arg(w)));
        QVERIFY(ClubFolder::writeSettings(shared.filePath(QStringLiteral("w%1").arg(w)), ClubFolder::settings(host)));
    }

    QStringList dates;
    for (const qint32 date : SharedDates)
        dates << QString::number(date);
    const qint64 start = QDateTime::currentMSecsSinceEpoch() + 3000;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int w = 1; w <= workstations; ++w) {
        const int member = 100 + 1 + (w - 1) % memberCount;
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(helper("helper_workstation"),
                                {shared.filePath(QStringLiteral("w%1").arg(w)), QString::number(w),
                                 QString::number(member), QString::number(rounds), QString::number(7919 * w + rounds),
                                 QString::number(start), dates.join(u',')});
    }
    QProcess purger;
    if (purging) {
        purger.start(helper("helper_purger"), {shared.filePath(QStringLiteral("w%1").arg(workstations + 1)),
                                               QString::number(start), QStringLiteral("100,300,500")});
    }

    Reports reports;
    for (const auto& process : processes) {
        QVERIFY(process->waitForFinished(300000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
        reports.read(QString::fromLatin1(process->readAllStandardOutput()));
    }
    QVERIFY2(reports.errors.isEmpty(), qPrintable(reports.errors.join(u'\n')));
    QVERIFY(reports.tried >= workstations * rounds * 9 / 10);
    if (purging) {
        QVERIFY(purger.waitForFinished(60000));
        QCOMPARE(purger.exitCode(), 0);
        const QStringList purges = QString::fromLatin1(purger.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(purges.size(), 3);
        for (const QString& purge : purges) {
            const QStringList f = purge.split(u'\t');
            QCOMPARE(f[4], QStringLiteral("0"));
            // Every purge ran while the workstations were still at work.
            QVERIFY2(start + f[1].toLongLong() < reports.lastDone, qPrintable(purge));
        }
    }
    qInfo("%d workstations: %d steps, %d saved, %d \"Time Reserved!\" answers retried, %d refused", workstations,
          reports.tried, reports.saved, reports.reserved, reports.refused);

    // No torn record: whole records only, each of sane values.
    const QByteArray bytes = ClubFolder::readFile(shared.filePath(QStringLiteral("resbook.txt")));
    QCOMPARE(bytes.size() % BookingRecord::Length, 0);
    const QList<BookingRecord> onFile = bookingsOnFile(bytes);
    const QRegularExpression ownTag(QStringLiteral("^W\\d+B\\d+$"));
    QHash<QString, BookingRecord> byTag;
    QSet<QPair<qint32, int>> activeTimes;
    for (const BookingRecord& b : onFile) {
        const QString tag = b.Player2.trimmed();
        const QString where = tag + QStringLiteral(" record ") + QString::number(byTag.size() + 1);
        QVERIFY2(b.Status.trimmed().isEmpty() || b.isCancelled(), qPrintable(where));
        QVERIFY2(b.Players >= 1 && b.Players <= 4, qPrintable(where));
        QVERIFY2(b.Carts >= 0 && b.Carts <= 2, qPrintable(where));
        QVERIFY2(b.TeeTime >= 360 && b.TeeTime < 1079, qPrintable(where));
        if (!ownTag.match(tag).hasMatch()) {
            // Only the old tee times are not the workstations'; a purge leaves none of them.
            QVERIFY2(tag.startsWith(QLatin1String("OLD")) && !purging, qPrintable(where));
            continue;
        }
        QVERIFY2(SharedDates.contains(b.DateCode), qPrintable(where));
        QVERIFY2(!byTag.contains(tag), qPrintable(QStringLiteral("booked twice: ") + where));
        byTag.insert(tag, b);
        // No two active bookings at one time of one date.
        if (!b.isCancelled()) {
            QVERIFY2(!activeTimes.contains({b.DateCode, b.TeeTime}), qPrintable(QStringLiteral("double: ") + where));
            activeTimes.insert({b.DateCode, b.TeeTime});
        }
    }
    if (!purging)
        QCOMPARE(onFile.size() - byTag.size(), OldBookings);

    // Every booking reported is on file once with what was saved, and nothing else is.
    QCOMPARE(byTag.size(), reports.booked.size());
    QHash<int, int> expectedRounds;
    for (auto it = reports.booked.cbegin(); it != reports.booked.cend(); ++it) {
        const QString& tag = it.key();
        const Reports::NewBooking& saved = it.value();
        QVERIFY2(byTag.contains(tag), qPrintable(QStringLiteral("lost: ") + tag));
        const BookingRecord& b = byTag[tag];
        QCOMPARE(b.DateCode, saved.date);
        QCOMPARE(int(b.TeeTime), saved.minutes);
        QCOMPARE(int(b.MemberCode), saved.member);
        QCOMPARE(b.Player1.trimmed(), QStringLiteral("MEMBER%1").arg(saved.member - 100));
        expectedRounds[saved.member] += 1;

        // Cancelled exactly when a workstation reported the cancel.
        QVERIFY2(reports.cancels.value(tag) <= 1, qPrintable(QStringLiteral("cancelled twice: ") + tag));
        QVERIFY2(b.isCancelled() == reports.cancels.contains(tag), qPrintable(QStringLiteral("cancel: ") + tag));
        if (b.isCancelled())
            expectedRounds[saved.member] -= 1;

        // A join is the group's last change of players: the joiners' names and a foursome.
        const QList<Reports::Join> joins = reports.joins.values(tag);
        QVERIFY2(joins.size() <= 1, qPrintable(QStringLiteral("joined twice: ") + tag));
        if (joins.isEmpty()) {
            QCOMPARE(int(b.Players), saved.players);
        } else {
            QCOMPARE(b.Player4.trimmed(), joins.first().tag);
            QCOMPARE(b.Player3.trimmed(), QStringLiteral("MEMBER%1").arg(joins.first().member - 100));
            QVERIFY2(b.Players == 4, qPrintable(QStringLiteral("join lost: ") + tag));
        }
        // The carts are those of the booking, of a reported change, or none after a join.
        QList<int> carts = reports.cartChanges.values(tag);
        carts << saved.carts;
        if (!joins.isEmpty())
            carts << 0;
        QVERIFY2(carts.contains(b.Carts), qPrintable(QStringLiteral("carts: ") + tag));
    }
    for (auto it = reports.cancels.cbegin(); it != reports.cancels.cend(); ++it)
        QVERIFY2(reports.booked.contains(it.key()), qPrintable(it.key()));

    // Each member's reservations: one up for every booking, one down for every cancel, wherever made.
    const QByteArray memberBytes = ClubFolder::readFile(shared.filePath(QStringLiteral("members.txt")));
    QCOMPARE(memberBytes.size(), members.size() * MemberRecord::Length);
    for (int m = 1; m <= memberCount; ++m) {
        const MemberRecord member =
            MemberRecord::decode(memberBytes.mid(m * MemberRecord::Length, MemberRecord::Length));
        QCOMPARE(int(member.MemberCode), 100 + m);
        QCOMPARE(int(member.Rounds), expectedRounds.value(100 + m));
    }
}

void TestWorkstations::aChangeSavedFromAnOldViewDoesNotUndoAJoin()
{
    // The same race as above, step by step: a member's twosome is shown at one workstation, another
    // member joins it at a second one, and the first then saves a change of carts from what it shows.
    QTemporaryDir folder;
    QVERIFY(ClubFolder::writeSoundDataSet(folder.path()));
    FixedClock clock(ClubFolder::today());
    RecordingFeedback feedback;
    DataSet owner(folder.path());
    DataSet joiner(folder.path());
    QVERIFY(owner.open(feedback));
    QVERIFY(joiner.open(feedback));
    const qint32 date = ClubFolder::dayCode(6);
    TeeSheet ownerSheet(owner, clock, feedback);
    ownerSheet.open(QStringLiteral("102"), date);
    ownerSheet.pickRow(1, TeeSheet::PickBy::Enter);
    ownerSheet.entries().players = QStringLiteral("2");
    QVERIFY(ownerSheet.saveEntry());
    QCOMPARE(ownerSheet.row(1).booking.Players, qint16(2));

    ownerSheet.pickRow(1, TeeSheet::PickBy::Enter);
    ownerSheet.entries().carts = QStringLiteral("1");
    TeeSheet joinerSheet(joiner, clock, feedback);
    joinerSheet.open(QStringLiteral("101"), date);
    joinerSheet.pickRow(1, TeeSheet::PickBy::Click);
    joinerSheet.entries().players = QStringLiteral("4");
    joinerSheet.entries().partners[2] = QStringLiteral("WHITE");
    QVERIFY(joinerSheet.saveEntry());

    ownerSheet.saveEntry();
    joinerSheet.open(QStringLiteral("101"), date);
    const BookingRecord group = joinerSheet.row(1).booking;
    QCOMPARE(group.Player4.trimmed(), QStringLiteral("WHITE"));
    QCOMPARE(group.Players, qint16(4));
}

QTEST_GUILESS_MAIN(TestWorkstations)
#include "tst_workstations.moc"
