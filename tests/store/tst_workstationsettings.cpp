/*
 * Tests the per-workstation settings file linkstar.ini kept in the data folder: the defaults when
 * it is missing, the range checks applied to the kiosk timeout and mail values it holds, and what
 * save writes. Values are read when WorkstationSettings is built or the folder is reopened, and
 * setters change only memory until save. Save writes the whole file, leaves it with mode 0600
 * whatever it had before, and reports failure as a FileError. The helpers write a file with chosen
 * permissions, read one back and read its permission bits through stat.
 */
#include "store/fileerror.h"
#include "store/workstationsettings.h"
#include "support/datafolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace {
// Permission bits only, e.g. 0600; -1 when stat fails, as for a missing file.
int modeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions)
{
    QFile file(path);
    // QVERIFY returns only from this helper, so a failure here is logged but the calling test goes
    // on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // The permissions are set after the write, so even a read-only mode does not stop the bytes
    // going in.
    QVERIFY(file.setPermissions(permissions));
}
} // namespace

class TestWorkstationSettings : public QObject
{
    Q_OBJECT
private slots:
    void aWorkstationWithoutAFileHasTheDefaults();
    void kioskTimeoutFromTheFile_data();
    void kioskTimeoutFromTheFile();
    void mailSettingsFromTheFile_data();
    void mailSettingsFromTheFile();
    void aSaveWritesAnOwnerOnlyFileReadBackAtTheNextStart();
    void mailSignInIsReadBackExactly();
    void anOlderFileOpenToOthersIsClosedBySave();
    void aFileThatCannotBeWrittenIsReported();
    void tsetIsNotTouched();
};

void TestWorkstationSettings::aWorkstationWithoutAFileHasTheDefaults()
{
    DataFolder folder;
    QCOMPARE(folder.data().workstation().kioskTimeout(), 60);
    // The file is looked for in the data folder itself, under this fixed name.
    QCOMPARE(folder.data().workstation().path(), folder.filePath("linkstar.ini"));
    // Reading creates nothing.
    QVERIFY(!QFile::exists(folder.filePath("linkstar.ini")));
}

void TestWorkstationSettings::kioskTimeoutFromTheFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("seconds");
    // Accepted values run from 0 to 3600 inclusive; a value outside that, one that does not parse,
    // or one under another group gives the default 60.
    QTest::newRow("off") << QByteArray("[Kiosk]\nTimeout=0\n") << 0;
    QTest::newRow("two minutes") << QByteArray("[Kiosk]\nTimeout=120\n") << 120;
    QTest::newRow("the longest") << QByteArray("[Kiosk]\nTimeout=3600\n") << 3600;
    QTest::newRow("too long") << QByteArray("[Kiosk]\nTimeout=3601\n") << 60;
    QTest::newRow("negative") << QByteArray("[Kiosk]\nTimeout=-5\n") << 60;
    QTest::newRow("not a number") << QByteArray("[Kiosk]\nTimeout=soon\n") << 60;
    QTest::newRow("other group") << QByteArray("[Mail]\nTimeout=5\n") << 60;
    QTest::newRow("empty file") << QByteArray() << 60;
}

void TestWorkstationSettings::kioskTimeoutFromTheFile()
{
    QFETCH(QByteArray, file);
    QFETCH(int, seconds);
    QTemporaryDir dir;
    writeFile(dir.filePath("linkstar.ini"), file, QFile::ReadOwner | QFile::WriteOwner);
    const WorkstationSettings settings(dir.path());
    QCOMPARE(settings.kioskTimeout(), seconds);
}

void TestWorkstationSettings::mailSettingsFromTheFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("security");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // The defaults are port 25, security 0 and an empty sign-in; a port must be 1–65535 and a
    // security value 0–2, or the default is kept.
    QTest::newRow("empty file") << QByteArray() << 25 << 0 << QString() << QString();
    QTest::newRow("STARTTLS on 587") << QByteArray(
                                            "[Mail]\nPort=587\nSecurity=1\nUser=pro@club.example\nPassword=Tee0ff\n")
                                     << 587 << 1 << QStringLiteral("pro@club.example") << QStringLiteral("Tee0ff");
    QTest::newRow("TLS on 465") << QByteArray("[Mail]\nPort=465\nSecurity=2\n") << 465 << 2 << QString() << QString();
    QTest::newRow("port 0") << QByteArray("[Mail]\nPort=0\n") << 25 << 0 << QString() << QString();
    QTest::newRow("port too high") << QByteArray("[Mail]\nPort=65536\n") << 25 << 0 << QString() << QString();
    QTest::newRow("port not a number") << QByteArray("[Mail]\nPort=smtp\n") << 25 << 0 << QString() << QString();
    QTest::newRow("unknown security") << QByteArray("[Mail]\nSecurity=3\n") << 25 << 0 << QString() << QString();
    QTest::newRow("negative security") << QByteArray("[Mail]\nSecurity=-1\n") << 25 << 0 << QString() << QString();
}

