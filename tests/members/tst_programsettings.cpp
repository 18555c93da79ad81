/*
 * Exercises ProgramSettings through its form and actions, with no widgets shown. Each test fills
 * the stored SettingsRecord of a fresh DataFolder and calls open() to load the form. It then
 * changes fields of form() and calls save(), exit() or another action. Results are checked on the
 * returned SaveResult (saved, lock, reopened), on recorded feedback, and on raw bytes of the
 * settings file at fixed offsets. Mail settings are filled in beforehand unless the test concerns
 * the mail account lookup, which is given either no accounts or a Thunderbird profile from the
 * test data.
 */
#include "members/hostfolder.h"
#include "members/mailaccountlookup.h"
#include "members/programsettings.h"
#include "support/datafolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Lock = ProgramSettings::Lock;

QByteArray settingsBytes(DataSet& data)
{
    QFile file(data.settingsPath());
    // Reads at most SettingsRecord::Length bytes. If the file cannot be opened it returns an empty
    // array, which compares unequal to any real record.
    return file.open(QIODevice::ReadOnly) ? file.read(SettingsRecord::Length) : QByteArray();
}

QByteArray padded(const QByteArray& text, int width)
{
    // The true argument truncates longer text to the width. For example,
    // padded("mail.example.org", 40) gives its 16 characters followed by 24 spaces.
    return text.leftJustified(width, ' ', true);
}

// Mail settings that are already filled in, so that opening the screen looks nothing up.
void setMail(DataSet& data, const QString& address, const QString& server)
{
    data.settings().EmailAddress = address;
    data.settings().SmtpServer = server;
    // The values are written to the settings file here, so byte snapshots taken afterwards already
    // contain them.
    data.saveSettings();
}

// A mail account store that has no accounts.
const MailAccountLookup& noMailAccounts()
{
#ifdef Q_OS_WIN
    // On Windows the lookup is default constructed.
    static const MailAccountLookup lookup;
#else
    // Elsewhere the lookup is given an empty list of folders to search, so it finds nothing.
    static const MailAccountLookup lookup(QStringList{});
#endif
    // The lookup is static, so the returned reference stays valid for the whole test run and is
    // shared by every test.
    return lookup;
}
} // namespace

class ProgramSettingsTest : public QObject
{
    Q_OBJECT
private slots:
    void listsShowTheStoredValues_data();
    void listsShowTheStoredValues();
    void operatorEntryBlanksTheAccessCodeAndUnlocks();
    void memberEntryWithACodeLocks();
    void memberEntryNeedsAnAccessCode();
    void accessCodeOfMoreThanEightIsEmptied();
    void saveStoresTheControls();
    void everySaveSetsTheGuestEntryNumber();
    void hostDirectoryGainsItsSeparator_data();
    void hostDirectoryGainsItsSeparator();
    void driveStyleHostDirectoryReopensTheDataSet();
    void posixHostDirectoryReopensTheDataSet();
    void blankHostDirectoryStaysBlankAndNothingReopens();
    void blankMailSettingsAreProposedFromThunderbird();
    void withoutMailSettingsBothBoxesAreEmptied();
    void storedMailSettingsAreKept();
    void exitAsksOnlyAfterTypingTheAccessCode();
    void kioskTimeoutGoesToTheWorkstationFile();
    void kioskTimeoutThatCannotBeWrittenIsReported();
    void noMailAccountIsToldAtTheFirstOpeningOnly();
    void findProposesTheMailAccount();
    void findWithoutMailAccountSaysSoAndKeepsTheBoxes();
};

void ProgramSettingsTest::listsShowTheStoredValues_data()
{
    // The first three columns are the stored values, and the last three are the list items the
    // form must select for them.
    QTest::addColumn<QString>("entryMode");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<int>("entryItem");
    QTest::addColumn<int>("digitsItem");
    QTest::addColumn<int>("selectionItem");
    // Blank first-run fields select item 0. "C" and four digits select item 1, as does "M" for
    // code selection. "M" entry, three digits and "A" selection select item 0.
    QTest::newRow("first run") << " " << 0 << " " << 0 << 0 << 0;
    QTest::newRow("operator, four, manual") << "C" << 4 << "M" << 1 << 1 << 1;
    QTest::newRow("member, three, random") << "M" << 3 << "A" << 0 << 0 << 0;
}

