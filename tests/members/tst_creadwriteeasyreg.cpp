/*
 * Checks the Thunderbird-backed cReadWriteEasyReg against prefs folders in the test data. Each
 * test builds a reader from a list of profile folders, opens an account key named like the Windows
 * mail account path, and reads values such as "SMTP Email Address" and "SMTP Server". On Windows
 * the whole class is skipped. A last test calls Thunderbird::parsePrefs directly to check how
 * quoted values and escapes are turned back into text.
 */
#include "members/creadwriteeasyreg.h"
#include "members/programsettings.h"
#include "members/thunderbird.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
QString fixture(const char* name)
{
    // Adjacent string literals join, so the path is the LINKSTAR_TEST_DATA folder, a slash, then
    // the name.
    return QStringLiteral(LINKSTAR_TEST_DATA "/") + QLatin1String(name);
}

QString accountKey(int number)
{
    // The account number is padded with zeros to eight decimal digits, so 1 gives
    // "...\Accounts\00000001".
    return QStringLiteral("Software\\Microsoft\\Internet Account Manager\\Accounts\\%1")
        .arg(number, 8, 10, QLatin1Char('0'));
}
} // namespace

class ReadWriteEasyRegTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void accountsOfTheDefaultProfile_data();
    void accountsOfTheDefaultProfile();
    void olderProfileListsMarkTheDefault();
    void noMailSettingsOpenNoKey();
    void otherKeysDoNotOpen();
    void closedKeyReadsEmpty();
    void prefsStringsAreUnescaped();
};

void ReadWriteEasyRegTest::initTestCase()
{
#ifdef Q_OS_WIN
    // Skipping in initTestCase skips every test function of the class, including
    // prefsStringsAreUnescaped, which has no #ifndef of its own.
    QSKIP("Windows reads the registry itself");
#endif
    // The key the program itself asks for must be the one for account 1, or the tests below would
    // not cover it.
    QCOMPARE(ProgramSettings::MailAccountKey, accountKey(1));
}

void ReadWriteEasyRegTest::accountsOfTheDefaultProfile_data()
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

void ReadWriteEasyRegTest::accountsOfTheDefaultProfile()
{
#ifndef Q_OS_WIN
    QFETCH(int, account);
    QFETCH(QString, address);
    QFETCH(QString, server);
    // The "missing" entry comes before the real fixture, so the accounts must still be found when
    // the first folder in the list gives none.
    cReadWriteEasyReg registry(QStringList{fixture("missing"), fixture("thunderbird")});
    QVERIFY(registry.OpenKey(accountKey(account)));
    QCOMPARE(registry.ReadString(QStringLiteral("SMTP Email Address")), address);
    QCOMPARE(registry.ReadString(QStringLiteral("SMTP Server")), server);
    // A value name the reader does not map reads as an empty string rather than failing.
    QCOMPARE(registry.ReadString(QStringLiteral("Account Name")), QString());
    registry.CloseKey();
#endif
}

void ReadWriteEasyRegTest::olderProfileListsMarkTheDefault()
{
#ifndef Q_OS_WIN
    // Only the legacy fixture is given, so account 1 must come from the profile that the older
    // list format marks as the default.
    cReadWriteEasyReg registry(QStringList{fixture("thunderbird-legacy")});
    QVERIFY(registry.OpenKey(accountKey(1)));
    QCOMPARE(registry.ReadString(QStringLiteral("SMTP Email Address")), QStringLiteral("home@legacy.example"));
    QCOMPARE(registry.ReadString(QStringLiteral("SMTP Server")), QStringLiteral("smtp.home.example"));
#endif
}

void ReadWriteEasyRegTest::noMailSettingsOpenNoKey()
{
#ifndef Q_OS_WIN
    QTemporaryDir empty;
    cReadWriteEasyReg registry(QStringList{empty.path()});
    // A folder with no mail settings opens no key, and reads that follow still return empty
    // strings.
    QVERIFY(!registry.OpenKey(accountKey(1)));
    QCOMPARE(registry.ReadString(QStringLiteral("SMTP Email Address")), QString());
    QCOMPARE(registry.ReadString(QStringLiteral("SMTP Server")), QString());
#endif
}

void ReadWriteEasyRegTest::otherKeysDoNotOpen()
{
#ifndef Q_OS_WIN
    cReadWriteEasyReg registry(QStringList{fixture("thunderbird")});
    // Per the data rows the fixture has two accounts, so 3 is past the end and 0 is below the
    // first.
    QVERIFY(!registry.OpenKey(accountKey(3)));
    QVERIFY(!registry.OpenKey(accountKey(0)));
    // The parent key and a path outside Internet Account Manager are refused even though they are
    // well formed.
    QVERIFY(!registry.OpenKey(QStringLiteral("Software\\Microsoft\\Internet Account Manager")));
    QVERIFY(!registry.OpenKey(QStringLiteral("Software\\Other\\Accounts\\00000001")));
#endif
}

void ReadWriteEasyRegTest::closedKeyReadsEmpty()
{
#ifndef Q_OS_WIN
    cReadWriteEasyReg registry(QStringList{fixture("thunderbird")});
    QVERIFY(registry.OpenKey(accountKey(1)));
    // After CloseKey, reads return empty even though the same key was open a moment before.
    registry.CloseKey();
    QCOMPARE(registry.ReadString(QStringLiteral("SMTP Server")), QString());
#endif
}

void ReadWriteEasyRegTest::prefsStringsAreUnescaped()
{
    const QHash<QString, QString> prefs = Thunderbird::parsePrefs(
        QStringLiteral("user_pref(\"mail.identity.id1.fullName\", \"Pro \\\"Shop\\\" \\\\ Desk\");\n"
                       "user_pref(\"mail.smtpserver.smtp1.port\", 587);\n"
                       "user_pref(\"mail.identity.id1.valid\", true);\n"
                       "user_pref(\"mail.identity.id1.organization\", \"Caf\\u00e9 \\x41\");\n"));
    QCOMPARE(prefs.value(QStringLiteral("mail.identity.id1.fullName")), QStringLiteral("Pro \"Shop\" \\ Desk"));
    // Values that are not quoted, such as numbers and booleans, are kept as their literal text.
    QCOMPARE(prefs.value(QStringLiteral("mail.smtpserver.smtp1.port")), QStringLiteral("587"));
    QCOMPARE(prefs.value(QStringLiteral("mail.identity.id1.valid")), QStringLiteral("true"));
    QCOMPARE(prefs.value(QStringLiteral("mail.identity.id1.organization")), QString::fromUtf8("Café A"));
}

QTEST_GUILESS_MAIN(ReadWriteEasyRegTest)
#include "tst_creadwriteeasyreg.moc"
