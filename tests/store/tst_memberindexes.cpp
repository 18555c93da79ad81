/*
 * Checks the shell sort used for the indexes and the member indexes that a DataFolder keeps. It
 * covers the guest entry of a new data set, lookup by code, and both indexes following an edited
 * record once updateIndexes is called. The comparator passed to indexSort answers whether its
 * first entry belongs after the second, so std::greater gives ascending order.
 */
#include "store/indexsort.h"
#include "store/memberlookup.h"
#include "support/datafolder.h"

#include <QTest>

class TestMemberIndexes : public QObject
{
    Q_OBJECT
private slots:
    void shellSortKeepsEqualKeysInTheirFixedOrder();
    void shellSortSortsAnyOrder();
    void newDataSetIndexesTheGuests();
    void findByCode();
    void editedMemberMovesInBothIndexes();
};

void TestMemberIndexes::shellSortKeepsEqualKeysInTheirFixedOrder()
{
    // (record, key), traced by hand through the passes of gap 2 and gap 1: equal keys end up in this
    // order, none lost.
    std::vector<std::pair<int, int>> entries = {{1, 5}, {2, 3}, {3, 5}, {4, 1}, {5, 3}};
    indexSort(entries, [](const auto& a, const auto& b) { return a.second > b.second; });
    // The sort is not stable: record 5 now comes before record 2 under key 3, and this exact order
    // is pinned.
    const std::vector<std::pair<int, int>> expected = {{4, 1}, {5, 3}, {2, 3}, {1, 5}, {3, 5}};
    QCOMPARE(entries, expected);
}

void TestMemberIndexes::shellSortSortsAnyOrder()
{
    std::vector<int> keys;
    // 2000 values folded into the range 0 to 1012 must repeat, so equal keys meet in the sort.
    for (int i = 0; i < 2000; ++i)
        keys.push_back((i * 7919) % 1013);
    std::vector<int> expected = keys;
    std::sort(expected.begin(), expected.end());
    indexSort(keys, std::greater<int>());
    QCOMPARE(keys, expected);
}

void TestMemberIndexes::newDataSetIndexesTheGuests()
{
    DataFolder folder;
    const MemberStore& members = folder.data().members();
    QCOMPARE(members.codeIndex().size(), std::size_t(1));
    QCOMPARE(members.codeIndex()[0].RecordNumber, 1);
    QCOMPARE(members.codeIndex()[0].MemberCode, 999);
    // The name key holds the first five letters of the last name, so GUESTS gives GUEST.
    QCOMPARE(QByteArray(members.nameIndex()[0].NameKey.data(), 5), QByteArray("GUEST"));
}

void TestMemberIndexes::findByCode()
{
    DataFolder folder;
    folder.addMember(500, QStringLiteral("SMITH"));
    folder.addMember(120, QStringLiteral("JONES"));
    MemberRecord found;
    // The guests are record 1, and members 500 and 120 were appended as records 2 and 3. A hit
    // also fills found and moves the file's current record to the match.
    QCOMPARE(folder.data().members().findByCode(999, &found), 1);
    QCOMPARE(found.LastName.trimmed(), QStringLiteral("GUESTS"));
    QCOMPARE(folder.data().members().findByCode(120, &found), 3);
    QCOMPARE(found.LastName.trimmed(), QStringLiteral("JONES"));
    QCOMPARE(folder.data().members().file().currentRecord(), 3);
    found.LastName = QStringLiteral("UNCHANGED");
    // A miss returns 0 and leaves found as it was.
    QCOMPARE(folder.data().members().findByCode(121, &found), 0);
    QCOMPARE(found.LastName, QStringLiteral("UNCHANGED"));
}

void TestMemberIndexes::editedMemberMovesInBothIndexes()
{
    DataFolder folder;
    const int number = folder.addMember(300, QStringLiteral("BAKER"));
    MemberStore& members = folder.data().members();
    MemberRecord member = members.readOrBlank(number);
    member.LastName = QStringLiteral("ZIMMER");
    member.MemberCode = 301;
    QCOMPARE(members.write(number, member), 0);
    // write changes only the file; the code and name indexes follow only after updateIndexes.
    members.updateIndexes(number, member);
    QCOMPARE(members.findByCode(300), 0);
    QCOMPARE(members.findByCode(301), number);
    QVERIFY(MemberLookup::find(members, QStringLiteral("BAK"), folder.feedback()).isEmpty());
    QCOMPARE(MemberLookup::find(members, QStringLiteral("ZIM"), folder.feedback()).size(), 1);
}

QTEST_GUILESS_MAIN(TestMemberIndexes)
#include "tst_memberindexes.moc"
