/*
 * Tests the program settings dialog by driving its child controls the way a user would and
 * checking what it stores and reports. Each test builds a fresh DataFolder and, usually, stores
 * mail settings with prepare(). It then wraps the data, a fixed clock and a recording feedback
 * object in a ScreenContext and builds the dialog from it. Controls are found by object name and
 * worked with QTest key and mouse events. The checks cover the controls, the messages and
 * questions the feedback recorded, the lock, unlock and reopen signals, and the files written into
 * the data folder.
 */
#include "mail/mailpasswordvault.h"
#include "members/programsettingsdialog.h"
#include "store/fileerror.h"
#include "support/datafolder.h"
#include "support/filesizelimit.h"
#include "support/fixedclock.h"
#include "support/widgetfinder.h"
#include "ui/htmlhelp.h"
#include "ui/screencontext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Stored mail settings, so that opening the screen proposes nothing.
void prepare(DataSet& data)
{
    // Entry mode "C" and help prompts "Y" are the values that showsTheStoredSettings later expects
    // to see as the operator-entry choice and a ticked box.
    SettingsRecord& settings = data.settings();
    settings.ClubName = QStringLiteral("PINE VALLEY GOLF CLUB");
    settings.EmailAddress = QStringLiteral("club@example.org");
    settings.SmtpServer = QStringLiteral("smtp.example.org");
    settings.EntryMode = QStringLiteral("C");
    settings.HelpPrompts = QStringLiteral("Y");
    // Saved, so that a later reopen of the folder still has these values; tests that only change
    // settings() in memory afterwards affect just the screen built from it.
    data.saveSettings();
}
} // namespace

// One slot per behaviour; QtTest runs each private slot as a separate test function, and a slot
// ending in _data supplies the rows for the slot of the same name.
class TestProgramSettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    void showsTheStoredSettings();
    void accessCodeBoxTakesDigitsWithTheCaretAtItsStart();
    void tooLongAccessCodeIsEmptiedOnLeaving();
    void tooLongAccessCodeStopsSaveByItsAccessKey();
    void aSaveThatDoesNotLandIsToldAndChangesNothing();
    void saveAsksTheMainWindowToLockOrUnlock();
    void changedHostDirectoryIsAnnounced();
    void escapeClosesWithoutAsking();
    void exitAsksAfterTypingTheAccessCode();
    void rightClickOpensHelpTopic290();
    void accessCodeIsMaskedUntilShown();
    void kioskTimeoutIsKeptInTheWorkstationFile();
    void mailSignInIsKeptInTheWorkstationFileOnly();
    void findFillsTheMailBoxesOrSaysWhy_data();
    void findFillsTheMailBoxesOrSaysWhy();
    void noMailAccountIsToldAtTheFirstOpeningOnly();

private:
    // Shared by every test, so any date the dialog derives from "today" is the same in each run.
    FixedClock m_clock{QDate(2024, 5, 14)};
};

void TestProgramSettingsDialog::showsTheStoredSettings()
{
    DataFolder folder;
    prepare(folder.data());
    // Changed in memory only, after prepare() saved; the dialog reads it from the open data set.
    folder.data().settings().CodeDigits = 4;
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    ProgramSettingsDialog screen(context);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    QCOMPARE(screen.windowTitle(), QStringLiteral("Program Default Settings"));
    QCOMPARE(findControl<QComboBox>(screen, "EntryModeList")->currentText(),
             QStringLiteral("Configure For Operator Entry"));
    QCOMPARE(findControl<QComboBox>(screen, "CodeDigitsList")->currentText(),
             QStringLiteral("Four Digit Member Codes"));
    QCOMPARE(findControl<QComboBox>(screen, "CodeSelectionList")->currentText(),
             QStringLiteral("Random Code Selection"));
    auto* club = findControl<QLineEdit>(screen, "ClubNameBox");
    QCOMPARE(club->text(), QStringLiteral("PINE VALLEY GOLF CLUB"));
    // The club name is shown but cannot be edited on this screen.
    QVERIFY(!club->isEnabled());
    QCOMPARE(findControl<QLineEdit>(screen, "EmailBox")->text(), QStringLiteral("club@example.org"));
    QVERIFY(findControl<QCheckBox>(screen, "HelpPromptsCheck")->isChecked());
    QVERIFY(!findControl<QCheckBox>(screen, "HideDesktopCheck")->isChecked());
}

