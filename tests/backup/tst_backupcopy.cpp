/*
 * Tests BackupCopy, which copies the four data files between the program's folder and another
 * folder in either direction. Each test fills a DataFolder, runs BackupCopy::run and then checks
 * the copied() list, the Feedback messages and questions, and the files on both sides byte for
 * byte. It also checks that the data set is open again afterwards. Failures are staged by removing
 * files, naming a folder that does not exist, lowering RLIMIT_FSIZE or taking away write
 * permission. In every such case the previous set of files must stay unchanged.
 */
#include "backup/backupcopy.h"
#include "support/datafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// A file that cannot be read gives an empty array, so a comparison fails instead of the test
// crashing.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// On a failed open QVERIFY records the failure and returns from this helper only; the calling test
// goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Every booking is for member 101 at tee time 480 with two players; only the date code varies.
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
    // A distinct club name lets a test tell which folder's tset.txt ended up in place.
    folder.data().settings().ClubName = clubName;
    folder.data().saveSettings();
    folder.data().carts().addCart(2024 * 420 + 6 * 32 + 1);
}

// The order in which copied() must report the files; filesIn lists them sorted by name instead.
const QStringList DataFiles{"members.txt", "tset.txt", "resbook.txt", "rtimes.txt"};

// The files of a folder, besides the open data set's journal.
QStringList filesIn(const QString& folder)
{
    QStringList names;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        // The open data set keeps its journal in the folder, so it is left out of every
        // comparison.
        if (!file.fileName().startsWith(QLatin1String(".linkstar-journal-")))
            names << file.fileName();
    }
    return names;
}
} // namespace

class TestBackupCopy : public QObject
{
    Q_OBJECT
private slots:
    void backupCopiesTheFourFilesInOrder();
    void theDataFolderIsRefused_data();
    void theDataFolderIsRefused();
    void failedBackupLeavesThePreviousSetWhole_data();
    void failedBackupLeavesThePreviousSetWhole();
    void fileSizeLimitOnTheThirdFileKeepsThePreviousSet();
    void restoreCancelledCopiesNothing();
    void restoreReplacesTheSettings();
    void restoreFromAnIncompleteSetIsRefused_data();
    void restoreFromAnIncompleteSetIsRefused();
    void leftoversOfAKilledRunAreRemoved();
    void protectedFolderIsNotWritten();
};

void TestBackupCopy::backupCopiesTheFourFilesInOrder()
{
    DataFolder folder;
    fill(folder, QStringLiteral("PINE VALLEY"), 101);
    QTemporaryDir backup;
    // A stale members.txt that the backup must replace.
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
    // The pointer callback is called exactly twice: busy at the start, idle at the end.
    QCOMPARE(pointer, (QVector<bool>{true, false}));
    // The data set is open again.
    QCOMPARE(folder.data().members().findByCode(101), 2);
    QCOMPARE(folder.data().bookings().count(), 1);
}

void TestBackupCopy::theDataFolderIsRefused_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("which");
    QTest::newRow("backup into the program folder") << int(BackupCopy::Direction::Backup) << "program";
    // A path that only resolves to the program folder must be refused just the same.
    QTest::newRow("backup into the program folder, written otherwise")
        << int(BackupCopy::Direction::Backup) << "program/sub/..";
    QTest::newRow("backup into the host directory") << int(BackupCopy::Direction::Backup) << "host";
    QTest::newRow("restore from the program folder") << int(BackupCopy::Direction::Restore) << "program";
    QTest::newRow("restore from the host directory") << int(BackupCopy::Direction::Restore) << "host";
}

// A backup "into" the folder the files are in would copy them onto themselves.
void TestBackupCopy::theDataFolderIsRefused()
{
    QFETCH(int, direction);
    QFETCH(QString, which);
    DataFolder folder;
    fill(folder, QStringLiteral("PINE VALLEY"), 101);
    QTemporaryDir host;
    QVERIFY(QDir(folder.path()).mkdir("sub"));
    // Saved before the run so BackupCopy sees the host directory as a second data folder.
    folder.data().settings().HostDirectory = host.path() + u'/';
    folder.data().saveSettings();
    QMap<QString, QByteArray> before;
    for (const QString& name : DataFiles)
        before.insert(name, contentsOf(folder.filePath(name)));
    // mid(7) drops "program", so "program" gives folder.path() and "program/sub/.." gives
    // folder.path() + "/sub/..".
    const QString chosen = which == "host" ? host.path() : folder.path() + which.mid(7);

    BackupCopy copy(folder.data(), folder.feedback());
    QVERIFY(!copy.run(BackupCopy::Direction(direction), chosen));

    QCOMPARE(folder.feedback().messageTexts(), QStringList{"Choose a backup folder other than the data folder."});
    QVERIFY(folder.feedback().questions.isEmpty());
    QVERIFY(copy.copied().isEmpty());
    for (const QString& name : DataFiles)
        QCOMPARE(contentsOf(folder.filePath(name)), before[name]);
    // Nothing may reach the host directory either.
    QVERIFY(filesIn(host.path()).isEmpty());
    QVERIFY(folder.data().members().isOpen());
}

