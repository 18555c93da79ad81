/*
 * Checks RecordFile, which holds fixed-length records numbered from 1 in one file. The count comes
 * from the file length, so appends made through another handle are seen at once, and a partial
 * tail is ignored. Record numbers above RecordFile::MaxRecords (32767) are refused, failures come
 * back as FileError codes with 0 for success, and a file renamed over the open one is noticed and
 * can be reopened.
 */
#include "store/fileerror.h"
#include "store/recordfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

class TestRecordFile : public QObject
{
    Q_OBJECT
private slots:
    void createsAMissingFileEmpty();
    void countComesFromTheLengthAndIgnoresATrailingPart();
    void readPastTheEndLeavesTheBuffer();
    void writeAndAppend();
    void seesAnotherHandlesAppendAtOnce();
    void refusesRecordsBeyond32767();
    void reportsAFailedWrite();
    void missingFolderIsPathNotFound();
    void noticesAReplacedFile();

private:
    QTemporaryDir m_dir;
};

void TestRecordFile::createsAMissingFileEmpty()
{
    RecordFile file;
    // Opening a missing file creates it, empty.
    QCOMPARE(file.open(m_dir.filePath("new.txt"), 6), 0);
    QVERIFY(QFile::exists(m_dir.filePath("new.txt")));
    QCOMPARE(file.count(), 0);
}

void TestRecordFile::countComesFromTheLengthAndIgnoresATrailingPart()
{
    const QString path = m_dir.filePath("partial.txt");
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::WriteOnly));
    // 22 bytes at record length 6 make 3 whole records and a 4-byte tail, which is not counted.
    raw.write(QByteArray(6 * 3 + 4, 'a'));
    raw.close();
    RecordFile file;
    QCOMPARE(file.open(path, 6), 0);
    QCOMPARE(file.count(), 3);
    QByteArray record;
    QVERIFY(!file.read(4, record));
    // An append goes to record 4 and replaces the partial tail.
    int number = 0;
    QCOMPARE(file.append(QByteArray("BBBBBB"), &number), 0);
    QCOMPARE(number, 4);
    QCOMPARE(file.count(), 4);
    QVERIFY(file.read(4, record));
    QCOMPARE(record, QByteArray("BBBBBB"));
}

void TestRecordFile::readPastTheEndLeavesTheBuffer()
{
    RecordFile file;
    QCOMPARE(file.open(m_dir.filePath("empty.txt"), 6), 0);
    QByteArray record("kept");
    // A failed read leaves the buffer untouched. Record 0 is never valid, since numbering starts
    // at 1.
    QVERIFY(!file.read(1, record));
    QCOMPARE(record, QByteArray("kept"));
    QVERIFY(!file.read(0, record));
}

void TestRecordFile::writeAndAppend()
{
    RecordFile file;
    QCOMPARE(file.open(m_dir.filePath("rw.txt"), 4), 0);
    QCOMPARE(file.write(1, QByteArray("AAAA")), 0);
    QCOMPARE(file.append(QByteArray("BBBB")), 0);
    // The current record follows the last record written or appended.
    QCOMPARE(file.currentRecord(), 2);
    QCOMPARE(file.write(1, QByteArray("CCCC")), 0);
    QCOMPARE(file.currentRecord(), 1);
    // Asking for 10 records from record 1 returns only the two that exist, 8 bytes.
    QCOMPARE(file.readBlock(1, 10), QByteArray("CCCCBBBB"));
    // Data whose length differs from the record length is refused.
    QCOMPARE(file.write(1, QByteArray("TOO LONG")), FileError::BadRecordLength);
}

void TestRecordFile::seesAnotherHandlesAppendAtOnce()
{
    const QString path = m_dir.filePath("shared.txt");
    RecordFile first, second;
    QCOMPARE(first.open(path, 4), 0);
    QCOMPARE(second.open(path, 4), 0);
    int a = 0, b = 0;
    QCOMPARE(first.append(QByteArray("1111"), &a), 0);
    // Each append takes the count from the file as it stands, so the second handle lands on record
    // 2 instead of overwriting record 1.
    QCOMPARE(second.append(QByteArray("2222"), &b), 0);
    QCOMPARE(a, 1);
    QCOMPARE(b, 2);
    QCOMPARE(first.count(), 2);
}

void TestRecordFile::refusesRecordsBeyond32767()
{
    const QString path = m_dir.filePath("full.txt");
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::WriteOnly));
    QVERIFY(raw.resize(qint64(RecordFile::MaxRecords) * 6));
    raw.close();
    RecordFile file;
    QCOMPARE(file.open(path, 6), 0);
    QCOMPARE(file.count(), 32767);
    // At the limit, both an append and a write to record 32768 fail with Overflow and leave the
    // file length unchanged.
    QCOMPARE(file.append(QByteArray(6, 'x')), FileError::Overflow);
    QCOMPARE(file.write(32768, QByteArray(6, 'x')), FileError::Overflow);
    QCOMPARE(QFileInfo(path).size(), qint64(32767) * 6);
}

void TestRecordFile::reportsAFailedWrite()
{
    // A file size limit stops the write part-way: the error is reported and no partial record stays.
    const QString path = m_dir.filePath("limited.txt");
    RecordFile file;
    QCOMPARE(file.open(path, 166), 0);
    QCOMPARE(file.append(QByteArray(166, 'a')), 0);
    struct rlimit saved;
    QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
    struct rlimit limited = saved;
    // The limit of 266 bytes lets the second record write only its first 100 bytes.
    limited.rlim_cur = 166 + 100;
    // SIGXFSZ would end the process when the limit is hit; with the signal ignored, the write
    // fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    QVERIFY(setrlimit(RLIMIT_FSIZE, &limited) == 0);
    const int error = file.append(QByteArray(166, 'b'));
    // The limit is restored before any check, since a failing QCOMPARE returns from the test at
    // once.
    setrlimit(RLIMIT_FSIZE, &saved);
    QCOMPARE(error, FileError::DiskFull);
    QCOMPARE(file.count(), 1);
    // The 100 bytes written are removed, leaving the one whole record.
    QCOMPARE(QFileInfo(path).size(), qint64(166));
}

void TestRecordFile::missingFolderIsPathNotFound()
{
    RecordFile file;
    // open creates a missing file but not missing folders.
    QCOMPARE(file.open(m_dir.filePath("no/such/folder/members.txt"), 1487), FileError::PathNotFound);
    QVERIFY(!file.isOpen());
}

void TestRecordFile::noticesAReplacedFile()
{
    const QString path = m_dir.filePath("replaced.txt");
    RecordFile file;
    QCOMPARE(file.open(path, 4), 0);
    QCOMPARE(file.append(QByteArray("OLD1")), 0);
    QVERIFY(!file.isReplaced());
    const QString fresh = m_dir.filePath("replaced.new");
    QFile out(fresh);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("NEW1NEW2");
    out.close();
    // rename puts a new file in place of the open one. isReplaced sees the swap, and reopen reads
    // the new 8 bytes as 2 records.
    QVERIFY(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) == 0);
    QVERIFY(file.isReplaced());
    QCOMPARE(file.reopen(), 0);
    QCOMPARE(file.count(), 2);
}

QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
