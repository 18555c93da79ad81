// The key walk of the indexes: the first bytes of every record, in record order, whether the file is
// read in blocks (a short walk) or mapped (a long one), and a file cut short under a mapped walk ends
// it early instead of ending the program.
#include "store/keyreader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {
constexpr int Length = 1487; // a member record's length: records straddle pages
constexpr int KeyLength = 6;

// Record n: its number in 4 little-endian bytes, "K" and the letter of n mod 26, then filler bytes.
QByteArray recordByHand(int n)
{
    QByteArray record(Length, char(0xEE));
    record[0] = char(n & 0xFF);
    record[1] = char((n >> 8) & 0xFF);
    record[2] = char((n >> 16) & 0xFF);
    record[3] = char((n >> 24) & 0xFF);
    record[4] = 'K';
    record[5] = char('A' + n % 26);
    return record;
}

QByteArray recordsByHand(int count)
{
    QByteArray bytes;
    for (int n = 1; n <= count; ++n)
        bytes += recordByHand(n);
    return bytes;
}

QByteArray keyByHand(int n)
{
    return recordByHand(n).left(KeyLength);
}
} // namespace

class TestKeyReader : public QObject
{
    Q_OBJECT
private slots:
    void handsEveryKeyInRecordOrder_data();
    void handsEveryKeyInRecordOrder();
    void aFileCutShortUnderAMappedWalkEndsIt();

private:
    QString writeRecords(const QString& name, const QByteArray& bytes);
    QTemporaryDir m_dir;
};

QString TestKeyReader::writeRecords(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

void TestKeyReader::handsEveryKeyInRecordOrder_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("stopAfter"); // visit answers false after this many keys (0: never)
    QTest::addColumn<int>("tail");      // bytes of a partial record after the last whole one
    QTest::newRow("short file, read in blocks") << 40 << 1 << 40 << 0 << 0;
    QTest::newRow("long file, mapped") << 3000 << 1 << 3000 << 0 << 0;
    QTest::newRow("long walk from the middle of a page") << 3000 << 7 << 2990 << 0 << 0;
    QTest::newRow("walk past the end stops at the last record") << 3000 << 1 << 3200 << 0 << 700;
    QTest::newRow("visit stops the walk") << 3000 << 1 << 3000 << 1234 << 0;
}

void TestKeyReader::handsEveryKeyInRecordOrder()
{
    QFETCH(int, count);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, stopAfter);
    QFETCH(int, tail);
    const QByteArray bytes = recordsByHand(count) + QByteArray(tail, 'T');
    RecordFile file;
    QCOMPARE(file.open(writeRecords(QStringLiteral("walk%1-%2.txt").arg(first).arg(last), bytes), Length), 0);

    QList<int> numbers;
    QList<QByteArray> keys;
    forEachRecordKey(file, first, last, KeyLength, [&](int number, const char* key) {
        numbers << number;
        keys << QByteArray(key, KeyLength);
        return stopAfter == 0 || numbers.size() < stopAfter;
    });

    const int expectedLast = stopAfter ? first + stopAfter - 1 : std::min(last, count);
    QCOMPARE(numbers.size(), expectedLast - first + 1);
    for (int i = 0; i < numbers.size(); ++i) {
        QCOMPARE(numbers[i], first + i);
        QCOMPARE(keys[i], keyByHand(first + i));
    }
}

void TestKeyReader::aFileCutShortUnderAMappedWalkEndsIt()
{
    constexpr int Count = 6000; // 8.9 MB: a mapped walk of several key blocks
    const QString path = writeRecords(QStringLiteral("cut.txt"), recordsByHand(Count));
    RecordFile file;
    QCOMPARE(file.open(path, Length), 0);

    // Another program cuts the file to its first 100 records while the first keys are handed out.
    // Whole records as keys, so that the walk copies few at a time and meets the cut.
    int visited = 0;
    bool cut = false;
    forEachRecordKey(file, 1, Count, Length, [&](int number, const char* key) {
        if (!cut) {
            cut = ::truncate(QFile::encodeName(path).constData(), qint64(100) * Length) == 0;
        }
        if (QByteArray(key, KeyLength) != keyByHand(number))
            return false;
        ++visited;
        return true;
    });

    QVERIFY(cut);
    // The keys copied before the cut were whole; the walk ended at the first page it could not read.
    QVERIFY2(visited >= 100 && visited < Count, qPrintable(QString::number(visited)));
    QCOMPARE(file.count(), 100);
}

QTEST_GUILESS_MAIN(TestKeyReader)
#include "tst_keyreader.moc"