void ProgramSettingsTest::listsShowTheStoredValues()
{
    QFETCH(QString, entryMode);
    QFETCH(int, digits);
    QFETCH(QString, selection);
    DataFolder folder;
    SettingsRecord& settings = folder.data().settings();
    settings.EntryMode = entryMode;
    settings.CodeDigits = qint16(digits);
    settings.CodeSelection = selection;
    settings.HelpPrompts = QStringLiteral("Y");
    // The access code is stored padded with spaces to eight characters, and the form shows it
    // trimmed.
    settings.AccessCode = QStringLiteral("1234    ");
    setMail(folder.data(), QStringLiteral("club@example.org"), QStringLiteral("smtp.example.org"));

    ProgramSettings screen(folder.data(), folder.feedback(), noMailAccounts());
    screen.open();
    QTEST(screen.form().entryMode, "entryItem");
    QTEST(screen.form().codeDigits, "digitsItem");
    QTEST(screen.form().codeSelection, "selectionItem");
    QCOMPARE(screen.form().accessCode, QStringLiteral("1234"));
    QVERIFY(screen.form().helpPrompts);
    QVERIFY(!screen.form().hideDesktop);
    // Opening alone must not count as a change.
    QVERIFY(!screen.changed());
}

void ProgramSettingsTest::operatorEntryBlanksTheAccessCodeAndUnlocks()
{
    DataFolder folder;
    folder.data().settings().AccessCode = QStringLiteral("4321");
    folder.data().settings().EntryMode = QStringLiteral("M");
    setMail(folder.data(), QStringLiteral("club@example.org"), QStringLiteral("smtp.example.org"));
    ProgramSettings screen(folder.data(), folder.feedback(), noMailAccounts());
    screen.open();
    // Entry item 1 is operator entry ("C"), so the typed access code is dropped rather than
    // stored.
    screen.form().entryMode = 1;
    screen.form().accessCode = QStringLiteral("9999");

    const ProgramSettings::SaveResult result = screen.save();
    QVERIFY(result.saved);
    QCOMPARE(result.lock, Lock::Unlock);
    const QByteArray bytes = settingsBytes(folder.data());
    // Bytes 0 to 7 hold the access code, here all spaces, and byte 8 holds the entry mode letter.
    QCOMPARE(bytes.mid(0, 8), QByteArray(8, ' '));
    QCOMPARE(bytes.mid(8, 1), QByteArray("C"));
}

void ProgramSettingsTest::memberEntryWithACodeLocks()
{
    DataFolder folder;
    setMail(folder.data(), QStringLiteral("club@example.org"), QStringLiteral("smtp.example.org"));
    ProgramSettings screen(folder.data(), folder.feedback(), noMailAccounts());
    screen.open();
    screen.form().entryMode = 0;
    // The surrounding spaces are trimmed, and the code is stored left-justified in the eight-byte
    // field.
    screen.form().accessCode = QStringLiteral(" 2468 ");

    const ProgramSettings::SaveResult result = screen.save();
    QVERIFY(result.saved);
    QCOMPARE(result.lock, Lock::Lock);
    const QByteArray bytes = settingsBytes(folder.data());
    QCOMPARE(bytes.mid(0, 8), QByteArray("2468    "));
    QCOMPARE(bytes.mid(8, 1), QByteArray("M"));
}

