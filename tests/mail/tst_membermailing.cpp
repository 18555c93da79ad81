// The rules of a membership mailing: missing values, the checks in order, recipient lists and the
// member lookup.

#include "mail/membermailing.h"
#include "mailingdata.h"
#include "store/memberstore.h"
#include "support/recordingfeedback.h"

#include <QTemporaryDir>
#include <QTest>

// Registers the enum with Qt's meta-type system, so that lookup_data can declare a column of
// MemberMailing::Lookup and QFETCH can read it back.
Q_DECLARE_METATYPE(MemberMailing::Lookup)

class TestMemberMailing : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void missing_data();
    void missing();
    void checksInOrder_data();
    void checksInOrder();
    void recipients_data();
    void recipients();
    void recipientsOfMemberAddedElsewhere();
    void lookup_data();
    void lookup();
    void findsByCode();
    void entries();

private:
    // Each test gets its own temporary folder; the data set below keeps its files in it, so the
    // folder has to outlive the data set.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<DataSet> m_data;
    RecordingFeedback m_feedback;
};

// QTest calls this before every test function and every data row, so each row starts from the
// freshly filled MailingData set. This also undoes the settings that checksInOrder overwrites.
void TestMemberMailing::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_data = std::make_unique<DataSet>(m_folder->path());
    QVERIFY(m_data->open(m_feedback));
    QVERIFY(MailingData::fill(*m_data));
}

// The files are closed before the data set goes, and the folder is removed last, because the data
// set's files live in it.
void TestMemberMailing::cleanup()
{
    m_data->closeAll();
    m_data.reset();
    m_folder.reset();
}

// The rows expect a value to count as missing when it is empty or only blanks, or when it is "0",
// "-" or begins with a dot, as ".mail.org" does. Blanks around a real name do not make it missing.
void TestMemberMailing::missing_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("isMissing");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("blanks") << "    " << true;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("dot") << ".mail.org" << true;
    QTest::newRow("dash") << "-" << true;
    QTest::newRow("one") << "1" << false;
    QTest::newRow("padded name") << "  smtp.pine.org    " << false;
    QTest::newRow("capital") << "A" << false;
}

void TestMemberMailing::missing()
{
    QFETCH(QString, value);
    QFETCH(bool, isMissing);
    QCOMPARE(MemberMailing::isMissing(value), isMissing);
}

// Each row leaves the earlier checks passing and breaks the next one. The refusal is therefore
// always the first failing check, in this order: server, club name, sender address, member,
// member's address. In the "member" row an address is given but no member, which shows that the
// member check comes before the address check. Scope 0 is a single-member mailing. A class scope
// such as 3 skips both member checks, and an empty refusal means ready to send.
void TestMemberMailing::checksInOrder_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("club");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<int>("scope");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("refusal");
    const QString member = QStringLiteral(" SMITH JOHN        123");
    QTest::newRow("everything missing") << ""
                                        << ""
                                        << "" << 0 << ""
                                        << ""
                                        << "No SMTP Address in Default Settings";
    QTest::newRow("club name") << "mail.pine.org"
                               << "   "
                               << "" << 0 << ""
                               << ""
                               << "Course Name is Missing";
    QTest::newRow("sender address") << "mail.pine.org"
                                    << "Pine Hills"
                                    << "0" << 0 << ""
                                    << ""
                                    << "No Email Address in Default Settings";
    QTest::newRow("member") << "mail.pine.org"
                            << "Pine Hills"
                            << "club@pine.org" << 0 << ""
                            << "a@x.org"
                            << "No Member Name Entered";
    QTest::newRow("member address") << "mail.pine.org"
                                    << "Pine Hills"
                                    << "club@pine.org" << 0 << member << "                "
                                    << "Enter Member's Email Address";
    QTest::newRow("single member ready") << "mail.pine.org"
                                         << "Pine Hills"
                                         << "club@pine.org" << 0 << member << "john@x.org"
                                         << "";
    QTest::newRow("class mailing needs no member") << "mail.pine.org"
                                                   << "Pine Hills"
                                                   << "club@pine.org" << 3 << ""
                                                   << ""
                                                   << "";
}

// The settings are written into the data set before MemberMailing is built over it.
void TestMemberMailing::checksInOrder()
{
    QFETCH(QString, server);
    QFETCH(QString, club);
    QFETCH(QString, sender);
    QFETCH(int, scope);
    QFETCH(QString, member);
    QFETCH(QString, address);
    QFETCH(QString, refusal);
    m_data->settings().SmtpServer = server;
    m_data->settings().ClubName = club;
    m_data->settings().EmailAddress = sender;
    QCOMPARE(MemberMailing(*m_data).refusal(scope, member, address), refusal);
}

