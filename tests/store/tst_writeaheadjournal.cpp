/*
 * Tests the write-ahead journal that makes a change to several data files all-or-nothing. The
 * first tests fix the entry's byte format and show that decode refuses an entry that is cut,
 * altered, followed by extra bytes or in another format. The middle ones plant a journal left by a
 * program that has died, reopen the folder and check what start-up replays, skips or drops. The
 * last ones run transactions through the DataSet and check that nothing reaches the files before
 * commit, and that a failed commit leaves the files as before. Each test starts from init's fresh
 * folder holding members 11 and 12 at records 2 and 3, with m_old and m_new as record 2's images,
 * which differ only in Rounds.
 */
#include "store/fileerror.h"
#include "store/journalentry.h"
#include "store/writeaheadjournal.h"
#include "support/datafolder.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out.append(char(v));
    return out;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Whether a journal file holds a change not yet finished.
bool holdsAChange(const QString& journal)
{
    // leading() strips what follows the entry, and decode gives no value for an empty or
    // unfinished entry, so false means nothing is pending.
    return JournalEntry::decode(JournalEntry::leading(fileBytes(journal))).has_value();
}

QByteArray recordOnFile(const QString& path, int number, int length)
{
    // Record numbers start at 1, so record 2 of length L is bytes L to 2L−1; the offset is
    // computed in 64 bits.
    return fileBytes(path).mid(qint64(number - 1) * length, length);
}

// The name a journal gets on this computer from a program that is no longer running.
QString ownHostJournal()
{
    // Every character except letters, digits and dots becomes '_', e.g. "my-pc" gives "my_pc", and
    // an empty host name becomes "host".
    QString host = QSysInfo::machineHostName();
    host.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.]")), QStringLiteral("_"));
    return QStringLiteral(".linkstar-journal-%1-999999-1").arg(host.isEmpty() ? QStringLiteral("host") : host);
}

// Its host part is not this machine's, so it stands for a journal written on another computer.
const QString OtherHostJournal = QStringLiteral(".linkstar-journal-elsewhere-4242-1");

MemberRecord memberNamed(int code, const QString& lastName, int rounds = 0)
{
    MemberRecord m = MemberRecord::blank();
    m.MemberCode = qint16(code);
    m.LastName = lastName;
    m.FirstName = QStringLiteral("PAT");
    m.Rounds = qint16(rounds);
    return m;
}

BookingRecord bookingOf(int code, int minutes)
{
    BookingRecord b = BookingRecord::blank();
    b.MemberCode = qint16(code);
    b.DateCode = 7000;
    b.TeeTime = qint16(minutes);
    b.Players = 2;
    b.FirstName = QStringLiteral("PAT");
    b.Status = QStringLiteral(" ");
    return b;
}

JournalImage image(JournalFile file, int number, const QByteArray& before, const QByteArray& after, bool existed = true)
{
    JournalImage i;
    i.file = file;
    i.recordNumber = number;
    i.existed = existed;
    // For a record that did not exist, the before image is zeros as long as the after image.
    i.before = existed ? before : QByteArray(after.size(), '\0');
    i.after = after;
    return i;
}
} // namespace

class TestWriteAheadJournal : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void entryBytesAreLaidOutAsDocumented();
    void damagedEntriesAreRefused_data();
    void damagedEntriesAreRefused();

    void anUnfinishedChangeIsCompletedAtStart_data();
    void anUnfinishedChangeIsCompletedAtStart();
    void anUnfinishedEntryIsDropped();
    void aChangeOthersWroteOverIsNotReplayed();
    void aRunningProgramsJournalIsLeftAlone();
    void settingsAreCompletedOnlyOnTheirOwnComputer();

    void aTransactionIsSeenByItsProgramAndWrittenAtCommit();
    void aTransactionNotCommittedWritesNothing();
    void aWriteErrorPutsBackWhatTheChangeHadWritten();
    void aRecordWriteLeavesAnEmptyJournal();

