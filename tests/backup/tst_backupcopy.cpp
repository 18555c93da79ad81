#include "backup/backupcopy.h"
#include "support/datafolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void addBooking(DataSet& data, qint32 dateCode)
{
    BookingRecord booking = BookingRecord::blank();
    booking.MemberCode = 101;
    booking.DateCode = dateCode;
    booking.TeeTime = 480;
    booking.Players = 2;
    data.bookings().add(booking);
}

void addRestriction(DataSet& data, qint32 dateCode)
{
    RestrictionRecord record = RestrictionRecord::blank();
    record.EventDate = dateCode;
    record.EventName[0] = QStringLiteral("CLUB CUP");
    record.StartMin[0] = 480;
    record.EndMin[0] = 720;
    data.restrictions().append(record);
}

// A club with something in every file.
void fill(DataFolder& folder, const QString& clubName, int memberCode)
{
    folder.addMember(memberCode, QStringLiteral("MEMBER%1").arg(memberCode), QStringLiteral("PAT"));
    addBooking(folder.data(), 2024 * 420 + 6 * 32 + 1);
    addRestriction(folder.data(), 2024 * 420 + 6 * 32 + 2);
    folder.data().settings().ClubName = clubName;
    folder.data().saveSettings();
    folder.data().carts().addCart(2024 * 420 + 6 * 32 + 1);
}

const QStringList DataFiles{"members.txt", "tset.txt", "resbook.txt", "rtimes.txt"};

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
} // namespace

class TestBackupCopy : public QObject
{
    Q_OBJECT
private slots:
    void backupCopiesTheFourFilesInOrder();
    void missingFileStopsTheRun();
    void restoreCancelledCopiesNothing();
    void restoreReplacesTheSettings();
    void unavailableFolderAsksToContinue();
    void copyFailingPartWayLeavesTheTargetWhole();
    void protectedFolderIsNetworked();
};

void TestBackupCopy::backupCopiesTheFourFilesInOrder()
{
    DataFolder folder;
    fill(folder, QStringLiteral("PINE VALLEY"), 101);
    QTemporaryDir backup;
    writeFile(QDir(backup.path()).filePath("members.txt"), "an older backup");

    BackupCopy copy(folder.data(), folder.feedback());
    QVector<bool> pointer;
    copy.setPointer([&pointer](bool busy) { pointer << busy; });
    QVERIFY(copy.run(BackupCopy::Direction::Backup, backup.path()));

    QCOMPARE(copy.copied(), DataFiles);
    QCOMPARE(filesIn(backup.path()), (QStringList{"members.txt", "resbook.txt", "rtimes.txt", "tset.txt"}));
    for (const QString& name : DataFiles)
        QCOMPARE(contentsOf(QDir(backup.path()).filePath(name)), contentsOf(folder.filePath(name)));
    // The settings file keeps its owner-only access in the backup.
    QCOMPARE(QFile::permissions(QDir(backup.path()).filePath("tset.txt")) & 0x0077, QFileDevice::Permissions());
    QCOMPARE(folder.feedback().messages.size(), 1);
    QCOMPARE(folder.feedback().messages[0].text, QStringLiteral("Done"));
    QCOMPARE(folder.feedback().messages[0].title, QStringLiteral("Attention"));
    QCOMPARE(pointer, (QVector<bool>{true, false}));
    // The data set is open again.
    QCOMPARE(folder.data().members().findByCode(101), 2);
    QCOMPARE(folder.data().bookings().count(), 1);
}

void TestBackupCopy::missingFileStopsTheRun()
{
    DataFolder folder;
    fill(folder, QStringLiteral("PINE VALLEY"), 101);
    QVERIFY(QFile::remove(folder.filePath("resbook.txt")));
    QTemporaryDir backup;

    BackupCopy copy(folder.data(), folder.feedback());
    QVERIFY(!copy.run(BackupCopy::Direction::Backup, backup.path()));

    QCOMPARE(copy.copied(), (QStringList{"members.txt", "tset.txt"}));
    QCOMPARE(filesIn(backup.path()), (QStringList{"members.txt", "tset.txt"}));
    QCOMPARE(folder.feedback().messageTexts(), QStringList{"No File to Copy"});
    QVERIFY(folder.data().bookings().isOpen());
    QVERIFY(folder.data().restrictions().isOpen());
    QCOMPARE(folder.data().members().findByCode(101), 2);
}

void TestBackupCopy::restoreCancelledCopiesNothing()
{
    DataFolder folder;
    fill(folder, QStringLiteral("PINE VALLEY"), 101);
    DataFolder other;
    fill(other, QStringLiteral("OAK HILL"), 202);
    QMap<QString, QByteArray> before;
    for (const QString& name : DataFiles)
        before.insert(name, contentsOf(folder.filePath(name)));

    folder.feedback().answerNext({Feedback::Answer::Cancel});
    BackupCopy copy(folder.data(), folder.feedback());
    QVERIFY(!copy.run(BackupCopy::Direction::Restore, other.path()));

    QCOMPARE(folder.feedback().questions.size(), 1);
    QCOMPARE(folder.feedback().questions[0].text, QStringLiteral("This will overprint your current files!"));
    QCOMPARE(folder.feedback().questions[0].title, QStringLiteral("Warning!"));
    QCOMPARE(folder.feedback().questions[0].icon, Feedback::Icon::Critical);
    QVERIFY(folder.feedback().messages.isEmpty());
    QVERIFY(copy.copied().isEmpty());
    for (const QString& name : DataFiles)
        QCOMPARE(contentsOf(folder.filePath(name)), before[name]);
    QCOMPARE(folder.data().members().findByCode(101), 2);
    QCOMPARE(folder.data().settings().ClubName.trimmed(), QStringLiteral("PINE VALLEY"));
}

