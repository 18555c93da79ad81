/*
 * Checks MailAccountLookup, which returns the mail address and SMTP server of one account as an
 * optional MailAccount, read from the Thunderbird prefs in a list of profile folders. Accounts are
 * numbered from 1. account() with no argument picks the account that the legacy profile list marks
 * as the default. Numbers outside the list, an empty folder and an empty folder list all give an
 * empty optional. Windows is skipped, as there the registry is read instead.
 */
#include "members/mailaccountlookup.h"
#include "members/thunderbird.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
QString fixture(const char* name)
{
    return QStringLiteral(LINKSTAR_TEST_DATA "/") + QLatin1String(name);
}
} // namespace

class TestMailAccountLookup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void accountsOfTheDefaultProfile_data();
    void accountsOfTheDefaultProfile();
    void olderProfileListsMarkTheDefault();
    void noMailSettingsFindNoAccount();
    void numbersOutsideTheListFindNoAccount_data();
    void numbersOutsideTheListFindNoAccount();
    void prefsStringsAreUnescaped();
};

void TestMailAccountLookup::initTestCase()
{
#ifdef Q_OS_WIN
    // Skipping here skips all test functions of the class, so the #ifndef blocks below only keep
    // their bodies from being compiled on Windows.
    QSKIP("Windows reads the registry itself");
#endif
}

void TestMailAccountLookup::accountsOfTheDefaultProfile_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("server");
    // "Local Folders" is listed first but has no identity; the second account has no server of its
    // own and sends through the default one.
    QTest::newRow("first") << 1 << "proshop@club.example"
                           << "smtp.club.example";
    QTest::newRow("second") << 2 << "captain@club.example"
                            << "mail.other.example";
}

void TestMailAccountLookup::accountsOfTheDefaultProfile()
{
#ifndef Q_OS_WIN
    QFETCH(int, account);
    QFETCH(QString, address);
    QFETCH(QString, server);
    // With "missing" listed first, the lookup has to go on to the next folder to find the
    // accounts.
    const MailAccountLookup lookup(QStringList{fixture("missing"), fixture("thunderbird")});
    const std::optional<MailAccount> found = lookup.account(account);
    QVERIFY(found);
    QCOMPARE(found->address, address);
    QCOMPARE(found->smtpServer, server);
#endif
}

void TestMailAccountLookup::olderProfileListsMarkTheDefault()
{
#ifndef Q_OS_WIN
    const MailAccountLookup lookup(QStringList{fixture("thunderbird-legacy")});
    // Called with no number, so the result depends on which profile the older list format marks as
    // the default.
    const std::optional<MailAccount> found = lookup.account();
    QVERIFY(found);
    QCOMPARE(found->address, QStringLiteral("home@legacy.example"));
    QCOMPARE(found->smtpServer, QStringLiteral("smtp.home.example"));
#endif
}

void TestMailAccountLookup::noMailSettingsFindNoAccount()
{
#ifndef Q_OS_WIN
    QTemporaryDir empty;
    QVERIFY(!MailAccountLookup(QStringList{empty.path()}).account());
    // An empty folder list is allowed and finds nothing rather than failing.
    QVERIFY(!MailAccountLookup(QStringList{}).account());
#endif
}

void TestMailAccountLookup::numbersOutsideTheListFindNoAccount_data()
{
    QTest::addColumn<int>("account");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -1;
    // With two accounts in the fixture, 3 is the first number past the end; 0 and -1 are below the
    // first.
    QTest::newRow("after the last") << 3;
}

void TestMailAccountLookup::numbersOutsideTheListFindNoAccount()
{
#ifndef Q_OS_WIN
    QFETCH(int, account);
    QVERIFY(!MailAccountLookup(QStringList{fixture("thunderbird")}).account(account));
#endif
}

void TestMailAccountLookup::prefsStringsAreUnescaped()
{
    const QHash<QString, QString> prefs = Thunderbird::parsePrefs(
        QStringLiteral("user_pref(\"mail.identity.id1.fullName\", \"Pro \\\"Shop\\\" \\\\ Desk\");\n"
                       "user_pref(\"mail.smtpserver.smtp1.port\", 587);\n"
                       "user_pref(\"mail.identity.id1.valid\", true);\n"
                       "user_pref(\"mail.identity.id1.organization\", \"Caf\\u00e9 \\x41\");\n"));
    QCOMPARE(prefs.value(QStringLiteral("mail.identity.id1.fullName")), QStringLiteral("Pro \"Shop\" \\ Desk"));
    QCOMPARE(prefs.value(QStringLiteral("mail.smtpserver.smtp1.port")), QStringLiteral("587"));
    QCOMPARE(prefs.value(QStringLiteral("mail.identity.id1.valid")), QStringLiteral("true"));
    QCOMPARE(prefs.value(QStringLiteral("mail.identity.id1.organization")), QString::fromUtf8("Café A"));
}

QTEST_GUILESS_MAIN(TestMailAccountLookup)
#include "tst_mailaccountlookup.moc"