private:
    // Reopening runs the start-up recovery these tests check.
    void reopen() { QVERIFY(m_folder->reopen()); }
    QString membersPath() const { return m_folder->filePath(QStringLiteral("members.txt")); }
    QString bookingsPath() const { return m_folder->filePath(QStringLiteral("resbook.txt")); }
    QStringList journals() const
    {
        return QDir(m_folder->path()).entryList({QStringLiteral(".linkstar-journal-*")}, QDir::Files | QDir::Hidden);
    }

    // Made in init and destroyed in cleanup, so no test sees another's files.
    std::unique_ptr<DataFolder> m_folder;
    QByteArray m_old; // member 2 as on file
    QByteArray m_new; // member 2 as the change writes it
};

void TestWriteAheadJournal::init()
{
    m_folder = std::make_unique<DataFolder>();
    QVERIFY(m_folder->addMember(11, QStringLiteral("ASH"), QStringLiteral("PAT")) == 2);
    QVERIFY(m_folder->addMember(12, QStringLiteral("BIRCH"), QStringLiteral("PAT")) == 3);
    m_old = memberNamed(11, QStringLiteral("ASH")).encode();
    m_new = memberNamed(11, QStringLiteral("ASH"), 1).encode();
    QVERIFY(m_old != m_new);
    // Checks that memberNamed builds exactly what addMember wrote, so m_old serves as a true
    // before image.
    QCOMPARE(recordOnFile(membersPath(), 2, MemberRecord::Length), m_old);
}

void TestWriteAheadJournal::cleanup()
{
    m_folder.reset();
}

void TestWriteAheadJournal::entryBytesAreLaidOutAsDocumented()
{
    // One image: members.txt, existed, no path, record 2, records of 3 bytes "abc" -> "xyz".
    const QByteArray handMade = QByteArray("LSJ1") + bytesOf({22, 0, 0, 0}) +
                                bytesOf({1, 0, 0, 0, 1, 1, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}) + "abcxyz" +
                                QByteArray::fromHex("603a1416865ec72d");
    // Decode must accept the hand-made bytes and encode must give back the same bytes, so the
    // format is fixed in both directions.
    const auto images = JournalEntry::decode(handMade);
    QVERIFY(images.has_value());
    QCOMPARE(images->size(), std::size_t(1));
    const JournalImage& only = images->front();
    QCOMPARE(only.file, JournalFile::Members);
    QVERIFY(only.existed);
    QVERIFY(only.path.isEmpty());
    QCOMPARE(only.recordNumber, 2);
    QCOMPARE(only.before, QByteArray("abc"));
    QCOMPARE(only.after, QByteArray("xyz"));
    QCOMPARE(JournalEntry::encode(*images), handMade);
    // In a journal file the entry is followed by what longer entries before it left.
    QCOMPARE(JournalEntry::leading(handMade + "XYZ left over"), handMade);
}

void TestWriteAheadJournal::damagedEntriesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Two images: a settings record with a path, and a booking that did not exist before.
    std::vector<JournalImage> images{image(JournalFile::Settings, 1, "old", "new"),
                                     image(JournalFile::Bookings, 9, QByteArray(), "add", false)};
    images[0].path = QStringLiteral("/club/tset.txt");
    const QByteArray whole = JournalEntry::encode(images);
    QVERIFY(JournalEntry::decode(whole).has_value());
    // The cuts are at 0, 4 and 8 bytes, halfway, and one byte short of the end, and each one must
    // be refused.
    for (const qsizetype cut : {qsizetype(0), qsizetype(4), qsizetype(8), whole.size() / 2, whole.size() - 1})
        QTest::addRow("cut after %lld bytes", qlonglong(cut)) << whole.left(cut);
    QByteArray flipped = whole;
    flipped[20] = char(flipped[20] ^ 0x40);
    QTest::newRow("a byte changed") << flipped;
    // Decode refuses trailing bytes; removing leftovers is leading()'s job.
    QTest::newRow("bytes after the end") << whole + "x";
    QByteArray unknownFile = whole;
    // Byte 12 becomes 9, a value the decoder does not accept as a file.
    unknownFile[12] = char(9);
    QTest::newRow("an unknown file") << unknownFile;
    QTest::newRow("another format") << QByteArray("LSJ2") + whole.mid(4);
}

