#include "store/indexsort.h"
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
    void search_data();
    void search();
    void searchForAnUnknownCodeBeeps();
    void listItemLayout();
    void editedMemberMovesInBothIndexes();
};

void TestMemberIndexes::shellSortKeepsEqualKeysInTheirFixedOrder()
{
    // (record, key), traced by hand through the passes of gap 2 and gap 1: equal keys end up in this
    // order, none lost.
    std::vector<std::pair<int, int>> entries = {{1, 5}, {2, 3}, {3, 5}, {4, 1}, {5, 3}};
    indexSort(entries, [](const auto& a, const auto& b) { return a.second > b.second; });
    const std::vector<std::pair<int, int>> expected = {{4, 1}, {5, 3}, {2, 3}, {1, 5}, {3, 5}};
    QCOMPARE(entries, expected);
}

void TestMemberIndexes::shellSortSortsAnyOrder()
{
    std::vector<int> keys;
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
    QCOMPARE(QByteArray(members.nameIndex()[0].NameKey.data(), 5), QByteArray("GUEST"));
}

void TestMemberIndexes::findByCode()
{
    DataFolder folder;
    folder.addMember(500, QStringLiteral("SMITH"));
    folder.addMember(120, QStringLiteral("JONES"));
    MemberRecord found;
    QCOMPARE(folder.data().members().findByCode(999, &found), 1);
    QCOMPARE(found.LastName.trimmed(), QStringLiteral("GUESTS"));
    QCOMPARE(folder.data().members().findByCode(120, &found), 3);
    QCOMPARE(found.LastName.trimmed(), QStringLiteral("JONES"));
    QCOMPARE(folder.data().members().file().currentRecord(), 3);
    found.LastName = QStringLiteral("UNCHANGED");
    QCOMPARE(folder.data().members().findByCode(121, &found), 0);
    QCOMPARE(found.LastName, QStringLiteral("UNCHANGED"));
}

void TestMemberIndexes::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("prefix, name-key order, case-sensitive") << "SM" << QStringList{"SMALL", "SMITH", "SMYTHE"};
    QTest::newRow("only five letters compared") << "SMITHSON" << QStringList{"SMITH"};
    QTest::newRow("everyone") << "XX" << QStringList{"GUESTS", "JONES", "SMALL", "SMITH", "SMYTHE", "Smart"};
    QTest::newRow("by code") << "412" << QStringList{"SMYTHE"};
    QTest::newRow("negative finds nothing") << "-5" << QStringList{};
}

void TestMemberIndexes::search()
{
    DataFolder folder;
    folder.addMember(411, QStringLiteral("SMITH"), QStringLiteral("ANN"));
    folder.addMember(412, QStringLiteral("SMYTHE"), QStringLiteral("BOB"));
    folder.addMember(413, QStringLiteral("Smart"));
    folder.addMember(414, QStringLiteral("JONES"));
    folder.addMember(415, QStringLiteral("SMALL"));
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    const QStringList items = folder.data().members().search(text, folder.feedback());
    QStringList found;
    for (const QString& item : items)
        found << item.section(u' ', 0, 0);
    QCOMPARE(found, names);
    QCOMPARE(folder.feedback().beeps, 0);
}

void TestMemberIndexes::searchForAnUnknownCodeBeeps()
{
    DataFolder folder;
    QVERIFY(folder.data().members().search(QStringLiteral("777"), folder.feedback()).isEmpty());
    QCOMPARE(folder.feedback().beeps, 1);
}

void TestMemberIndexes::listItemLayout()
{
    MemberRecord member = MemberRecord::blank();
    member.LastName = QStringLiteral("SMITH");
    member.FirstName = QStringLiteral("ANN");
    member.MemberCode = 411;
    const QString item = MemberStore::listItem(member);
    QCOMPARE(item, QStringLiteral("SMITH ANN         ") + QString(50, u' ') + QStringLiteral(" 411"));
    QCOMPARE(MemberStore::codeOfItem(item), 411);
    member.MemberCode = 1234;
    QCOMPARE(MemberStore::codeOfItem(MemberStore::listItem(member)), 1234);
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
    members.updateIndexes(number, member);
    QCOMPARE(members.findByCode(300), 0);
    QCOMPARE(members.findByCode(301), number);
    QVERIFY(members.search(QStringLiteral("BAK"), folder.feedback()).isEmpty());
    QCOMPARE(members.search(QStringLiteral("ZIM"), folder.feedback()).size(), 1);
}

QTEST_GUILESS_MAIN(TestMemberIndexes)
#include "tst_memberindexes.moc"