void ProgramSettingsTest::memberEntryNeedsAnAccessCode()
{
    DataFolder folder;
    setMail(folder.data(), QStringLiteral("club@example.org"), QStringLiteral("smtp.example.org"));
    const QByteArray before = settingsBytes(folder.data());
    ProgramSettings screen(folder.data(), folder.feedback(), noMailAccounts());
    screen.open();
    screen.form().entryMode = 0;
    // A code made only of spaces counts as none. Member entry then refuses to save, reports the
    // lock as unchanged and leaves the file byte for byte as before.
    screen.form().accessCode = QStringLiteral("   ");

    const ProgramSettings::SaveResult result = screen.save();
    QVERIFY(!result.saved);
    QCOMPARE(result.lock, Lock::Unchanged);
    QCOMPARE(folder.feedback().messageTexts(), QStringList{QStringLiteral("Enter an Access Code!")});
    QCOMPARE(folder.feedback().messages.first().title, QStringLiteral("Attention"));
    QCOMPARE(settingsBytes(folder.data()), before);
}

void ProgramSettingsTest::accessCodeOfMoreThanEightIsEmptied()
{
    DataFolder folder;
    setMail(folder.data(), QStringLiteral("club@example.org"), QStringLiteral("smtp.example.org"));
    ProgramSettings screen(folder.data(), folder.feedback(), noMailAccounts());
    screen.open();
    // Exactly eight characters are accepted and kept. Nine are refused, the box is emptied and a
    // warning is shown.
    screen.form().accessCode = QStringLiteral("12345678");
    QVERIFY(screen.leaveAccessCode());
    QCOMPARE(screen.form().accessCode, QStringLiteral("12345678"));

    screen.form().accessCode = QStringLiteral("123456789");
    QVERIFY(!screen.leaveAccessCode());
    QCOMPARE(screen.form().accessCode, QString());
    QCOMPARE(folder.feedback().messageTexts(), QStringList{QStringLiteral("Maximum 8 Characters")});
    QCOMPARE(folder.feedback().messages.first().icon, Feedback::Icon::Warning);
}

void ProgramSettingsTest::saveStoresTheControls()
{
    DataFolder folder;
    folder.data().settings().ClubName = QStringLiteral("PINE VALLEY GOLF CLUB");
    setMail(folder.data(), QStringLiteral("club@example.org"), QStringLiteral("smtp.example.org"));
    // The snapshot is taken after setMail, so the expected bytes differ from it only at the
    // offsets listed below.
    const QByteArray before = settingsBytes(folder.data());
    ProgramSettings screen(folder.data(), folder.feedback(), noMailAccounts());
    screen.open();
    QCOMPARE(screen.form().clubName, QStringLiteral("PINE VALLEY GOLF CLUB"));
    ProgramSettingsForm& form = screen.form();
    form.entryMode = 1;
    form.codeDigits = 1;
    form.codeSelection = 1;
    form.helpPrompts = true;
    form.hideDesktop = false;
    form.emailAddress = QStringLiteral("  pro@example.org");
    form.smtpServer = QStringLiteral("mail.example.org");
    screen.save();

    QByteArray expected = before;
    // Overwrites the expected copy at the given offset with as many bytes as are passed.
    const auto expect = [&expected](int offset, const QByteArray& bytes) {
        expected.replace(offset, bytes.size(), bytes);
    };
    // Operator entry blanks the access code field.
    expect(0, QByteArray(8, ' '));
    expect(8, "C");
    // Code selection item 1 is stored as "M".
    expect(10, "M");
    // Code digits item 1 is stored as the 16-bit little-endian value 4.
    expect(11, QByteArray("\x04\x00", 2));
    // The guest entry number field is written by save even though the form never touched it.
    expect(55, QByteArray("\xe7\x03", 2)); // 999
    expect(69, "Y");
    // hideDesktop false is stored as "N", just as helpPrompts true was stored as "Y" at offset 69.
    expect(2009, "N");
    // The leading spaces of the typed address are dropped before it is padded to the 40-byte
    // field.
    expect(2161, padded("pro@example.org", 40));
    expect(2201, padded("mail.example.org", 40));
    // Any other byte that changed would fail this comparison.
    QCOMPARE(settingsBytes(folder.data()), expected);
}

