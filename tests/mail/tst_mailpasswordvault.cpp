// Where the mail sign-in's password is kept: in the desktop's keyring when the session has one,
// otherwise in the workstation's settings file, which only its owner may read. ctest runs this test
// twice: as it is (no session bus: the file) and under with_keyring.sh (a real gnome-keyring on a
// private session bus, LINKSTAR_KEYRING set), where the keyring rows must not be skipped.

#include "mail/mailpasswordvault.h"
#include "store/workstationsettings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
int modeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestMailPasswordVault : public QObject
{
    Q_OBJECT
private slots:
    void theKeyringKeepsItOutOfTheFile();
    void eachSettingsFileHasItsOwnKeyringEntry();
    void withoutAKeyringTheSettingsFileKeepsIt_data();
    void withoutAKeyringTheSettingsFileKeepsIt();

private:
    // Skips the test, or fails it where a keyring was promised, when the session has none.
    static bool needKeyring();
};

bool TestMailPasswordVault::needKeyring()
{
    if (MailPasswordVault::keyringPresent())
        return true;
    if (qEnvironmentVariableIsSet("LINKSTAR_KEYRING"))
        QTest::qFail("no Secret Service on the session bus although one was started", __FILE__, __LINE__);
    else
        QTest::qSkip("no desktop keyring in this session", __FILE__, __LINE__);
    return false;
}

void TestMailPasswordVault::theKeyringKeepsItOutOfTheFile()
{
    if (!needKeyring())
        return;
    const QString password = QStringLiteral("Tee0ff!Secret ü");
    QTemporaryDir folder;
    {
        WorkstationSettings workstation(folder.path());
        // Kept in the file on a day without a keyring.
        workstation.setMailPassword(QStringLiteral("older one"));
        QCOMPARE(workstation.save(), 0);
        MailPasswordVault vault(workstation);
        QCOMPARE(vault.password(), QStringLiteral("older one"));
        vault.keep(password);
        QCOMPARE(workstation.save(), 0);
    }
    const QByteArray file = contentsOf(QDir(folder.path()).filePath(QLatin1String(WorkstationSettings::FileName)));
    QVERIFY(!file.isEmpty());
    QVERIFY2(!file.contains("Tee0ff") && !file.contains("older one"), file.constData());

    WorkstationSettings reread(folder.path());
    QCOMPARE(reread.mailPassword(), QString());
    MailPasswordVault vault(reread);
    QVERIFY(vault.inKeyring());
    QCOMPARE(vault.password(), password);

    // An empty password removes it from the keyring as well.
    vault.keep(QString());
    QVERIFY(!vault.inKeyring());
    QCOMPARE(vault.password(), QString());
}

void TestMailPasswordVault::eachSettingsFileHasItsOwnKeyringEntry()
{
    if (!needKeyring())
        return;
    QTemporaryDir first;
    QTemporaryDir second;
    WorkstationSettings firstWorkstation(first.path());
    WorkstationSettings secondWorkstation(second.path());
    MailPasswordVault(firstWorkstation).keep(QStringLiteral("first"));
    QCOMPARE(MailPasswordVault(secondWorkstation).password(), QString());
    MailPasswordVault(secondWorkstation).keep(QStringLiteral("second"));
    QCOMPARE(MailPasswordVault(firstWorkstation).password(), QStringLiteral("first"));
    QCOMPARE(MailPasswordVault(secondWorkstation).password(), QStringLiteral("second"));
    MailPasswordVault(firstWorkstation).keep(QString());
    MailPasswordVault(secondWorkstation).keep(QString());
}

void TestMailPasswordVault::withoutAKeyringTheSettingsFileKeepsIt_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << QStringLiteral("Tee0ff!Secret");
    QTest::newRow("the file's own signs") << QStringLiteral("a;b=c \"q\" \\ ü, #x");
    QTest::newRow("none") << QString();
}

void TestMailPasswordVault::withoutAKeyringTheSettingsFileKeepsIt()
{
    QFETCH(QString, password);
    // No session bus: no keyring to ask.
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    const auto restore = qScopeGuard([&bus] {
        if (!bus.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    });
    QVERIFY(!MailPasswordVault::keyringPresent());

    QTemporaryDir folder;
    QElapsedTimer clock;
    clock.start();
    {
        WorkstationSettings workstation(folder.path());
        MailPasswordVault vault(workstation);
        vault.keep(password);
        QCOMPARE(workstation.save(), 0);
    }
    const QString path = QDir(folder.path()).filePath(QLatin1String(WorkstationSettings::FileName));
    QCOMPARE(modeOf(path), 0600);
    WorkstationSettings reread(folder.path());
    QCOMPARE(reread.mailPassword(), password);
    MailPasswordVault vault(reread);
    QVERIFY(!vault.inKeyring());
    QCOMPARE(vault.password(), password);
    // Nothing waited for a keyring.
    QVERIFY(clock.elapsed() < MailPasswordVault::KeyringWaitMs);
}

QTEST_GUILESS_MAIN(TestMailPasswordVault)
#include "tst_mailpasswordvault.moc"