void TestWriteAheadJournal::damagedEntriesAreRefused()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!JournalEntry::decode(bytes).has_value());
}

void TestWriteAheadJournal::anUnfinishedChangeIsCompletedAtStart_data()
{
    QTest::addColumn<int>("memberBytesWritten");  // of member 2's new image, over its old one
    QTest::addColumn<int>("bookingBytesWritten"); // of the appended booking; -1: not begun
    QTest::newRow("killed before any record") << 0 << -1;
    QTest::newRow("killed inside the member's record") << 700 << -1;
    QTest::newRow("killed inside the appended booking") << MemberRecord::Length << 100;
    QTest::newRow("killed before emptying the journal") << MemberRecord::Length << BookingRecord::Length;
}

void TestWriteAheadJournal::anUnfinishedChangeIsCompletedAtStart()
{
    QFETCH(int, memberBytesWritten);
    QFETCH(int, bookingBytesWritten);
    const QByteArray booking = bookingOf(11, 480).encode();
    // Closing the data files lets the test change them as a program that died mid-change would
    // have left them.
    m_folder->data().closeAll();
    // Although the journal is named for another host, its member and booking images are still
    // replayed.
    writeBytes(m_folder->filePath(OtherHostJournal),
               JournalEntry::encode({image(JournalFile::Members, 2, m_old, m_new),
                                     image(JournalFile::Bookings, 1, QByteArray(), booking, false)}));
    QByteArray members = fileBytes(membersPath());
    // Record 2 starts at MemberRecord::Length, and the first memberBytesWritten bytes of m_new
    // replace as many old bytes, e.g. 700 leaves the record part new, part old.
    members.replace(MemberRecord::Length, memberBytesWritten, m_new.left(memberBytesWritten));
    writeBytes(membersPath(), members);
    // With -1 the bookings file stays empty, as if the append had not begun; with 100 it holds a
    // torn record.
    if (bookingBytesWritten >= 0)
        writeBytes(bookingsPath(), booking.left(bookingBytesWritten));

    reopen();
    // In every row both records end up whole and new, and the date lookup finds the booking.
    QCOMPARE(recordOnFile(membersPath(), 2, MemberRecord::Length), m_new);
    QCOMPARE(fileBytes(bookingsPath()), booking);
    MemberRecord member;
    QVERIFY(m_folder->data().members().findByCode(11, &member) == 2);
    QCOMPARE(member.Rounds, qint16(1));
    QCOMPARE(m_folder->data().bookings().ofDate(7000).size(), std::size_t(1));
    QVERIFY(!journals().contains(OtherHostJournal));
}

void TestWriteAheadJournal::anUnfinishedEntryIsDropped()
{
    m_folder->data().closeAll();
    const QByteArray entry = JournalEntry::encode({image(JournalFile::Members, 2, m_old, m_new)});
    // Three bytes short, the entry does not decode, so nothing is replayed and the journal file is
    // removed.
    writeBytes(m_folder->filePath(OtherHostJournal), entry.left(entry.size() - 3));
    const QByteArray membersBefore = fileBytes(membersPath());

    reopen();
    QCOMPARE(fileBytes(membersPath()), membersBefore);
    QVERIFY(!journals().contains(OtherHostJournal));
}

void TestWriteAheadJournal::aChangeOthersWroteOverIsNotReplayed()
{
    // Member 2 now holds what another workstation saved after the program died: neither it nor the
    // booking of the same change is written.
    const QByteArray theirs = memberNamed(11, QStringLiteral("ASHWORTH")).encode();
    // Record 2 is written before closing, so at recovery it matches neither m_old nor m_new.
    QCOMPARE(m_folder->data().members().write(2, MemberRecord::decode(theirs)), 0);
    m_folder->data().closeAll();
    // The booking's image comes first, yet the bookings file stays empty, so every image is
    // checked before any one is written.
    writeBytes(m_folder->filePath(OtherHostJournal),
               JournalEntry::encode({image(JournalFile::Bookings, 1, QByteArray(), bookingOf(11, 480).encode(), false),
                                     image(JournalFile::Members, 2, m_old, m_new)}));

    reopen();
    QCOMPARE(recordOnFile(membersPath(), 2, MemberRecord::Length), theirs);
    QCOMPARE(fileBytes(bookingsPath()).size(), 0);
    QVERIFY(!journals().contains(OtherHostJournal));
}