void TestProgramSettingsDialog::accessCodeBoxTakesDigitsWithTheCaretAtItsStart()
{
    DataFolder folder;
    prepare(folder.data());
    folder.data().settings().AccessCode = QStringLiteral("1234");
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    ProgramSettingsDialog screen(context);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    auto* code = findControl<QLineEdit>(screen, "AccessCodeBox");
    auto* entryMode = findControl<QComboBox>(screen, "EntryModeList");
    // Focus starts on the entry mode list so that a single Tab shows where the tab order goes
    // next.
    entryMode->setFocus();
    QTest::keyClick(entryMode, Qt::Key_Tab);

    // QTRY_COMPARE polls until the value matches or times out, so focus and caret changes made
    // through the event loop are still seen.
    QTRY_COMPARE(QApplication::focusWidget(), code);
    QTRY_COMPARE(code->cursorPosition(), 0);
    // The digit goes in before the stored code because the caret is at 0, and the 'x' is dropped,
    // so "9x" on "1234" gives "91234".
    QTest::keyClicks(code, QStringLiteral("9x"));
    QCOMPARE(code->text(), QStringLiteral("91234"));
    QVERIFY(screen.settings().changed());
}

void TestProgramSettingsDialog::tooLongAccessCodeIsEmptiedOnLeaving()
{
    DataFolder folder;
    prepare(folder.data());
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    ProgramSettingsDialog screen(context);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    auto* code = findControl<QLineEdit>(screen, "AccessCodeBox");
    code->setFocus();
    // Nine digits, one more than the limit that the message states.
    QTest::keyClicks(code, QStringLiteral("123456789"));
    QTest::keyClick(code, Qt::Key_Tab);

    QCOMPARE(folder.feedback().messageTexts(), QStringList{QStringLiteral("Maximum 8 Characters")});
    QCOMPARE(code->text(), QString());
    // Focus is sent back to the box so that the user can retype; it may arrive a little later,
    // hence the polling compare.
    QTRY_COMPARE(QApplication::focusWidget(), code);
}

void TestProgramSettingsDialog::tooLongAccessCodeStopsSaveByItsAccessKey()
{
    DataFolder folder;
    prepare(folder.data());
    // Stored and saved before the screen opens, so that reopening the folder below shows whether a
    // save reached the disk.
    folder.data().settings().EntryMode = QStringLiteral("M");
    folder.data().settings().AccessCode = QStringLiteral("1234");
    QCOMPARE(folder.data().saveSettings(), 0);
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    ProgramSettingsDialog screen(context);
    screen.show();
    // Alt-key shortcuts go only to the active window, hence activating it and waiting until it is
    // active rather than merely exposed.
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    auto* code = findControl<QLineEdit>(screen, "AccessCodeBox");
    code->setFocus();
    code->clear();
    QTest::keyClicks(code, QStringLiteral("123456789"));
    // Alt+V is the save button's access key; pressing it skips leaving the box by Tab, so the
    // length check must also run on this path.
    QTest::keyClick(code, Qt::Key_V, Qt::AltModifier);

    // Refused as on leaving the box, and nothing cut short is stored: the old code still unlocks.
    QTRY_COMPARE(folder.feedback().messageTexts(), QStringList{QStringLiteral("Maximum 8 Characters")});
    QCOMPARE(code->text(), QString());
    QVERIFY(code->hasFocus());
    // Reloading from disk proves the refused code was never written, not only that the in-memory
    // record is untouched.
    QVERIFY(folder.reopen());
    QCOMPARE(folder.data().settings().AccessCode.trimmed(), QStringLiteral("1234"));
}

