/*
 * Checks how a DataSet opens its folder: the files a first run creates, where data files go when
 * the settings name a host directory, and how that directory is read from the stored text. It also
 * covers the owner-only settings file, the record limit, and the cart and restriction stores.
 * DataFolder from the test support gives each test a fresh, opened data set together with its
 * feedback. The last test checks the guard that lets only one copy of the program run.
 */
#include "store/singleinstanceguard.h"
#include "support/datafolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace {
void writeSettings(const QString& folder, const SettingsRecord& settings)
{
    // tset.txt is the settings file. It stays in the given folder even when the settings send the
    // data files elsewhere.
    QFile file(QDir(folder).filePath("tset.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(settings.encode());
}
} // namespace

class TestDataSet : public QObject
{
    Q_OBJECT
private slots:
    void firstRunInAnEmptyFolder();
    void secondStartAddsNoSecondGuest();
    void missingHostDirectoryIsAWrongPath();
    void hostPrefix_data();
    void hostPrefix();
    void dataFilesInTheHostDirectory();
    void settingsFileIsOwnerOnly();
    void aFileBeyond32767RecordsIsAnOverflow();
    void cartCountFollowsTheDay();
    void restrictionLookupTakesTheFirstRecordOfADate();
    void secondCopyOfTheProgramIsRefused();
};

void TestDataSet::firstRunInAnEmptyFolder()
{
    DataFolder folder;
    QVERIFY(folder.feedback().messages.isEmpty());
    for (const char* name : {"tset.txt", "members.txt", "resbook.txt", "carts.txt", "rtimes.txt"})
        QVERIFY2(QFile::exists(folder.filePath(name)), name);
    // A fresh folder holds exactly one member record of 1487 bytes (the all-guests entry), one
    // settings record of 2241 bytes, and no bookings.
    QCOMPARE(QFileInfo(folder.filePath("members.txt")).size(), qint64(1487));
    QCOMPARE(QFileInfo(folder.filePath("tset.txt")).size(), qint64(2241));
    QCOMPARE(QFileInfo(folder.filePath("resbook.txt")).size(), qint64(0));
    const MemberRecord guests = folder.data().members().readOrBlank(1);
    QCOMPARE(guests.MemberCode, 999);
    // The first name is blank-padded to its field width, and the comparison includes those blanks.
    QCOMPARE(guests.FirstName, QStringLiteral("ALL         "));
    QCOMPARE(guests.LastName.trimmed(), QStringLiteral("GUESTS"));
    QCOMPARE(guests.MemberClass, 5);
    QCOMPARE(folder.data().settings().GuestEntryNumber, 999);
    QVERIFY(folder.data().bookings().dayIndex().empty());
    // Everything else of the settings is blank.
    SettingsRecord expected = SettingsRecord::blank();
    expected.GuestEntryNumber = 999;
    QFile tset(folder.filePath("tset.txt"));
    QVERIFY(tset.open(QIODevice::ReadOnly));
    QCOMPARE(tset.readAll(), expected.encode());
}

void TestDataSet::secondStartAddsNoSecondGuest()
{
    DataFolder folder;
    // Opening the same folder again must find the existing guest record rather than append a
    // second one.
    QVERIFY(folder.reopen());
    QCOMPARE(folder.data().members().count(), 1);
    QCOMPARE(folder.data().members().codeIndex().size(), std::size_t(1));
}

void TestDataSet::missingHostDirectoryIsAWrongPath()
{
    QTemporaryDir dir;
    SettingsRecord settings = SettingsRecord::blank();
    // The host directory names a folder that does not exist, so open must fail with one message
    // before any data file is created.
    settings.HostDirectory = dir.filePath("missing") + "/";
    writeSettings(dir.path(), settings);
    DataSet data(dir.path());
    RecordingFeedback feedback;
    QVERIFY(!data.open(feedback));
    QCOMPARE(feedback.messages.size(), 1);
    QCOMPARE(feedback.messages[0].text, QStringLiteral("Wrong Path! Enter New Path in Default Settings"));
    QCOMPARE(feedback.messages[0].title, QStringLiteral("Attention"));
    QVERIFY(!data.bookings().isOpen());
    QVERIFY(!data.restrictions().isOpen());
    QVERIFY(!QFile::exists(dir.filePath("members.txt")));
}

void TestDataSet::hostPrefix_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("blank") << ""
                           << "";
    // Stored text whose first character sorts before '1', as a blank, a dot or a zero does, gives
    // no prefix, so the data files stay in the program folder.
    QTest::newRow("dot folder sorts before 1") << ".\\data\\"
                                               << "";
    QTest::newRow("zero sorts before 1") << "0data/"
                                         << "";
    QTest::newRow("absolute path") << "/srv/club/"
                                   << "/srv/club/";
    // Backslashes become slashes and surrounding blanks are dropped; other paths are kept as
    // written.
    QTest::newRow("backslashes read as slashes") << "\\\\server\\share\\"
                                                 << "//server/share/";
    QTest::newRow("drive letter") << "D:\\LINK\\"
                                  << "D:/LINK/";
    QTest::newRow("relative name") << "shared/"
                                   << "shared/";
    QTest::newRow("blanks trimmed") << "  /srv/club/   "
                                    << "/srv/club/";
}