void TestWorkstationSettings::mailSettingsFromTheFile()
{
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    writeFile(dir.filePath("linkstar.ini"), file, QFile::ReadOwner | QFile::WriteOwner);
    const WorkstationSettings settings(dir.path());
    QTEST(settings.mailPort(), "port");
    QTEST(settings.mailSecurity(), "security");
    QTEST(settings.mailUser(), "user");
    QTEST(settings.mailPassword(), "password");
}

void TestWorkstationSettings::aSaveWritesAnOwnerOnlyFileReadBackAtTheNextStart()
{
    DataFolder folder;
    folder.data().workstation().setKioskTimeout(25);
    QCOMPARE(folder.data().workstation().save(), FileError::None);
    const QString path = folder.filePath("linkstar.ini");
    // 0600 gives read and write to the owner only.
    QCOMPARE(modeOf(path), 0600);
    QCOMPARE(contentsOf(path), QByteArray("[Kiosk]\nTimeout=25\n"));
    QVERIFY(folder.reopen());
    QCOMPARE(folder.data().workstation().kioskTimeout(), 25);

    // Out of range values are kept within it.
    folder.data().workstation().setKioskTimeout(-1);
    QCOMPARE(folder.data().workstation().kioskTimeout(), 0);
    folder.data().workstation().setKioskTimeout(100000);
    QCOMPARE(folder.data().workstation().kioskTimeout(), 3600);
}

void TestWorkstationSettings::mailSignInIsReadBackExactly()
{
    // Characters with a meaning in the file's syntax come back as typed.
    const QString password = QStringLiteral("a;b=c \"q\" \\ ü, #x");
    DataFolder folder;
    WorkstationSettings& settings = folder.data().workstation();
    settings.setMailPort(587);
    settings.setMailSecurity(1);
    settings.setMailUser(QStringLiteral("pro@club.example"));
    settings.setMailPassword(password);
    QCOMPARE(settings.save(), FileError::None);
    QCOMPARE(modeOf(folder.filePath("linkstar.ini")), 0600);
    QVERIFY(folder.reopen());
    const WorkstationSettings& reread = folder.data().workstation();
    QCOMPARE(reread.mailPort(), 587);
    QCOMPARE(reread.mailSecurity(), 1);
    QCOMPARE(reread.mailUser(), QStringLiteral("pro@club.example"));
    QCOMPARE(reread.mailPassword(), password);
}

void TestWorkstationSettings::anOlderFileOpenToOthersIsClosedBySave()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("linkstar.ini");
    // The mode here is 0646: owner read and write, group read, others read and write.
    writeFile(path, "[Kiosk]\nTimeout=30\n",
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther);
    WorkstationSettings settings(dir.path());
    QCOMPARE(settings.kioskTimeout(), 30);
    settings.setKioskTimeout(0);
    QCOMPARE(settings.save(), FileError::None);
    // Save narrows the mode to 0600 even for a file that already existed.
    QCOMPARE(modeOf(path), 0600);
    QCOMPARE(contentsOf(path), QByteArray("[Kiosk]\nTimeout=0\n"));
}

void TestWorkstationSettings::aFileThatCannotBeWrittenIsReported()
{
    QTemporaryDir dir;
    // A folder where the file belongs cannot be written by anyone, the owner of every file included.
    QVERIFY(QDir(dir.path()).mkdir("linkstar.ini"));
    WorkstationSettings settings(dir.path());
    settings.setKioskTimeout(10);
    // A directory at the file's path makes save fail with PathFileAccess; the timeout set before
    // it stays in memory.
    QCOMPARE(settings.save(), FileError::PathFileAccess);
    // Once the way is clear, the next save writes.
    QVERIFY(QDir(dir.path()).rmdir("linkstar.ini"));
    // The second save writes the 10 set before the failed one.
    QCOMPARE(settings.save(), FileError::None);
    QCOMPARE(contentsOf(dir.filePath("linkstar.ini")), QByteArray("[Kiosk]\nTimeout=10\n"));
}

void TestWorkstationSettings::tsetIsNotTouched()
{
    DataFolder folder;
    const QByteArray before = contentsOf(folder.filePath("tset.txt"));
    folder.data().workstation().setKioskTimeout(0);
    QCOMPARE(folder.data().workstation().save(), FileError::None);
    // Save writes only linkstar.ini; tset.txt keeps its bytes.
    QCOMPARE(contentsOf(folder.filePath("tset.txt")), before);
}

QTEST_GUILESS_MAIN(TestWorkstationSettings)
#include "tst_workstationsettings.moc"
