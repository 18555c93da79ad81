// The access code and the card numbers stay where they belong. tset.txt, which holds the access
// code, is readable and writable by its owner only however it came to be (first start, an older copy,
// a save, a backup, a restore); no log line and no session.txt of a mailing carries the access code
// or a card number; after a day of work the access code is in no file but tset.txt and its backup
// copy, and card numbers only in the member and booking files and their backups. The mail
// password is only in its store: the desktop's keyring, or without one the workstation's own file.
#include "clubfolder.h"

#include "backup/backupcopy.h"
#include "booking/teesheet.h"
#include "mail/mailpasswordvault.h"
#include "mail/membermailing.h"
#include "mail/scriptedsmtpserver.h"
#include "mail/smtpmailer.h"
#include "members/mailaccountlookup.h"
#include "members/membereditor.h"
#include "members/programsettings.h"
#include "members/purgebydate.h"
#include "members/purgemembers.h"
#include "store/dataset.h"
#include "support/fixedclock.h"
#include "support/recordingfeedback.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
const QString AccessCode = QStringLiteral("K7QZ2WX9");

int modeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// Everything the program and Qt write to the message log while a test runs.
QStringList logged;

void keepLogLine(QtMsgType, const QMessageLogContext&, const QString& text)
{
    logged << text;
}

// Files below a folder whose bytes contain a text, by their path relative to the folder.
QStringList filesHolding(const QString& folder, const QString& text)
{
    QStringList holding;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (ClubFolder::readFile(path).contains(text.toLatin1()))
            holding << QDir(folder).relativeFilePath(path);
    }
    holding.sort();
    return holding;
}
} // namespace

class TestSecrets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aNewSettingsFileIsItsOwnersOnly();
    void newSharedFilesAreTheOwnersAndTheGroups_data();
    void newSharedFilesAreTheOwnersAndTheGroups();
    void anOlderSettingsFileOpenToOthersIsClosedOnStart();
    void savingBackingUpAndRestoringKeepSettingsItsOwnersOnly();
    void noSecretReachesTheLogOrTheMailSession();
    void theMailPasswordIsOnlyInItsStore();

private:
    QtMessageHandler m_previousHandler = nullptr;
    mode_t m_previousMask = 0;
};

void TestSecrets::init()
{
    logged.clear();
    m_previousHandler = qInstallMessageHandler(keepLogLine);
    // Whatever the user's mask, the settings file must not be readable by others.
    m_previousMask = ::umask(0);
}

void TestSecrets::cleanup()
{
    ::umask(m_previousMask);
    qInstallMessageHandler(m_previousHandler);
}

void TestSecrets::aNewSettingsFileIsItsOwnersOnly()
{
    QTemporaryDir folder;
    RecordingFeedback feedback;
    DataSet data(folder.path());
    QVERIFY(data.open(feedback));
    QCOMPARE(modeOf(folder.filePath(QStringLiteral("tset.txt"))), 0600);
}

void TestSecrets::newSharedFilesAreTheOwnersAndTheGroups_data()
{
    QTest::addColumn<int>("mask");
    QTest::newRow("no mask") << 0;
    QTest::newRow("mask 022") << 022;
    QTest::newRow("mask 077") << 077;
}

void TestSecrets::newSharedFilesAreTheOwnersAndTheGroups()
{
    // members.txt holds card numbers: the workstations' users (one group) read and write the shared
    // files, nobody else; a purge's new file and backup keep that.
    QFETCH(int, mask);
    ::umask(mode_t(mask));
    QTemporaryDir folder;
    RecordingFeedback feedback;
    DataSet data(folder.path());
    QVERIFY(data.open(feedback));
    QCOMPARE(data.bookings().add(ClubFolder::booking(ClubFolder::guests(), ClubFolder::dayCode(1, 1), 480, 2)), 0);
    FixedClock clock(ClubFolder::today());
    QCOMPARE(PurgeByDate(data, clock, feedback).purge(PurgeByDate::Kind::TeeTimes), 0);
    for (const char* name : {"members.txt", "resbook.txt", "resbook.bak", "carts.txt", "rtimes.txt"})
        QCOMPARE(modeOf(folder.filePath(QLatin1String(name))), 0660);
    QCOMPARE(modeOf(folder.filePath(QStringLiteral("tset.txt"))), 0600);
}

void TestSecrets::anOlderSettingsFileOpenToOthersIsClosedOnStart()
{
    QTemporaryDir folder;
    QVERIFY(ClubFolder::writeSoundDataSet(folder.path()));
    const QString settings = folder.filePath(QStringLiteral("tset.txt"));
    QVERIFY(::chmod(QFile::encodeName(settings).constData(), 0666) == 0);
    RecordingFeedback feedback;
    DataSet data(folder.path());
    QVERIFY(data.open(feedback));
    QCOMPARE(modeOf(settings), 0600);
}