void TestDataSet::hostPrefix()
{
    QFETCH(QString, stored);
    QTEST(DataSet::hostPrefixOf(stored), "prefix");
}

void TestDataSet::dataFilesInTheHostDirectory()
{
    QTemporaryDir program, host;
    SettingsRecord settings = SettingsRecord::blank();
    settings.HostDirectory = host.path() + "/";
    writeSettings(program.path(), settings);
    DataSet data(program.path());
    RecordingFeedback feedback;
    QVERIFY(data.open(feedback));
    // Data files go to the host directory, while the settings file stays with the program.
    QVERIFY(QFile::exists(host.filePath("members.txt")));
    QVERIFY(!QFile::exists(program.filePath("members.txt")));
    QVERIFY(QFile::exists(program.filePath("tset.txt")));
    QVERIFY(!QFile::exists(host.filePath("tset.txt")));
}

void TestDataSet::settingsFileIsOwnerOnly()
{
    DataFolder folder;
    struct stat info;
    QVERIFY(::stat(QFile::encodeName(folder.filePath("tset.txt")).constData(), &info) == 0);
    // Only the permission bits are compared: read and write for the owner, nothing for group or
    // others.
    QCOMPARE(int(info.st_mode & 0777), 0600);
}

void TestDataSet::aFileBeyond32767RecordsIsAnOverflow()
{
    DataFolder folder;
    // The files are closed first, so resbook.txt can be rewritten here and then read afresh by
    // reopen.
    folder.data().closeAll();
    QFile resbook(folder.filePath("resbook.txt"));
    QVERIFY(resbook.open(QIODevice::WriteOnly));
    // 32768 records of 166 bytes is one record past RecordFile::MaxRecords (32767), which opening
    // reports as error 6.
    QVERIFY(resbook.resize(qint64(32768) * 166));
    resbook.close();
    QVERIFY(!folder.reopen());
    QCOMPARE(folder.feedback().lastMessage(), QStringLiteral("Error Number 6"));
}

void TestDataSet::cartCountFollowsTheDay()
{
    DataFolder folder;
    CartStore& carts = folder.data().carts();
    // These are the codes of two consecutive days, 12 and 13 December 2026, built as year * 420 +
    // month * 32 + day.
    const qint32 yesterday = 2026 * 420 + 12 * 32 + 12, today = yesterday + 1;
    QCOMPARE(carts.cartsAdded(today), 0);
    QCOMPARE(carts.addCart(yesterday), 0);
    QCOMPARE(carts.addCart(yesterday), 0);
    QCOMPARE(carts.cartsAdded(yesterday), 2);
    // Carts added yesterday do not count for today; the count is kept per date.
    QCOMPARE(carts.cartsAdded(today), 0);
    QCOMPARE(carts.addCart(today), 0);
    QCOMPARE(carts.cartsAdded(today), 1);
    QCOMPARE(QFileInfo(folder.filePath("carts.txt")).size(), qint64(6));
}

void TestDataSet::restrictionLookupTakesTheFirstRecordOfADate()
{
    DataFolder folder;
    RestrictionStore& store = folder.data().restrictions();
    const qint32 date = 2026 * 420 + 6 * 32 + 1;
    RestrictionRecord first = RestrictionRecord::blank();
    first.EventDate = date;
    first.Carts = {1, 2, 3, 4};
    RestrictionRecord second = first;
    second.Carts = {9, 9, 9, 9};
    RestrictionRecord other = RestrictionRecord::blank();
    other.EventDate = date + 1;
    // Record 1 holds the next day, so the first match for the date is record 2.
    QCOMPARE(store.append(other), 0);
    QCOMPARE(store.append(first), 0);
    QCOMPARE(store.append(second), 0);
    RestrictionRecord found;
    QCOMPARE(store.findByDate(date, &found), 2);
    QCOMPARE(found.Carts[3], 4);
    // Only the first record of the date counts: 1 + 2 + 3 + 4 = 10, and the 9s of record 3 are
    // ignored. A date with no record gives 0.
    QCOMPARE(store.cartsOfDate(date), 10);
    QCOMPARE(store.cartsOfDate(date + 2), 0);
    QCOMPARE(store.findByDate(0), 0);
}

void TestDataSet::secondCopyOfTheProgramIsRefused()
{
    // The process id in the lock name keeps parallel runs of this test apart.
    const QString name = QStringLiteral("linkstar-test-%1.lock").arg(QCoreApplication::applicationPid());
    SingleInstanceGuard first(name);
    QVERIFY(first.acquire());
    SingleInstanceGuard second(name);
    // A second guard of the same name is refused while the first holds the lock, even within the
    // same process.
    QVERIFY(!second.acquire());
}

QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"
