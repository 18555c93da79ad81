// The indexes built at start-up from files long enough to be read mapped: every member is found by
// its code and listed in name order, every booking under its date, exactly as records written one by
// one would be indexed.
#include "store/conversions.h"
#include "store/indexsort.h"
#include "support/datafolder.h"

#include <QFile>
#include <QTest>

namespace {
// Builds six letters from A to G out of the base-7 digits of (i * 7919) % 4093, lowest digit
// first. For example, i = 1 gives 3826 and EABEBA. Only 4093 values exist, so the 3000 members
// share many keys.
QString lastNameOf(int i)
{
    // Five-letter keys that repeat, so that equal keys meet in the sort.
    QString name;
    for (int k = 0, n = (i * 7919) % 4093; k < 6; ++k, n /= 7)
        name += QChar(u'A' + n % 7);
    return name;
}

// Truncate replaces whatever the data set wrote on creation, so the file holds just these records.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
} // namespace

class TestLargeIndexes : public QObject
{
    Q_OBJECT
private slots:
    void everyMemberOfALargeFileIsIndexed();
    void everyBookingOfALargeFileIsUnderItsDate();
};

void TestLargeIndexes::everyMemberOfALargeFileIsIndexed()
{
    constexpr int Count = 3000; // 4.5 MB
    DataFolder folder;
    QByteArray bytes;
    MemberNameIndex expectedNames;
    for (int i = 1; i <= Count; ++i) {
        MemberRecord member = MemberRecord::blank();
        // Record 1 carries the guest code and the others carry codes 10002 to 13000, so each code
        // names exactly one record.
        member.MemberCode = qint16(i == 1 ? Conversions::GuestCode : 10000 + i);
        member.LastName = lastNameOf(i);
        bytes += member.encode();
        MemberNameEntry entry;
        entry.RecordNumber = qint16(i);
        // The expected entries use the first five letters and are built in record order, then
        // sorted by the same sortNameIndex. Equal keys must therefore come out in the same order
        // as in the index built at start-up.
        const QByteArray key = lastNameOf(i).left(5).toLatin1();
        std::copy(key.begin(), key.end(), entry.NameKey.begin());
        expectedNames.push_back(entry);
    }
    sortNameIndex(expectedNames);
    QVERIFY(writeAll(folder.filePath("members.txt"), bytes));
    // Reopening builds both member indexes from the file just written.
    QVERIFY(folder.reopen());

    MemberStore& members = folder.data().members();
    for (int i = 2; i <= Count; ++i)
        QCOMPARE(members.findByCode(10000 + i), i);
    QCOMPARE(members.findByCode(Conversions::GuestCode), 1);
    QCOMPARE(members.nameIndex().size(), expectedNames.size());
    for (std::size_t i = 0; i < expectedNames.size(); ++i) {
        QCOMPARE(members.nameIndex()[i].RecordNumber, expectedNames[i].RecordNumber);
        QCOMPARE(members.nameIndex()[i].NameKey, expectedNames[i].NameKey);
    }
}

void TestLargeIndexes::everyBookingOfALargeFileIsUnderItsDate()
{
    constexpr int Count = 9000; // 1.5 MB
    constexpr int Days = 90;
    DataFolder folder;
    QByteArray bytes;
    for (int i = 1; i <= Count; ++i) {
        BookingRecord booking = BookingRecord::blank();
        booking.MemberCode = 999;
        // 37 and 90 share no factor, so (i * 37) % 90 takes every value once in each run of 90
        // bookings, giving 100 bookings per day.
        booking.DateCode = Conversions::codeOf(QDate(2024, 3, 1).addDays((i * 37) % Days));
        booking.TeeTime = qint16(360 + i % 700);
        booking.Players = 1;
        bytes += booking.encode();
    }
    QVERIFY(writeAll(folder.filePath("resbook.txt"), bytes));
    QVERIFY(folder.reopen());

    int found = 0;
    for (int day = 0; day < Days; ++day) {
        const qint32 date = Conversions::codeOf(QDate(2024, 3, 1).addDays(day));
        std::vector<int> expected;
        for (int i = 1; i <= Count; ++i) {
            if ((i * 37) % Days == day)
                expected.push_back(i);
        }
        std::vector<int> numbers = folder.data().bookings().ofDate(date);
        // The order that ofDate returns is not checked, only which records it lists.
        std::sort(numbers.begin(), numbers.end());
        QCOMPARE(numbers, expected);
        found += int(numbers.size());
    }
    // The daily lists add up to all 9000 bookings.
    QCOMPARE(found, Count);
}

QTEST_GUILESS_MAIN(TestLargeIndexes)
#include "tst_largeindexes.moc"