void ProgramSettingsTest::everySaveSetsTheGuestEntryNumber()
{
    DataFolder folder;
    // 123 is only set in memory here. The save below still writes 999.
    folder.data().settings().GuestEntryNumber = 123;
    setMail(folder.data(), QStringLiteral("club@example.org"), QStringLiteral("smtp.example.org"));
    ProgramSettings screen(folder.data(), folder.feedback(), noMailAccounts());
    screen.open();
    screen.form().entryMode = 1;
    screen.save();
    QCOMPARE(settingsBytes(folder.data()).mid(55, 2), QByteArray("\xe7\x03", 2));

    // Even after 456 is saved directly, the next save of the screen writes 999 again.
    folder.data().settings().GuestEntryNumber = 456;
    folder.data().saveSettings();
    screen.save();
    QCOMPARE(settingsBytes(folder.data()).mid(55, 2), QByteArray("\xe7\x03", 2));
}

void ProgramSettingsTest::hostDirectoryGainsItsSeparator_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("saved");
    // Expected values are built with HostFolder::separator(), so the rows hold wherever the test
    // runs.
    const QString separator = HostFolder::separator();
    // A path without a trailing separator gains one.
    QTest::newRow("drive") << "D:\\HOST"
                           << "D:\\HOST" + separator;
    // A path that already ends in a backslash or slash is kept as it is.
    QTest::newRow("drive with separator") << "D:\\HOST\\"
                                          << "D:\\HOST\\";
    QTest::newRow("posix") << "/srv/linkstar"
                           << "/srv/linkstar" + separator;
    QTest::newRow("posix with separator") << "/srv/linkstar/"
                                          << "/srv/linkstar/";
    QTest::newRow("share") << "\\\\CLUBHOUSE\\DATA"
                           << "\\\\CLUBHOUSE\\DATA" + separator;
    // A blank field becomes empty and gains no separator.
    QTest::newRow("blank") << "   "
                           << "";
    // A relative path such as ".\\data" is returned unchanged.
    QTest::newRow("current folder") << ".\\data"
                                    << ".\\data";
    // Surrounding spaces are trimmed before the separator is added, so "  D:\\HOST  " becomes
    // "D:\\HOST" plus the separator.
    QTest::newRow("padded") << "  D:\\HOST  "
                            << "D:\\HOST" + separator;
}

void ProgramSettingsTest::hostDirectoryGainsItsSeparator()
{
    QFETCH(QString, stored);
    QTEST(HostFolder::withSeparator(stored), "saved");
}

void ProgramSettingsTest::driveStyleHostDirectoryReopensTheDataSet()
{
    DataFolder folder;
    // A drive-style folder that lacks a separator. Saving appends one, writes it and reopens the
    // data set.
    folder.data().settings().HostDirectory = QStringLiteral("D:\\HOST");
    setMail(folder.data(), QStringLiteral("club@example.org"), QStringLiteral("smtp.example.org"));
    ProgramSettings screen(folder.data(), folder.feedback(), noMailAccounts());
    screen.open();
    screen.form().entryMode = 1;

    const ProgramSettings::SaveResult result = screen.save();
    QVERIFY(result.reopened);
    const QString expected = QStringLiteral("D:\\HOST") + HostFolder::separator();
    // Bytes 13 to 52 hold the host directory, padded to 40 with spaces.
    QCOMPARE(settingsBytes(folder.data()).mid(13, 40), padded(expected.toLatin1(), 40));
    QCOMPARE(folder.data().settings().HostDirectory.trimmed(), expected);
#ifndef Q_OS_WIN
    // No such folder here: the new opening tells the user so.
    QCOMPARE(folder.feedback().lastMessage(), QStringLiteral("Wrong Path! Enter New Path in Default Settings"));
#endif
}