void TestSecrets::savingBackingUpAndRestoringKeepSettingsItsOwnersOnly()
{
    QTemporaryDir folder;
    QTemporaryDir backup;
    RecordingFeedback feedback;
    feedback.defaultAnswer = Feedback::Answer::Ok;
    DataSet data(folder.path());
    QVERIFY(data.open(feedback));
    const MailAccountLookup noMailAccounts(QStringList{});
    ProgramSettings settings(data, feedback, noMailAccounts);
    settings.open();
    settings.form().accessCode = AccessCode;
    settings.typedAccessCode();
    QVERIFY(settings.leaveAccessCode());
    QVERIFY(settings.save().saved);
    QCOMPARE(data.settings().AccessCode.trimmed(), AccessCode);
    QCOMPARE(modeOf(folder.filePath(QStringLiteral("tset.txt"))), 0600);

    QVERIFY(BackupCopy(data, feedback).run(BackupCopy::Direction::Backup, backup.path()));
    QCOMPARE(modeOf(backup.filePath(QStringLiteral("tset.txt"))), 0600);
    QVERIFY(BackupCopy(data, feedback).run(BackupCopy::Direction::Restore, backup.path()));
    QCOMPARE(modeOf(folder.filePath(QStringLiteral("tset.txt"))), 0600);
    QCOMPARE(data.settings().AccessCode.trimmed(), AccessCode);
}

void TestSecrets::noSecretReachesTheLogOrTheMailSession()
{
    QTemporaryDir folder;
    QTemporaryDir backup;
    QVERIFY(ClubFolder::writeSoundDataSet(folder.path()));
    QList<MemberRecord> members = ClubFolder::members();
    for (int i = 1; i < members.size(); ++i)
        members[i].Email = members[i].LastName.trimmed().toLower() + QStringLiteral("@members.test");
    QVERIFY(ClubFolder::writeFile(folder.filePath(QStringLiteral("members.txt")), ClubFolder::encodeAll(members)));
    SettingsRecord s = ClubFolder::settings();
    s.AccessCode = AccessCode;
    s.EntryMode = QStringLiteral("C");
    s.EmailAddress = QStringLiteral("office@club.test");
    QVERIFY(ClubFolder::writeSettings(folder.path(), s));

    FixedClock clock(ClubFolder::today());
    RecordingFeedback feedback;
    feedback.defaultAnswer = Feedback::Answer::Ok;
    DataSet data(folder.path());
    QVERIFY(data.open(feedback));

    // A new member with a card number.
    MemberEditor editor(data, feedback, MemberEditor::Mode::Add);
    editor.open();
    editor.form().code = QStringLiteral("150");
    editor.form().lastName = QStringLiteral("GREEN");
    editor.form().creditCard = ClubFolder::cardOf(150);
    editor.typed();
    editor.save();
    QVERIFY(data.members().findByCode(150) > 0);

    // Guests booked at the counter with two card numbers, then the old tee times purged.
    const QString guestCard = QStringLiteral("5500111122223333");
    const QString secondCard = QStringLiteral("3400999988887777");
    TeeSheet sheet(data, clock, feedback);
    sheet.open(QString(), ClubFolder::dayCode(5));
    sheet.pickRow(20, TeeSheet::PickBy::Enter);
    sheet.entries().players = QStringLiteral("2");
    sheet.entries().guestNames[0] = QStringLiteral("VISITOR");
    sheet.entries().guestCards[0] = guestCard;
    sheet.entries().guestCards[1] = secondCard;
    QVERIFY(sheet.saveEntry());
    QCOMPARE(PurgeByDate(data, clock, feedback).purge(PurgeByDate::Kind::TeeTimes), 0);
    PurgeMembers purge(data, feedback);
    QCOMPARE(purge.purge({purge.display().constFirst()}), 0);
    QVERIFY(BackupCopy(data, feedback).run(BackupCopy::Direction::Backup, backup.path()));

    // A mailing to every member with the session log on.
    ScriptedSmtpServer server;
    SmtpMailer sender(folder.path(), clock);
    sender.setPort(server.port());
    sender.setSaveSession(true);
    const QString recipients = MemberMailing(data).recipients(MemberMailing::AllMembers, QString());
    QVERIFY(recipients.contains(QLatin1String("jones@members.test")));
    QVERIFY(sender.sendEmail(QStringLiteral("127.0.0.1"), s.ClubName.trimmed(), s.EmailAddress.trimmed(), recipients,
                             QStringLiteral("Spring opening"), QStringLiteral("<p>The course opens on Saturday.</p>")));
    const QString session = folder.filePath(QStringLiteral("session.txt"));
    QVERIFY(ClubFolder::readFile(session).contains("RCPT TO: <jones@members.test>"));
    QCOMPARE(modeOf(session), 0600);

    QStringList cards{guestCard, secondCard, ClubFolder::cardOf(150)};
    for (const MemberRecord& m : std::as_const(members)) {
        if (!m.CreditCard.trimmed().isEmpty())
            cards << m.CreditCard.trimmed();
    }
    const QString log = logged.join(u'\n');
    QVERIFY2(!log.contains(AccessCode), qPrintable(log));
    QCOMPARE(filesHolding(folder.path(), AccessCode), QStringList{QStringLiteral("tset.txt")});
    QCOMPARE(filesHolding(backup.path(), AccessCode), QStringList{QStringLiteral("tset.txt")});
    const QStringList cardFiles{QStringLiteral("members.bak"), QStringLiteral("members.txt"),
                                QStringLiteral("resbook.bak"), QStringLiteral("resbook.txt")};
    for (const QString& card : std::as_const(cards)) {
        QVERIFY2(!log.contains(card), qPrintable(card));
        for (const QString& file : filesHolding(folder.path(), card))
            QVERIFY2(cardFiles.contains(file), qPrintable(file + u' ' + card));
        for (const QString& file : filesHolding(backup.path(), card))
            QVERIFY2(cardFiles.contains(file), qPrintable(file + u' ' + card));
    }
    // The guests' cards are on file with their booking, where the day sheet reads them, and in the
    // purge's backup of the bookings.
    QCOMPARE(filesHolding(folder.path(), guestCard),
             QStringList({QStringLiteral("resbook.bak"), QStringLiteral("resbook.txt")}));
}