void TestProgramSettingsDialog::aSaveThatDoesNotLandIsToldAndChangesNothing()
{
    DataFolder folder;
    prepare(folder.data());
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    ProgramSettingsDialog screen(context);
    // The screen is never shown here; clicking buttons programmatically works without a visible
    // window.
    QSignalSpy locks(&screen, &ProgramSettingsDialog::lockRequested);
    findControl<QComboBox>(screen, "EntryModeList")->setCurrentIndex(0);
    auto* code = findControl<QLineEdit>(screen, "AccessCodeBox");
    code->setText(QStringLiteral("2468"));
    {
        // The limit is scoped to this block, so only the click inside it meets a full disk and the
        // folder's own checks afterwards do not.
        const FileSizeLimit full(1000);
        QVERIFY(full.isActive());
        findControl<QPushButton>(screen, "SaveButton")->click();
    }
    QCOMPARE(folder.feedback().messageTexts(),
             QStringList{QStringLiteral("Settings Not Saved! ") + FileError::describe(FileError::DiskFull)});
    QCOMPARE(locks.count(), 0);
    // The typed code stays in the box after the failure, so the user can retry without typing it
    // again.
    QCOMPARE(code->text(), QStringLiteral("2468"));
    // Neither the entry mode chosen at index 0 nor the code reached the stored record.
    QCOMPARE(folder.data().settings().EntryMode, QStringLiteral("C"));
    QCOMPARE(folder.data().settings().AccessCode.trimmed(), QString());
}

void TestProgramSettingsDialog::saveAsksTheMainWindowToLockOrUnlock()
{
    DataFolder folder;
    prepare(folder.data());
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    ProgramSettingsDialog screen(context);
    QSignalSpy locks(&screen, &ProgramSettingsDialog::lockRequested);
    QSignalSpy unlocks(&screen, &ProgramSettingsDialog::unlockRequested);
    QSignalSpy reopens(&screen, &ProgramSettingsDialog::dataSetReopened);
    auto* save = findControl<QPushButton>(screen, "SaveButton");

    // With the stored entry mode "C" and no access code, a save asks only for an unlock.
    save->click();
    QCOMPARE(unlocks.count(), 1);
    QCOMPARE(locks.count(), 0);

    findControl<QComboBox>(screen, "EntryModeList")->setCurrentIndex(0);
    findControl<QLineEdit>(screen, "AccessCodeBox")->setText(QStringLiteral("2468"));
    // Entry mode index 0 together with an access code makes the save ask for a lock instead; the
    // unlock count stays at 1 from before.
    save->click();
    QCOMPARE(locks.count(), 1);
    QCOMPARE(unlocks.count(), 1);
    // The host directory did not change, so no reopen is announced.
    QCOMPARE(reopens.count(), 0);
    QCOMPARE(folder.data().settings().AccessCode.trimmed(), QStringLiteral("2468"));
}

void TestProgramSettingsDialog::changedHostDirectoryIsAnnounced()
{
    DataFolder folder;
    prepare(folder.data());
    // The XXXXXX is replaced with a unique name, and the folder is removed when shared goes out of
    // scope at the end of the test.
    QTemporaryDir shared(QDir::tempPath() + QStringLiteral("/ls-XXXXXX"));
    // Stored in native separators, the form a user would type on the platform.
    folder.data().settings().HostDirectory = QDir::toNativeSeparators(shared.path());
    folder.data().saveSettings();
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    ProgramSettingsDialog screen(context);
    QSignalSpy reopens(&screen, &ProgramSettingsDialog::dataSetReopened);

    // A save while a host directory is set announces one reopen and writes members.txt into that
    // shared folder.
    findControl<QPushButton>(screen, "SaveButton")->click();
    QCOMPARE(reopens.count(), 1);
    QVERIFY(QFile::exists(QDir(shared.path()).filePath(QStringLiteral("members.txt"))));
}

void TestProgramSettingsDialog::escapeClosesWithoutAsking()
{
    DataFolder folder;
    prepare(folder.data());
    const SettingsRecord before = folder.data().settings();
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    ProgramSettingsDialog screen(context);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    auto* code = findControl<QLineEdit>(screen, "AccessCodeBox");
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("55"));
    // A Yes answer is queued so that, if a question were asked, it would be answered rather than
    // left waiting; the empty question list below shows none was.
    folder.feedback().answerNext({Feedback::Answer::Yes});

    QTest::keyClick(code, Qt::Key_Escape);
    QVERIFY(!screen.isVisible());
    QVERIFY(folder.feedback().questions.isEmpty());
    // Escape drops the typed "55" without saving, so the stored code is still the one prepare()
    // left.
    QCOMPARE(folder.data().settings().AccessCode, before.AccessCode);
}