void ProgramSettingsTest::posixHostDirectoryReopensTheDataSet()
{
    DataFolder folder;
    // The field holds 40 characters: the shared folder gets a short name of its own.
    QTemporaryDir sharedDir(QDir::tempPath() + QStringLiteral("/ls-XXXXXX"));
    // The native form of the path is what gets stored, so its length is what must fit in the
    // field.
    const QString shared = QDir::toNativeSeparators(sharedDir.path());
    // QVERIFY2 prints the path when it is too long for the field.
    QVERIFY2(shared.size() < 40, qPrintable(shared));
    folder.data().settings().HostDirectory = shared;
    setMail(folder.data(), QStringLiteral("club@example.org"), QStringLiteral("smtp.example.org"));
    ProgramSettings screen(folder.data(), folder.feedback(), noMailAccounts());
    screen.open();
    screen.form().entryMode = 1;

    const ProgramSettings::SaveResult result = screen.save();
    QVERIFY(result.reopened);
    // The settings in memory now hold the path with its separator appended.
    QCOMPARE(folder.data().settings().HostDirectory.trimmed(), shared + HostFolder::separator());
    // The data set now lies in the shared folder, with its guests record.
    QCOMPARE(QDir::cleanPath(folder.data().members().file().path()),
             QDir::cleanPath(QDir(shared).filePath(QStringLiteral("members.txt"))));
    // The reopened data set holds a single record, the guests record, filed under code 999.
    QCOMPARE(folder.data().members().count(), 1);
    QCOMPARE(folder.data().members().findByCode(999), 1);
    QVERIFY(folder.feedback().messages.isEmpty());

    // Saving again finds nothing changed.
    QVERIFY(!screen.save().reopened);
}

void ProgramSettingsTest::blankHostDirectoryStaysBlankAndNothingReopens()
{
    DataFolder folder;
    // Code 123 becomes record 2, after the guests record.
    folder.addMember(123, QStringLiteral("SMITH"));
    setMail(folder.data(), QStringLiteral("club@example.org"), QStringLiteral("smtp.example.org"));
    ProgramSettings screen(folder.data(), folder.feedback(), noMailAccounts());
    screen.open();
    screen.form().entryMode = 1;

    const ProgramSettings::SaveResult result = screen.save();
    QVERIFY(!result.reopened);
    // The blank host field is written as 40 spaces, and the existing member is still found at
    // record 2, so the data set was not replaced.
    QCOMPARE(settingsBytes(folder.data()).mid(13, 40), QByteArray(40, ' '));
    QCOMPARE(folder.data().members().findByCode(123), 2);
}

void ProgramSettingsTest::blankMailSettingsAreProposedFromThunderbird()
{
#ifdef Q_OS_WIN
    QSKIP("Windows proposes the registry's mail account");
#else
    DataFolder folder;
    setMail(folder.data(), QStringLiteral("old@example.org"), QString());
    const QByteArray before = settingsBytes(folder.data());
    // LINKSTAR_TEST_DATA points at the test data folder, and the lookup searches only the
    // Thunderbird folder inside it.
    const MailAccountLookup thunderbird(QStringList{QStringLiteral(LINKSTAR_TEST_DATA "/thunderbird")});
    ProgramSettings screen(folder.data(), folder.feedback(), thunderbird);
    screen.open();

    // A blank SMTP server is enough for open() to propose both values from the profile, without
    // any message.
    QCOMPARE(screen.form().emailAddress, QStringLiteral("proshop@club.example"));
    QCOMPARE(screen.form().smtpServer, QStringLiteral("smtp.club.example"));
    QVERIFY(folder.feedback().messages.isEmpty());
    // Proposed, not stored, until Save.
    QCOMPARE(settingsBytes(folder.data()), before);
    screen.form().entryMode = 1;
    screen.save();
    // After Save the proposed address and server are written at their 40-byte fields.
    QCOMPARE(settingsBytes(folder.data()).mid(2161, 40), padded("proshop@club.example", 40));
    QCOMPARE(settingsBytes(folder.data()).mid(2201, 40), padded("smtp.club.example", 40));
#endif
}

