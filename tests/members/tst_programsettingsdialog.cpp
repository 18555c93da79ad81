#include "members/programsettingsdialog.h"
#include "support/datafolder.h"
#include "support/fixedclock.h"
#include "ui/htmlhelp.h"
#include "ui/screencontext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
template <typename T> T* child(QWidget& screen, const char* name)
{
    return screen.findChild<T*>(QLatin1String(name));
}

// Stored mail settings, so that opening the screen proposes nothing.
void prepare(DataSet& data)
{
    SettingsRecord& settings = data.settings();
    settings.ClubName = QStringLiteral("PINE VALLEY GOLF CLUB");
    settings.EmailAddress = QStringLiteral("club@example.org");
    settings.SmtpServer = QStringLiteral("smtp.example.org");
    settings.EntryMode = QStringLiteral("C");
    settings.HelpPrompts = QStringLiteral("Y");
    data.saveSettings();
}
} // namespace

class TestProgramSettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    void showsTheStoredSettings();
    void accessCodeBoxTakesDigitsWithTheCaretAtItsStart();
    void tooLongAccessCodeIsEmptiedOnLeaving();
    void saveAsksTheMainWindowToLockOrUnlock();
    void changedHostDirectoryIsAnnounced();
    void escapeClosesWithoutAsking();
    void exitAsksAfterTypingTheAccessCode();
    void rightClickOpensHelpTopic290();

private:
    FixedClock m_clock{QDate(2024, 5, 14)};
};

void TestProgramSettingsDialog::showsTheStoredSettings()
{
    DataFolder folder;
    prepare(folder.data());
    folder.data().settings().CodeDigits = 4;
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    ProgramSettingsDialog screen(context);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    QCOMPARE(screen.windowTitle(), QStringLiteral("Program Default Settings"));
    QCOMPARE(child<QComboBox>(screen, "EntryModeList")->currentText(), QStringLiteral("Configure For Operator Entry"));
    QCOMPARE(child<QComboBox>(screen, "CodeDigitsList")->currentText(), QStringLiteral("Four Digit Member Codes"));
    QCOMPARE(child<QComboBox>(screen, "CodeSelectionList")->currentText(), QStringLiteral("Random Code Selection"));
    auto* club = child<QLineEdit>(screen, "ClubNameBox");
    QCOMPARE(club->text(), QStringLiteral("PINE VALLEY GOLF CLUB"));
    QVERIFY(!club->isEnabled());
    QCOMPARE(child<QLineEdit>(screen, "EmailBox")->text(), QStringLiteral("club@example.org"));
    QVERIFY(child<QCheckBox>(screen, "HelpPromptsCheck")->isChecked());
    QVERIFY(!child<QCheckBox>(screen, "HideDesktopCheck")->isChecked());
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
    auto* code = child<QLineEdit>(screen, "AccessCodeBox");
    auto* entryMode = child<QComboBox>(screen, "EntryModeList");
    entryMode->setFocus();
    QTest::keyClick(entryMode, Qt::Key_Tab);

    QTRY_COMPARE(QApplication::focusWidget(), code);
    QTRY_COMPARE(code->cursorPosition(), 0);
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
    auto* code = child<QLineEdit>(screen, "AccessCodeBox");
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("123456789"));
    QTest::keyClick(code, Qt::Key_Tab);

    QCOMPARE(folder.feedback().messageTexts(), QStringList{QStringLiteral("Maximum 8 Characters")});
    QCOMPARE(code->text(), QString());
    QTRY_COMPARE(QApplication::focusWidget(), code);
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
    auto* save = child<QPushButton>(screen, "SaveButton");

    save->click();
    QCOMPARE(unlocks.count(), 1);
    QCOMPARE(locks.count(), 0);

    child<QComboBox>(screen, "EntryModeList")->setCurrentIndex(0);
    child<QLineEdit>(screen, "AccessCodeBox")->setText(QStringLiteral("2468"));
    save->click();
    QCOMPARE(locks.count(), 1);
    QCOMPARE(unlocks.count(), 1);
    QCOMPARE(reopens.count(), 0);
    QCOMPARE(folder.data().settings().AccessCode.trimmed(), QStringLiteral("2468"));
}

void TestProgramSettingsDialog::changedHostDirectoryIsAnnounced()
{
    DataFolder folder;
    prepare(folder.data());
    QTemporaryDir shared(QDir::tempPath() + QStringLiteral("/ls-XXXXXX"));
    folder.data().settings().HostDirectory = QDir::toNativeSeparators(shared.path());
    folder.data().saveSettings();
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    ProgramSettingsDialog screen(context);
    QSignalSpy reopens(&screen, &ProgramSettingsDialog::dataSetReopened);

    child<QPushButton>(screen, "SaveButton")->click();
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
    auto* code = child<QLineEdit>(screen, "AccessCodeBox");
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("55"));
    folder.feedback().answerNext({Feedback::Answer::Yes});

    QTest::keyClick(code, Qt::Key_Escape);
    QVERIFY(!screen.isVisible());
    QVERIFY(folder.feedback().questions.isEmpty());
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
    child<QComboBox>(screen, "EntryModeList")->setCurrentIndex(0);
    auto* code = child<QLineEdit>(screen, "AccessCodeBox");
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("77"));
    folder.feedback().answerNext({Feedback::Answer::Yes});

    child<QPushButton>(screen, "ExitButton")->click();
    QVERIFY(!screen.isVisible());
    QCOMPARE(folder.feedback().questions.size(), 1);
    QCOMPARE(folder.feedback().questions.first().title, QStringLiteral("Save Entries?"));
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
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), screen.mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(&screen, &click);
    QCOMPARE(HTMLHelp::instance().currentTopic(), 290);
    HTMLHelp::instance().closeAll();
}

QTEST_MAIN(TestProgramSettingsDialog)
#include "tst_programsettingsdialog.moc"
