/*
 * Checks MemberLookup::find, which turns typed text into a list of members, and itemOf, which lays
 * out one member's list line. Text of digits looks a member up by code. Other text, with
 * surrounding blanks dropped, matches the first five letters of the last name exactly, case
 * included. A code nobody holds beeps once. Each test adds its members through DataFolder, on top
 * of the guest record.
 */
#include "store/dataset.h"
#include "store/memberlookup.h"
#include "support/datafolder.h"

#include <QTest>

class TestMemberLookup : public QObject
{
    Q_OBJECT
private slots:
    void find_data();
    void find();
    void unknownCodeBeeps_data();
    void unknownCodeBeeps();
    void itemLayout();
};

void TestMemberLookup::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("codes");
    // Case counts, so Smart is not found by SM. Matches come in name-key order, which puts SMALL
    // before SMITH.
    QTest::newRow("prefix, name-key order, case-sensitive")
        << "SM" << QStringList{"SMALL", "SMITH", "SMYTHE"} << QList<int>{415, 411, 412};
    QTest::newRow("only five letters compared") << "SMITHSON" << QStringList{"SMITH"} << QList<int>{411};
    QTest::newRow("blanks around the text") << "  JON " << QStringList{"JONES"} << QList<int>{414};
    // Text that matches no name lists every member in name-key order, with lower-case Smart after
    // every upper-case name.
    QTest::newRow("everyone") << "XX" << QStringList{"GUESTS", "JONES", "SMALL", "SMITH", "SMYTHE", "Smart"}
                              << QList<int>{999, 414, 415, 411, 412, 413};
    QTest::newRow("by code") << "412" << QStringList{"SMYTHE"} << QList<int>{412};
    // A negative number finds nothing and, unlike an unknown code, does not beep.
    QTest::newRow("negative finds nothing") << "-5" << QStringList{} << QList<int>{};
}

void TestMemberLookup::find()
{
    DataFolder folder;
    folder.addMember(411, QStringLiteral("SMITH"), QStringLiteral("ANN"));
    folder.addMember(412, QStringLiteral("SMYTHE"), QStringLiteral("BOB"));
    folder.addMember(413, QStringLiteral("Smart"));
    folder.addMember(414, QStringLiteral("JONES"));
    folder.addMember(415, QStringLiteral("SMALL"));
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, codes);
    const QList<MemberItem> items = MemberLookup::find(folder.data().members(), text, folder.feedback());
    QStringList foundNames;
    QList<int> foundCodes;
    for (const MemberItem& item : items) {
        // The last name is the part of the text before the first blank.
        foundNames << item.text.section(u' ', 0, 0);
        foundCodes << item.code;
    }
    QCOMPARE(foundNames, names);
    QCOMPARE(foundCodes, codes);
    QCOMPARE(folder.feedback().beeps, 0);
}

void TestMemberLookup::unknownCodeBeeps_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("no member holds it") << "777";
    // 40000 lies beyond the 16-bit member codes and still counts as an unknown code.
    QTest::newRow("beyond any code") << "40000";
}

void TestMemberLookup::unknownCodeBeeps()
{
    QFETCH(QString, text);
    DataFolder folder;
    folder.addMember(411, QStringLiteral("SMITH"));
    QVERIFY(MemberLookup::find(folder.data().members(), text, folder.feedback()).isEmpty());
    QCOMPARE(folder.feedback().beeps, 1);
}

void TestMemberLookup::itemLayout()
{
    MemberRecord member = MemberRecord::blank();
    member.LastName = QStringLiteral("SMITH");
    member.FirstName = QStringLiteral("ANN");
    member.MemberCode = 411;
    const MemberItem item = MemberLookup::itemOf(member);
    // For this member the line is the last name, a blank, the first name padded to 12, 50 blanks,
    // a blank and then the code.
    QCOMPARE(item.text, QStringLiteral("SMITH ANN         ") + QString(50, u' ') + QStringLiteral(" 411"));
    QCOMPARE(item.code, 411);
    member.MemberCode = 1234;
    QCOMPARE(MemberLookup::itemOf(member).code, 1234);
    QVERIFY(MemberLookup::itemOf(member).text.endsWith(QStringLiteral(" 1234")));
}

QTEST_MAIN(TestMemberLookup)
#include "tst_memberlookup.moc"