void TestProgramSettingsDialog::exitAsksAfterTypingTheAccessCode()
{
    DataFolder folder;
    prepare(folder.data());
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    ProgramSettingsDialog screen(context);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QSignalSpy locks(&screen, &ProgramSettingsDialog::lockRequested);
    // Index 0 plus a code is the combination that makes a save request a lock, as in
    // saveAsksTheMainWindowToLockOrUnlock.
    findControl<QComboBox>(screen, "EntryModeList")->setCurrentIndex(0);
    auto* code = findControl<QLineEdit>(screen, "AccessCodeBox");
    code->setFocus();
    // prepare() stores no access code, so after typing the box holds just "77".
    QTest::keyClicks(code, QStringLiteral("77"));
    // The one queued Yes answers the "Save Entries?" question that Exit raises.
    folder.feedback().answerNext({Feedback::Answer::Yes});

    findControl<QPushButton>(screen, "ExitButton")->click();
    QVERIFY(!screen.isVisible());
    QCOMPARE(folder.feedback().questions.size(), 1);
    QCOMPARE(folder.feedback().questions.first().title, QStringLiteral("Save Entries?"));
    // Answering Yes saves through the same path as the save button, so the lock request and the
    // stored "77" both follow.
    QCOMPARE(locks.count(), 1);
    QCOMPARE(folder.data().settings().AccessCode.trimmed(), QStringLiteral("77"));
}

void TestProgramSettingsDialog::rightClickOpensHelpTopic290()
{
    DataFolder folder;
    prepare(folder.data());
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    ProgramSettingsDialog screen(context);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // Sent straight to the dialog instead of simulating a mouse right-click; the global position
    // is mapped from the same local point.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), screen.mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(&screen, &click);
    QCOMPARE(HTMLHelp::instance().currentTopic(), 290);
    // The help viewer is a process-wide instance, so its windows are closed here rather than left
    // open after the test.
    HTMLHelp::instance().closeAll();
}

void TestProgramSettingsDialog::accessCodeIsMaskedUntilShown()
{
    DataFolder folder;
    prepare(folder.data());
    folder.data().settings().AccessCode = QStringLiteral("1234");
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    ProgramSettingsDialog screen(context);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    auto* code = findControl<QLineEdit>(screen, "AccessCodeBox");
    QCOMPARE(code->text(), QStringLiteral("1234"));
    QCOMPARE(code->echoMode(), QLineEdit::Password);
    // displayText is what is drawn on screen, so it must not show the code while the box is
    // masked.
    QVERIFY(!code->displayText().contains(QStringLiteral("1234")));
    auto* show = findControl<QCheckBox>(screen, "ShowAccessCodeCheck");
    // The '&' marks the keyboard mnemonic in Qt, so it is removed before comparing the caption.
    QCOMPARE(show->text().remove(u'&'), QStringLiteral("Show"));
    QVERIFY(!show->accessibleName().isEmpty());
    QTest::mouseClick(show, Qt::LeftButton);
    QCOMPARE(code->displayText(), QStringLiteral("1234"));
    // Space on the focused checkbox toggles it back, and the box masks the code again.
    QTest::keyClick(show, Qt::Key_Space);
    QCOMPARE(code->echoMode(), QLineEdit::Password);
    QVERIFY(folder.feedback().messages.isEmpty());
}