void TestSecrets::theMailPasswordIsOnlyInItsStore()
{
    const QString user = QStringLiteral("office@club.test");
    const QString password = QStringLiteral("Gr33n-Fee!pw");
    QTemporaryDir folder;
    QTemporaryDir backup;
    QVERIFY(ClubFolder::writeSoundDataSet(folder.path()));
    RecordingFeedback feedback;
    feedback.defaultAnswer = Feedback::Answer::Ok;
    DataSet data(folder.path());
    QVERIFY(data.open(feedback));

    // Typed on the settings screen and saved.
    ScriptedSmtpServer server;
    server.replies.insert(QStringLiteral("EHLO"), "250-fake.test\r\n250 AUTH PLAIN LOGIN\r\n");
    server.replies.insert(QStringLiteral("AUTH"), "235 welcome\r\n");
    const MailAccountLookup noMailAccounts(QStringList{});
    ProgramSettings settings(data, feedback, noMailAccounts);
    settings.open();
    settings.form().smtpServer = QStringLiteral("127.0.0.1");
    settings.form().emailAddress = user;
    settings.form().mailPort = server.port();
    settings.form().mailUser = user;
    settings.form().mailPassword = password;
    QVERIFY(settings.save().saved);

    // A mailing that signs in with it, the session log on, then a backup.
    FixedClock clock(ClubFolder::today());
    SmtpMailer sender(folder.path(), clock);
    sender.setPort(quint16(data.workstation().mailPort()));
    sender.setSignIn(data.workstation().mailUser(), MailPasswordVault(data.workstation()).password());
    sender.setSaveSession(true);
    QVERIFY(sender.sendEmail(QStringLiteral("127.0.0.1"), QStringLiteral("Club"), user, QStringLiteral("a@x.org"),
                             QStringLiteral("Spring opening"), QStringLiteral("<p>Open</p>")));
    const QByteArray plain = ('\0' + user.toUtf8() + '\0' + password.toUtf8()).toBase64();
    QCOMPARE(server.commandsOf(QStringLiteral("AUTH")),
             QStringList{QStringLiteral("AUTH PLAIN ") + QLatin1String(plain)});
    QVERIFY(BackupCopy(data, feedback).run(BackupCopy::Direction::Backup, backup.path()));

    const QStringList store =
        MailPasswordVault::keyringPresent() ? QStringList() : QStringList{QLatin1String(WorkstationSettings::FileName)};
    QCOMPARE(filesHolding(folder.path(), password), store);
    QVERIFY(ClubFolder::readFile(folder.filePath(QStringLiteral("session.txt"))).contains("AUTH PLAIN (not logged)"));
    const QString log = logged.join(u'\n');
    for (const QString& secret :
         {password, QString::fromLatin1(plain), QString::fromLatin1(password.toUtf8().toBase64())}) {
        QVERIFY2(!log.contains(secret), qPrintable(log));
        QCOMPARE(filesHolding(folder.path(), secret).size(), secret == password ? store.size() : 0);
        QCOMPARE(filesHolding(backup.path(), secret), QStringList());
    }
}

QTEST_GUILESS_MAIN(TestSecrets)
#include "tst_secrets.moc"