void TestBackupCopy::failedBackupLeavesThePreviousSetWhole_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("message");
    QTest::newRow("a data file missing") << "missing"
                                         << "Backup Not Completed! resbook.txt is missing.";
    QTest::newRow("a backup folder that is gone") << "gone"
                                                  << "Backup Not Completed! The folder is not available.";
}

void TestBackupCopy::failedBackupLeavesThePreviousSetWhole()
{
    QFETCH(QString, problem);
    QFETCH(QString, message);
    DataFolder folder;
    fill(folder, QStringLiteral("PINE VALLEY"), 101);
    QTemporaryDir backup;
    // A complete earlier set with recognisable contents, which the failed run must leave alone.
    for (const QString& name : DataFiles)
        writeFile(QDir(backup.path()).filePath(name), "yesterday's " + name.toLatin1());
    QString target = backup.path();
    if (problem == "missing")
        QVERIFY(QFile::remove(folder.filePath("resbook.txt")));
    if (problem == "gone")
        target = QDir(backup.path()).filePath("unplugged");

    BackupCopy copy(folder.data(), folder.feedback());
    QVERIFY(!copy.run(BackupCopy::Direction::Backup, target));

    QCOMPARE(folder.feedback().messageTexts(), QStringList{message});
    QVERIFY(folder.feedback().questions.isEmpty());
    QVERIFY(copy.copied().isEmpty());
    // No temporary files may be left in the folder, only the earlier four.
    QCOMPARE(filesIn(backup.path()), (QStringList{"members.txt", "resbook.txt", "rtimes.txt", "tset.txt"}));
    for (const QString& name : DataFiles)
        QCOMPARE(contentsOf(QDir(backup.path()).filePath(name)), "yesterday's " + name.toLatin1());
    QVERIFY(folder.data().members().isOpen());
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

    // The overwrite question is answered Cancel.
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
    // A tee time that differs from the working folder's shows the whole settings record came back,
    // not only the club name.
    saved.data().settings().FirstTeeTime = 420;
    saved.data().settings().HostDirectory = host.path() + u'/';
    saved.data().saveSettings();
    // The members file the restored settings point to lives in the host directory.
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
    // After the restore, members are read from the host directory named in the restored tset.txt,
    // so the data set was reopened with the new settings.
    QCOMPARE(folder.data().members().file().path(), QDir(host.path()).filePath("members.txt"));
    QCOMPARE(folder.data().members().findByCode(202), 2);
    QCOMPARE(folder.data().members().findByCode(101), 0);
}

void TestBackupCopy::restoreFromAnIncompleteSetIsRefused_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("message");
    QTest::newRow("rtimes.txt missing") << "missing"
                                        << "Restore Not Completed! rtimes.txt is missing.";
    QTest::newRow("resbook.txt a folder") << "folder"
                                          << "Restore Not Completed! resbook.txt cannot be read.";
}

// Nothing of the working files is overwritten unless the whole set could be read.
void TestBackupCopy::restoreFromAnIncompleteSetIsRefused()
{
    QFETCH(QString, problem);
    QFETCH(QString, message);
    DataFolder folder;
    fill(folder, QStringLiteral("PINE VALLEY"), 101);
    DataFolder saved;
    fill(saved, QStringLiteral("OAK HILL"), 202);
    // For "folder", resbook.txt is replaced by a folder of that name, so it is present but cannot
    // be read.
    const QString broken = problem == "missing" ? "rtimes.txt" : "resbook.txt";
    QVERIFY(QFile::remove(saved.filePath(broken)));
    if (problem == "folder")
        QVERIFY(QDir(saved.path()).mkdir(broken));
    QMap<QString, QByteArray> before;
    for (const QString& name : DataFiles)
        before.insert(name, contentsOf(folder.filePath(name)));

    folder.feedback().answerNext({Feedback::Answer::Ok});
    BackupCopy copy(folder.data(), folder.feedback());
    QVERIFY(!copy.run(BackupCopy::Direction::Restore, saved.path()));

    QCOMPARE(folder.feedback().messageTexts(), QStringList{message});
    QVERIFY(copy.copied().isEmpty());
    for (const QString& name : DataFiles)
        QCOMPARE(contentsOf(folder.filePath(name)), before[name]);
    // carts.txt comes from fill and is outside the four; no hidden or temporary files may remain.
    QCOMPARE(filesIn(folder.path()),
             (QStringList{"carts.txt", "members.txt", "resbook.txt", "rtimes.txt", "tset.txt"}));
    QCOMPARE(folder.data().settings().ClubName.trimmed(), QStringLiteral("PINE VALLEY"));
    QCOMPARE(folder.data().members().findByCode(101), 2);
}