// Scope numbers follow the screen's list: 0 Single Member, 1 All Members, 2 Men, 3 Ladies, 4
// Juniors, 5 Seniors, 6 A Class, 7 B Class. The members' classes in MailingData match scope minus
// 2; for example, scope 5 gives class 3, which gives KING AL. Every class list leaves out JONES,
// who has no address, and GREEN, whose stored address begins with a blank. Each address is
// followed by a comma, the last one included.
void TestMemberMailing::recipients_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<QString>("recipients");
    QTest::newRow("single member: the typed address, trimmed") << 0 << "solo@x.org";
    QTest::newRow("all members, record order") << 1 << "john@x.org,ann@x.org,sue@x.org,al@x.org,";
    QTest::newRow("men") << 2 << "john@x.org,";
    QTest::newRow("ladies, purge mark or not") << 3 << "ann@x.org,sue@x.org,";
    QTest::newRow("juniors: nobody") << 4 << "";
    QTest::newRow("seniors") << 5 << "al@x.org,";
    QTest::newRow("B class: guests have no address") << 7 << "";
}

// Only scope 0 uses the typed address; the blanks around it show that it comes back trimmed.
void TestMemberMailing::recipients()
{
    QFETCH(int, scope);
    QFETCH(QString, recipients);
    QCOMPARE(MemberMailing(*m_data).recipients(scope, QStringLiteral("  solo@x.org  ")), recipients);
}

// A second store opens the same members file and appends a class 2 member. Scope 4 then finds that
// member, so recipients must see records appended after the data set was opened.
void TestMemberMailing::recipientsOfMemberAddedElsewhere()
{
    // Another workstation appends to the shared file.
    MemberStore other;
    QCOMPARE(other.open(m_data->dataPath(QLatin1String(DataSet::MembersFile))), 0);
    MemberRecord record = MemberRecord::blank();
    record.LastName = QStringLiteral("LATE");
    record.MemberCode = 789;
    record.MemberClass = 2;
    record.Email = QStringLiteral("late@x.org");
    QCOMPARE(other.append(record), 0);
    other.close();
    QCOMPARE(MemberMailing(*m_data).recipients(4, QString()), QStringLiteral("late@x.org,"));
}

// Fewer than three digits, or a minus sign, give Nothing. Three or four digits, with blanks around
// them trimmed, give ByCode. Letters, even a single one, give ByName, and so does "000".
void TestMemberMailing::lookup_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<MemberMailing::Lookup>("lookup");
    QTest::newRow("empty") << "" << MemberMailing::Lookup::Nothing;
    QTest::newRow("blanks") << "   " << MemberMailing::Lookup::Nothing;
    QTest::newRow("two digits") << "12" << MemberMailing::Lookup::Nothing;
    QTest::newRow("three digits") << "123" << MemberMailing::Lookup::ByCode;
    QTest::newRow("four digits, blanks around") << " 1567 " << MemberMailing::Lookup::ByCode;
    QTest::newRow("negative") << "-123" << MemberMailing::Lookup::Nothing;
    QTest::newRow("letters") << "SM" << MemberMailing::Lookup::ByName;
    QTest::newRow("one letter") << "S" << MemberMailing::Lookup::ByName;
    QTest::newRow("zeros") << "000" << MemberMailing::Lookup::ByName;
}

void TestMemberMailing::lookup()
{
    QFETCH(QString, typed);
    QFETCH(MemberMailing::Lookup, lookup);
    QCOMPARE(MemberMailing::lookupOf(typed), lookup);
}

// The code may carry leading blanks. The stored last name is padded, hence the trim. A code that
// no member has, and a five-digit code, both find nothing.
void TestMemberMailing::findsByCode()
{
    MemberMailing mailing(*m_data);
    MemberRecord record;
    QVERIFY(mailing.findByCode(QStringLiteral(" 1567"), record));
    QCOMPARE(record.LastName.trimmed(), QStringLiteral("SMYTHE"));
    QVERIFY(!mailing.findByCode(QStringLiteral("777"), record));
    QVERIFY(!mailing.findByCode(QStringLiteral("99999"), record));
}

// The entry text is a blank, the last and first names padded to 19 characters, 30 more blanks,
// then the code. The code field is read from the record on each call, as the change to 1567 shows.
void TestMemberMailing::entries()
{
    MemberRecord record;
    QVERIFY(MemberMailing(*m_data).findByCode(QStringLiteral("123"), record));
    const MemberItem entry = MemberMailing::codeEntry(record);
    QCOMPARE(entry.text, QStringLiteral(" SMITH JOHN        ") + QString(30, u' ') + QStringLiteral("123"));
    QCOMPARE(entry.code, 123);
    record.MemberCode = 1567;
    QCOMPARE(MemberMailing::codeEntry(record).code, 1567);
}

QTEST_MAIN(TestMemberMailing)
#include "tst_membermailing.moc"