void ProgramSettingsTest::withoutMailSettingsBothBoxesAreEmptied()
{
#ifdef Q_OS_WIN
    QSKIP("The registry of the computer running the test decides");
#endif
    DataFolder folder;
    // The stored address is set but the server is blank, so open() looks for mail accounts and
    // finds none.
    setMail(folder.data(), QStringLiteral("old@example.org"), QString());
    ProgramSettings screen(folder.data(), folder.feedback(), noMailAccounts());
    screen.open();

    QCOMPARE(folder.feedback().messageTexts(),
             QStringList{QStringLiteral("Unable to Find Email Addresses. Enter Manually")});
    // The message has no icon, and both boxes are emptied, including the address that was stored.
    QCOMPARE(folder.feedback().messages.first().icon, Feedback::Icon::None);
    QCOMPARE(screen.form().emailAddress, QString());
    QCOMPARE(screen.form().smtpServer, QString());
}

void ProgramSettingsTest::storedMailSettingsAreKept()
{
    DataFolder folder;
    setMail(folder.data(), QStringLiteral("club@example.org"), QStringLiteral("smtp.example.org"));
    ProgramSettings screen(folder.data(), folder.feedback(), noMailAccounts());
    screen.open();

    QVERIFY(folder.feedback().messages.isEmpty());
    // With both values stored, open() keeps them and says nothing.
    QCOMPARE(screen.form().emailAddress, QStringLiteral("club@example.org"));
    QCOMPARE(screen.form().smtpServer, QStringLiteral("smtp.example.org"));
}

void ProgramSettingsTest::exitAsksOnlyAfterTypingTheAccessCode()
{
    DataFolder folder;
    setMail(folder.data(), QStringLiteral("club@example.org"), QStringLiteral("smtp.example.org"));
    ProgramSettings screen(folder.data(), folder.feedback(), noMailAccounts());
    screen.open();
    // A change to hideDesktop alone makes exit neither ask nor save.
    screen.form().hideDesktop = true;
    QVERIFY(!screen.exit().saved);
    QVERIFY(folder.feedback().questions.isEmpty());

    // open() is called again before the second attempt.
    screen.open();
    screen.form().accessCode = QStringLiteral("1357");
    // Only after typedAccessCode does exit ask to save. The Yes answer is queued before exit()
    // asks.
    screen.typedAccessCode();
    folder.feedback().answerNext({Feedback::Answer::Yes});
    const ProgramSettings::SaveResult result = screen.exit();
    QCOMPARE(folder.feedback().questions.size(), 1);
    QCOMPARE(folder.feedback().questions.first().title, QStringLiteral("Save Entries?"));
    QVERIFY(result.saved);
    // Entry item 0 (member entry) with a code locks, and the code is stored padded to eight bytes.
    QCOMPARE(result.lock, Lock::Lock);
    QCOMPARE(settingsBytes(folder.data()).mid(0, 8), QByteArray("1357    "));
}