void TestWriteAheadJournal::aRunningProgramsJournalIsLeftAlone()
{
    const QString path = m_folder->filePath(OtherHostJournal);
    writeBytes(path, JournalEntry::encode({image(JournalFile::Members, 2, m_old, m_new)}));
    int ready[2];
    QVERIFY(::pipe(ready) == 0);
    // fcntl locks do not conflict within one process, so the lock has to be held by a forked
    // child.
    const pid_t other = ::fork();
    // The child locks the journal, reports through the pipe and then waits until it is killed;
    // _exit keeps it from running the exit handlers it inherited.
    if (other == 0) {
        // Another program that is in the middle of its change: it holds its journal.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
        struct flock request = {};
        request.l_type = F_WRLCK;
        ::fcntl(fd, F_SETLK, &request);
        // The byte on the pipe tells the parent that the lock is held, so reopen cannot run before
        // it.
        static_cast<void>(::write(ready[1], "x", 1));
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));

    reopen();
    // Recovery skipped the locked journal: the record is unchanged and the journal file is kept.
    QCOMPARE(recordOnFile(membersPath(), 2, MemberRecord::Length), m_old);
    QVERIFY(journals().contains(OtherHostJournal));

    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // Killing the child releases its lock, so this reopen replays the entry and removes the
    // journal.
    reopen();
    QCOMPARE(recordOnFile(membersPath(), 2, MemberRecord::Length), m_new);
    QVERIFY(!journals().contains(OtherHostJournal));
}

void TestWriteAheadJournal::settingsAreCompletedOnlyOnTheirOwnComputer()
{
    SettingsRecord counted = m_folder->data().settings();
    const QByteArray before = counted.encode();
    counted.MonthCarts[2] += 3;
    const QByteArray after = counted.encode();
    // The first pass uses another host's journal and the second this machine's, each holding a
    // settings image for tset.txt and member 2's image.
    for (const QString& journal : {OtherHostJournal, ownHostJournal()}) {
        m_folder->data().closeAll();
        JournalImage settings = image(JournalFile::Settings, 1, before, after);
        settings.path = m_folder->filePath(QStringLiteral("tset.txt"));
        writeBytes(m_folder->filePath(journal),
                   JournalEntry::encode({settings, image(JournalFile::Members, 2, m_old, m_new)}));
        // tset.txt is set back to before on each pass.
        writeBytes(m_folder->filePath(QStringLiteral("tset.txt")), before);

        reopen();
        const bool own = journal != OtherHostJournal;
        // The settings image is replayed only under this machine's name; the member image is
        // replayed under both.
        QCOMPARE(fileBytes(m_folder->filePath(QStringLiteral("tset.txt"))), own ? after : before);
        QCOMPARE(m_folder->data().settings().MonthCarts[2], counted.MonthCarts[2] - (own ? 0 : 3));
        // On the second pass record 2 already holds m_new, the after image, yet the entry is still
        // replayed, as tset.txt shows.
        QCOMPARE(recordOnFile(membersPath(), 2, MemberRecord::Length), m_new);
        QVERIFY(!journals().contains(journal));
    }
}