// Writes beyond the limit fail (EFBIG): members.txt and tset.txt fit, resbook.txt, the third file,
// does not. The backup folder keeps yesterday's set byte for byte.
void TestBackupCopy::fileSizeLimitOnTheThirdFileKeepsThePreviousSet()
{
    DataFolder folder;
    fill(folder, QStringLiteral("PINE VALLEY"), 101);
    // Forty more bookings push resbook.txt past the 6000-byte limit while members.txt stays under
    // it, as the next two checks confirm.
    for (int i = 0; i < 40; ++i)
        addBooking(folder.data(), 2024 * 420 + 7 * 32 + 1 + i % 20);
    QVERIFY(QFileInfo(folder.filePath("resbook.txt")).size() > 6000);
    QVERIFY(QFileInfo(folder.filePath("members.txt")).size() < 6000);
    QTemporaryDir backup;
    QMap<QString, QByteArray> yesterday;
    for (const QString& name : DataFiles) {
        yesterday.insert(name, "yesterday's " + name.toLatin1());
        writeFile(QDir(backup.path()).filePath(name), yesterday[name]);
    }

    // SIGXFSZ is ignored, so a write past the limit fails with EFBIG instead of killing the test
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit previous;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    struct rlimit limited = previous;
    limited.rlim_cur = 6000;
    // Only the soft limit is lowered, so setting it back to previous is allowed.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    BackupCopy copy(folder.data(), folder.feedback());
    const bool done = copy.run(BackupCopy::Direction::Backup, backup.path());
    // The limit is put back before any QCOMPARE, which could return early and leave it lowered for
    // the other tests.
    setrlimit(RLIMIT_FSIZE, &previous);

    QVERIFY(!done);
    QVERIFY(copy.copied().isEmpty());
    QCOMPARE(folder.feedback().messageTexts(),
             QStringList{"Backup Not Completed! resbook.txt: A file is too large for the disk."});
    QCOMPARE(filesIn(backup.path()), (QStringList{"members.txt", "resbook.txt", "rtimes.txt", "tset.txt"}));
    for (const QString& name : DataFiles)
        QCOMPARE(contentsOf(QDir(backup.path()).filePath(name)), yesterday[name]);
}

// A backup killed while copying leaves its hidden folder; one killed while replacing has moved some
// of the earlier files aside. The next backup into that folder clears both, and a restore killed in
// the program's folder is cleared at start-up, the earlier files put back.
void TestBackupCopy::leftoversOfAKilledRunAreRemoved()
{
    DataFolder folder;
    fill(folder, QStringLiteral("PINE VALLEY"), 101);
    QTemporaryDir backup;
    const QDir target(backup.path());
    // A hidden copy folder left by a killed backup, holding a large partial file.
    QVERIFY(target.mkpath(".linkstar-copy-AbC123"));
    writeFile(target.filePath(".linkstar-copy-AbC123/members.txt"), QByteArray(30000, 'x'));
    // A leftover of another form, beside the data files rather than in a folder.
    writeFile(target.filePath(".members.txt.Qw3rTy"), "an older kind of leftover");

    BackupCopy copy(folder.data(), folder.feedback());
    QVERIFY(copy.run(BackupCopy::Direction::Backup, backup.path()));
    QCOMPARE(filesIn(backup.path()), (QStringList{"members.txt", "resbook.txt", "rtimes.txt", "tset.txt"}));
    // No hidden folder may remain either.
    QCOMPARE(target.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    // A restore killed after it had replaced members.txt: the new one is in place, the earlier one
    // waits in the hidden folder.
    const QDir program(folder.path());
    const QByteArray earlier = contentsOf(folder.filePath("members.txt"));
    // The earlier members.txt waits in "replaced" while a half-restored one is in place and
    // resbook.txt is not yet moved.
    QVERIFY(program.mkpath(".linkstar-copy-Zz9Yy8/replaced"));
    writeFile(program.filePath(".linkstar-copy-Zz9Yy8/replaced/members.txt"), earlier);
    writeFile(folder.filePath("members.txt"), "restored half way");
    writeFile(program.filePath(".linkstar-copy-Zz9Yy8/resbook.txt"), "not yet in place");
    // Called directly, as start-up would, with no BackupCopy run.
    BackupCopy::removeLeftovers(folder.path());
    // The earlier members.txt is back in place of "restored half way".
    QCOMPARE(contentsOf(folder.filePath("members.txt")), earlier);
    QCOMPARE(program.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestBackupCopy::protectedFolderIsNotWritten()
{
    // Root ignores permission bits, so the write would not be refused.
    if (::geteuid() == 0)
        QSKIP("file permissions do not hold for root");
    DataFolder folder;
    QTemporaryDir backup;
    // Read and enter only: nothing can be created in the folder.
    QVERIFY(QFile::setPermissions(backup.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    BackupCopy copy(folder.data(), folder.feedback());
    QVERIFY(!copy.run(BackupCopy::Direction::Backup, backup.path()));
    // Write access is given back before the checks so that QTemporaryDir can still remove the
    // folder if one fails.
    QFile::setPermissions(backup.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(folder.feedback().messageTexts(), QStringList{"Backup Not Completed! The folder cannot be written."});
    // The refused backup wrote nothing, not even temporary files.
    QVERIFY(filesIn(backup.path()).isEmpty());
}

QTEST_MAIN(TestBackupCopy)
#include "tst_backupcopy.moc"