void TestBackupCopy::restoreReplacesTheSettings()
{
    DataFolder folder;
    fill(folder, QStringLiteral("PINE VALLEY"), 101);
    // The backup's settings name a host directory of their own, holding the club's shared files.
    QTemporaryDir host;
    DataFolder saved;
    fill(saved, QStringLiteral("OAK HILL"), 202);
    saved.data().settings().FirstTeeTime = 420;
    saved.data().settings().HostDirectory = host.path() + u'/';
    saved.data().saveSettings();
    writeFile(QDir(host.path()).filePath("members.txt"), contentsOf(saved.filePath("members.txt")));

    folder.feedback().answerNext({Feedback::Answer::Ok});
    BackupCopy copy(folder.data(), folder.feedback());
    QVERIFY(copy.run(BackupCopy::Direction::Restore, saved.path()));

    QCOMPARE(copy.copied(), DataFiles);
    for (const QString& name : DataFiles)
        QCOMPARE(contentsOf(folder.filePath(name)), contentsOf(saved.filePath(name)));
    QCOMPARE(folder.feedback().messageTexts(), QStringList{"Done"});
    QCOMPARE(folder.data().settings().ClubName.trimmed(), QStringLiteral("OAK HILL"));
    QCOMPARE(folder.data().settings().FirstTeeTime, 420);
    QCOMPARE(folder.data().members().file().path(), QDir(host.path()).filePath("members.txt"));
    QCOMPARE(folder.data().members().findByCode(202), 2);
    QCOMPARE(folder.data().members().findByCode(101), 0);
}

void TestBackupCopy::unavailableFolderAsksToContinue()
{
    DataFolder folder;
    fill(folder, QStringLiteral("PINE VALLEY"), 101);
    QTemporaryDir gone;
    const QString missing = QDir(gone.path()).filePath("unplugged");

    folder.feedback().answerNext({Feedback::Answer::Ok, Feedback::Answer::Cancel});
    BackupCopy copy(folder.data(), folder.feedback());
    QVERIFY(!copy.run(BackupCopy::Direction::Backup, missing));

    QCOMPARE(folder.feedback().questions.size(), 2);
    for (const RecordingFeedback::Message& question : folder.feedback().questions)
        QCOMPARE(question.text, QStringLiteral("Drive Unavailable! Continue?"));
    QVERIFY(folder.feedback().messages.isEmpty());
    QVERIFY(copy.copied().isEmpty());
    QVERIFY(folder.data().members().isOpen());
}

void TestBackupCopy::copyFailingPartWayLeavesTheTargetWhole()
{
    DataFolder folder;
    fill(folder, QStringLiteral("PINE VALLEY"), 101);
    for (int code = 102; code < 110; ++code)
        folder.addMember(code, QStringLiteral("MEMBER%1").arg(code));
    QTemporaryDir backup;
    const QString oldCopy = QDir(backup.path()).filePath("members.txt");
    writeFile(oldCopy, "yesterday's backup");

    // Writes beyond 8000 bytes fail: members.txt (10 records) cannot be copied, the others can.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit previous;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    struct rlimit limited = previous;
    limited.rlim_cur = 8000;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    BackupCopy copy(folder.data(), folder.feedback());
    const bool done = copy.run(BackupCopy::Direction::Backup, backup.path());
    setrlimit(RLIMIT_FSIZE, &previous);

    QVERIFY(done);
    QCOMPARE(copy.copied(), (QStringList{"tset.txt", "resbook.txt", "rtimes.txt"}));
    QCOMPARE(contentsOf(oldCopy), QByteArray("yesterday's backup"));
    QCOMPARE(filesIn(backup.path()), (QStringList{"members.txt", "resbook.txt", "rtimes.txt", "tset.txt"}));
    QCOMPARE(folder.feedback().messageTexts(),
             (QStringList{"members.txt Not Copied! The disk is full. Nothing was saved.", "Done"}));
}

void TestBackupCopy::protectedFolderIsNetworked()
{
    if (::geteuid() == 0)
        QSKIP("file permissions do not hold for root");
    DataFolder folder;
    QTemporaryDir backup;
    QVERIFY(QFile::setPermissions(backup.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    BackupCopy copy(folder.data(), folder.feedback());
    QVERIFY(!copy.run(BackupCopy::Direction::Backup, backup.path()));
    QFile::setPermissions(backup.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(folder.feedback().messageTexts(), QStringList{"File Networked. Exit Other Program!"});
    QVERIFY(filesIn(backup.path()).isEmpty());
}

QTEST_MAIN(TestBackupCopy)
#include "tst_backupcopy.moc"