void TestWriteAheadJournal::aTransactionIsSeenByItsProgramAndWrittenAtCommit()
{
    DataSet& data = m_folder->data();
    // The transaction takes in the writes that follow until it is committed or destroyed.
    WriteAheadJournal::Transaction change(data.journal());
    QCOMPARE(data.members().write(2, MemberRecord::decode(m_new)), 0);
    int number = 0;
    QCOMPARE(data.bookings().add(bookingOf(11, 480), &number), 0);
    QCOMPARE(number, 1);

    MemberRecord member;
    QCOMPARE(data.members().findByCode(11, &member), 2);
    QCOMPARE(member.Rounds, qint16(1));
    QCOMPARE(data.bookings().ofDate(7000).size(), std::size_t(1));
    data.bookings().rebuildIndex(); // built from the file's records as this program sees them
    QCOMPARE(data.bookings().ofDate(7000).size(), std::size_t(1));
    // Nothing has reached the files yet: record 2 is still old and the bookings file is empty.
    QCOMPARE(recordOnFile(membersPath(), 2, MemberRecord::Length), m_old);
    QCOMPARE(fileBytes(bookingsPath()).size(), 0);

    QCOMPARE(change.commit(), 0);
    QCOMPARE(recordOnFile(membersPath(), 2, MemberRecord::Length), m_new);
    QCOMPARE(fileBytes(bookingsPath()), bookingOf(11, 480).encode());
    // After commit the journal file holds no pending change.
    QVERIFY(!holdsAChange(data.journal().path()));
}

void TestWriteAheadJournal::aTransactionNotCommittedWritesNothing()
{
    DataSet& data = m_folder->data();
    const QByteArray membersBefore = fileBytes(membersPath());
    {
        // Leaving the block destroys the transaction without a commit, which discards both writes,
        // including the in-memory view.
        WriteAheadJournal::Transaction change(data.journal());
        QCOMPARE(data.members().write(2, MemberRecord::decode(m_new)), 0);
        QCOMPARE(data.bookings().add(bookingOf(11, 480)), 0);
    }
    QCOMPARE(fileBytes(membersPath()), membersBefore);
    QCOMPARE(data.bookings().count(), 0);
    QVERIFY(data.bookings().ofDate(7000).empty());
    MemberRecord member;
    QCOMPARE(data.members().findByCode(11, &member), 2);
    QCOMPARE(member.Rounds, qint16(0));
}

void TestWriteAheadJournal::aWriteErrorPutsBackWhatTheChangeHadWritten()
{
    DataSet& data = m_folder->data();
    // 25 bookings of 166 bytes make 4150 bytes, more than the 4000 limit set below.
    for (int minutes = 360; minutes < 360 + 25 * 8; minutes += 8)
        QCOMPARE(data.bookings().add(bookingOf(12, minutes)), 0);
    const QByteArray bookingsBefore = fileBytes(bookingsPath());
    QVERIFY(bookingsBefore.size() > 4000);

    // The journal entry and the member's record fit below the limit; the appended booking does not.
    FileSizeLimit limit(4000);
    QVERIFY(limit.isActive());
    WriteAheadJournal::Transaction change(data.journal());
    QCOMPARE(data.members().write(2, MemberRecord::decode(m_new)), 0);
    // The add succeeds; the size limit is met only at commit.
    QCOMPARE(data.bookings().add(bookingOf(11, 900)), 0);
    QCOMPARE(change.commit(), FileError::DiskFull);

    // After the DiskFull, record 2 is m_old, the bookings file is as before and the date lookup
    // still finds the 25.
    QCOMPARE(recordOnFile(membersPath(), 2, MemberRecord::Length), m_old);
    QCOMPARE(fileBytes(bookingsPath()), bookingsBefore);
    QCOMPARE(data.bookings().ofDate(7000).size(), std::size_t(25));
}

void TestWriteAheadJournal::aRecordWriteLeavesAnEmptyJournal()
{
    DataSet& data = m_folder->data();
    // A single write outside any transaction leaves the open journal with no pending change.
    QVERIFY(data.journal().isOpen());
    QCOMPARE(data.members().write(2, MemberRecord::decode(m_new)), 0);
    QCOMPARE(recordOnFile(membersPath(), 2, MemberRecord::Length), m_new);
    QVERIFY(!holdsAChange(data.journal().path()));
    data.closeAll();
    // Once everything is closed, no journal file is left in the folder.
    QVERIFY(journals().isEmpty());
}

QTEST_GUILESS_MAIN(TestWriteAheadJournal)
#include "tst_writeaheadjournal.moc"