void ProgramSettingsTest::kioskTimeoutGoesToTheWorkstationFile()
{
    DataFolder folder;
    setMail(folder.data(), QStringLiteral("club@example.org"), QStringLiteral("smtp.example.org"));
    ProgramSettings screen(folder.data(), folder.feedback(), noMailAccounts());
    screen.open();
    // With nothing written yet, the form shows a timeout of 60.
    QCOMPARE(screen.form().kioskTimeout, 60);
    screen.form().entryMode = 1;
    screen.form().kioskTimeout = 0;
    QVERIFY(screen.save().saved);
    // The timeout goes to linkstar.ini in the folder, not to the settings record, and is checked
    // as an exact section and key text.
    QFile ini(folder.filePath("linkstar.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(ini.readAll().contains("[Kiosk]\nTimeout=0\n"));
    QVERIFY(folder.feedback().messages.isEmpty());

    // Reopening stands for a restart, and the new screen reads the value back as 0.
    QVERIFY(folder.reopen());
    ProgramSettings again(folder.data(), folder.feedback(), noMailAccounts());
    again.open();
    QCOMPARE(again.form().kioskTimeout, 0);
}

void ProgramSettingsTest::kioskTimeoutThatCannotBeWrittenIsReported()
{
    DataFolder folder;
    setMail(folder.data(), QStringLiteral("club@example.org"), QStringLiteral("smtp.example.org"));
    // A folder named linkstar.ini makes the file impossible to write, so save reports the failure.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("linkstar.ini")));
    ProgramSettings screen(folder.data(), folder.feedback(), noMailAccounts());
    screen.open();
    screen.form().entryMode = 1;
    screen.form().kioskTimeout = 30;
    screen.save();
    QCOMPARE(folder.feedback().messageTexts(),
             QStringList{QStringLiteral("The data file cannot be written. Nothing was saved.")});
}

void ProgramSettingsTest::noMailAccountIsToldAtTheFirstOpeningOnly()
{
#ifdef Q_OS_WIN
    QSKIP("The registry of the computer running the test decides");
#endif
    DataFolder folder;
    const QString unable = QStringLiteral("Unable to Find Email Addresses. Enter Manually");
    // The first opening with blank mail settings tells the user that no account was found.
    ProgramSettings first(folder.data(), folder.feedback(), noMailAccounts());
    first.open();
    QCOMPARE(folder.feedback().messageTexts(), QStringList{unable});

    folder.feedback().clear();
    // A second screen on the same data does not tell again.
    ProgramSettings second(folder.data(), folder.feedback(), noMailAccounts());
    second.open();
    QVERIFY(folder.feedback().messages.isEmpty());
    // A restart of the program remembers it: the workstation was looked at once.
    QVERIFY(folder.reopen());
    // The address is now stored with a blank server. After the restart no lookup message appears.
    setMail(folder.data(), QStringLiteral("club@example.org"), QString());
    ProgramSettings third(folder.data(), folder.feedback(), noMailAccounts());
    third.open();
    QVERIFY(folder.feedback().messages.isEmpty());
    // Nothing found, nothing proposed: the stored address stays in its box.
    QCOMPARE(third.form().emailAddress, QStringLiteral("club@example.org"));
    QCOMPARE(third.form().smtpServer, QString());
}

void ProgramSettingsTest::findProposesTheMailAccount()
{
#ifdef Q_OS_WIN
    QSKIP("Windows proposes the registry's mail account");
#else
    DataFolder folder;
    setMail(folder.data(), QStringLiteral("club@example.org"), QStringLiteral("smtp.example.org"));
    const MailAccountLookup thunderbird(QStringList{QStringLiteral(LINKSTAR_TEST_DATA "/thunderbird")});
    ProgramSettings screen(folder.data(), folder.feedback(), thunderbird);
    screen.open();
    QCOMPARE(screen.form().emailAddress, QStringLiteral("club@example.org"));
    // An explicit find replaces both stored values with the profile's account, without any
    // message.
    screen.findMailAccount();
    QVERIFY(folder.feedback().messages.isEmpty());
    QCOMPARE(screen.form().emailAddress, QStringLiteral("proshop@club.example"));
    QCOMPARE(screen.form().smtpServer, QStringLiteral("smtp.club.example"));
#endif
}

void ProgramSettingsTest::findWithoutMailAccountSaysSoAndKeepsTheBoxes()
{
#ifdef Q_OS_WIN
    QSKIP("The registry of the computer running the test decides");
#endif
    DataFolder folder;
    setMail(folder.data(), QStringLiteral("club@example.org"), QStringLiteral("smtp.example.org"));
    ProgramSettings screen(folder.data(), folder.feedback(), noMailAccounts());
    screen.open();
    QVERIFY(folder.feedback().messages.isEmpty());
    // A typed address is kept when find fails. Unlike the first open(), a failed find leaves both
    // boxes as they are.
    screen.form().emailAddress = QStringLiteral("typed@example.org");
    screen.findMailAccount();
    QCOMPARE(folder.feedback().messageTexts(),
             QStringList{QStringLiteral("Unable to Find Email Addresses. Enter Manually")});
    QCOMPARE(screen.form().emailAddress, QStringLiteral("typed@example.org"));
    QCOMPARE(screen.form().smtpServer, QStringLiteral("smtp.example.org"));
}

// No widgets are built, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(ProgramSettingsTest)
#include "tst_programsettings.moc"