void TestProgramSettingsDialog::kioskTimeoutIsKeptInTheWorkstationFile()
{
    DataFolder folder;
    prepare(folder.data());
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    ProgramSettingsDialog screen(context);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    auto* timeout = findControl<QSpinBox>(screen, "KioskTimeoutBox");
    // An unchanged setting is shown as 60 seconds with the " s" suffix.
    QCOMPARE(timeout->text(), QStringLiteral("60 s"));
    QVERIFY(!timeout->accessibleName().isEmpty());
    timeout->setFocus();
    // Selecting all first makes the typed digits replace the old value rather than add to it.
    timeout->selectAll();
    QTest::keyClicks(timeout, QStringLiteral("15"));
    findControl<QPushButton>(screen, "SaveButton")->click();
    QFile ini(folder.filePath("linkstar.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // The timeout is written to linkstar.ini, a file kept apart from the shared data files, under
    // a [Kiosk] group.
    QVERIFY(ini.readAll().contains("[Kiosk]\nTimeout=15\n"));
    QCOMPARE(folder.data().workstation().kioskTimeout(), 15);

    timeout->selectAll();
    // A zero timeout must survive a save and reopen and then be shown as "Off" rather than as a
    // number.
    QTest::keyClicks(timeout, QStringLiteral("0"));
    findControl<QPushButton>(screen, "SaveButton")->click();
    QVERIFY(folder.reopen());
    QCOMPARE(folder.data().workstation().kioskTimeout(), 0);
    QVERIFY(folder.feedback().messages.isEmpty());
    // A second screen built on the reopened data shows what was read back from the files.
    ScreenContext reopened{folder.data(), m_clock, folder.feedback()};
    ProgramSettingsDialog again(reopened);
    QCOMPARE(findControl<QSpinBox>(again, "KioskTimeoutBox")->text(), QStringLiteral("Off"));
}

void TestProgramSettingsDialog::mailSignInIsKeptInTheWorkstationFileOnly()
{
    DataFolder folder;
    prepare(folder.data());
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    ProgramSettingsDialog screen(context);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    auto* port = findControl<QSpinBox>(screen, "MailPortBox");
    auto* security = findControl<QComboBox>(screen, "MailSecurityList");
    auto* user = findControl<QLineEdit>(screen, "MailUserBox");
    auto* password = findControl<QLineEdit>(screen, "MailPasswordBox");
    // The defaults when no mail sign-in has been stored are port 25 with no security.
    QCOMPARE(port->value(), 25);
    QCOMPARE(security->currentText(), QStringLiteral("None"));
    for (QWidget* control : std::initializer_list<QWidget*>{port, security, user, password})
        QVERIFY(!control->accessibleName().isEmpty());
    QCOMPARE(password->echoMode(), QLineEdit::Password);

    // Choosing the security proposes its usual port; a port typed otherwise stays.
    security->setFocus();
    // Each security choice proposes its port while the port is still a proposed one: STARTTLS
    // gives 587, the next entry gives 465.
    QTest::keyClick(security, Qt::Key_Down);
    QCOMPARE(security->currentText(), QStringLiteral("STARTTLS"));
    QCOMPARE(port->value(), 587);
    QTest::keyClick(security, Qt::Key_Down);
    QCOMPARE(port->value(), 465);
    port->setFocus();
    port->selectAll();
    QTest::keyClicks(port, QStringLiteral("2525"));
    // Moving the security back after a port was typed by hand leaves the typed 2525 in place.
    QTest::keyClick(security, Qt::Key_Up);
    QCOMPARE(port->value(), 2525);
    port->selectAll();
    // Port 587 with STARTTLS is the pair that the reopened screen must show at the end.
    QTest::keyClicks(port, QStringLiteral("587"));
    QTest::keyClicks(user, QStringLiteral("proshop@club.example"));
    QTest::keyClicks(password, QStringLiteral("Tee0ff!Secret"));
    findControl<QPushButton>(screen, "SaveButton")->click();
    QVERIFY(folder.feedback().messages.isEmpty());

    // The password is in the desktop's keyring or, without one, in the owner-only workstation file;
    // never in tset.txt.
    QFile ini(folder.filePath("linkstar.ini"));
    // Group and other read and write bits; none may be set, so only the file's owner can read a
    // password stored there.
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    QVERIFY(!(ini.permissions() & others));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // The password is in the ini file exactly when no keyring is present on the machine running
    // the test.
    QCOMPARE(ini.readAll().contains("Password=Tee0ff!Secret"), !MailPasswordVault::keyringPresent());
    QFile tset(folder.filePath("tset.txt"));
    QVERIFY(tset.open(QIODevice::ReadOnly));
    const QByteArray settings = tset.readAll();
    QVERIFY(!settings.isEmpty());
    // No part of the password reaches the shared settings file.
    QVERIFY(!settings.contains("Tee0ff"));

    QVERIFY(folder.reopen());
    ScreenContext reopened{folder.data(), m_clock, folder.feedback()};
    ProgramSettingsDialog again(reopened);
    QCOMPARE(findControl<QSpinBox>(again, "MailPortBox")->value(), 587);
    QCOMPARE(findControl<QComboBox>(again, "MailSecurityList")->currentText(), QStringLiteral("STARTTLS"));
    QCOMPARE(findControl<QLineEdit>(again, "MailUserBox")->text(), QStringLiteral("proshop@club.example"));
    // The password is read back from whichever store it went to, so the box is filled again.
    QCOMPARE(findControl<QLineEdit>(again, "MailPasswordBox")->text(), QStringLiteral("Tee0ff!Secret"));
}

void TestProgramSettingsDialog::findFillsTheMailBoxesOrSaysWhy_data()
{
    // One row per lookup outcome: the folders to search for mail accounts, the messages expected,
    // then the email and SMTP boxes expected after Find.
    QTest::addColumn<QString>("accounts");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("smtp");
    // This row's folder of test data holds an account, which fills both boxes and gives no
    // message.
    QTest::newRow("an account") << QStringLiteral(LINKSTAR_TEST_DATA "/thunderbird") << QStringList()
                                << QStringLiteral("proshop@club.example") << QStringLiteral("smtp.club.example");
    // No folders to search: Find reports it and leaves the typed email and the stored SMTP server
    // as they were.
    QTest::newRow("none") << QString() << QStringList{QStringLiteral("Unable to Find Email Addresses. Enter Manually")}
                          << QStringLiteral("typed@example.org") << QStringLiteral("smtp.example.org");
}

void TestProgramSettingsDialog::findFillsTheMailBoxesOrSaysWhy()
{
#ifdef Q_OS_WIN
    // On Windows the lookup depends on the machine's own registry, so the outcome cannot be fixed
    // here.
    QSKIP("The registry of the computer running the test decides");
#else
    QFETCH(QString, accounts);
    QFETCH(QStringList, messages);
    QFETCH(QString, email);
    QFETCH(QString, smtp);
    DataFolder folder;
    prepare(folder.data());
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    // The dialog searches only the folders given here, so the result does not depend on the mail
    // setup of the machine running the test.
    ProgramSettingsDialog screen(
        context, nullptr,
        std::make_unique<MailAccountLookup>(accounts.isEmpty() ? QStringList() : QStringList{accounts}));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // Stored mail settings: opening looks nothing up and says nothing.
    QVERIFY(folder.feedback().messages.isEmpty());
    auto* emailBox = findControl<QLineEdit>(screen, "EmailBox");
    // Typed first, so the "none" row can show that a failed Find keeps what the user entered.
    emailBox->setText(QStringLiteral("typed@example.org"));
    QTest::mouseClick(findControl<QPushButton>(screen, "FindButton"), Qt::LeftButton);
    QCOMPARE(folder.feedback().messageTexts(), messages);
    QCOMPARE(emailBox->text(), email);
    QCOMPARE(findControl<QLineEdit>(screen, "SmtpBox")->text(), smtp);
#endif
}

void TestProgramSettingsDialog::noMailAccountIsToldAtTheFirstOpeningOnly()
{
#ifdef Q_OS_WIN
    QSKIP("The registry of the computer running the test decides");
#else
    // No prepare(): the data has no stored mail settings, so opening the screen looks up accounts.
    DataFolder folder;
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    // The same data set and context are opened twice, and the lookup finds nothing both times.
    for (int opening = 1; opening <= 2; ++opening) {
        ProgramSettingsDialog screen(context, nullptr, std::make_unique<MailAccountLookup>(QStringList()));
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // After the second opening the list still holds the single message from the first, so the
        // second opening added nothing.
        QCOMPARE(folder.feedback().messageTexts(),
                 QStringList{QStringLiteral("Unable to Find Email Addresses. Enter Manually")});
    }
#endif
}

// QTEST_MAIN provides main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestProgramSettingsDialog)
#include "tst_programsettingsdialog.moc"
