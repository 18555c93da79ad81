/*
 * Drives MemberRecordDialog with QTest the way a user would. Each test builds a fresh DataFolder
 * and wraps its data, the fixed clock and the recording feedback in a ScreenContext. It then shows
 * the dialog in add mode ("A") or edit mode ("E") and reaches controls by object name through
 * findControl. Results are checked on the widgets, on the recorded messages and questions, and on
 * the stored members. Tests that need a known member code pass a randomSequence so the drawn code
 * is predictable. Answers to questions must be queued with answerNext before the action that asks.
 */
#include "members/memberrecorddialog.h"
#include "randomsequence.h"
#include "store/webpinstore.h"
#include "support/datafolder.h"
#include "support/fixedclock.h"
#include "support/widgetfinder.h"
#include "ui/htmlhelp.h"
#include "ui/screencontext.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {
// Types into a box and leaves it with Tab, as the user does.
void typeAndLeave(MemberRecordDialog& screen, const char* box, const QString& text)
{
    // The box is found by its object name, so the names passed in must match the dialog's object
    // names exactly.
    auto* edit = findControl<QLineEdit>(screen, box);
    // Focus is set first so the keys land in this box. The closing Tab takes focus away, so
    // whatever the dialog does on leaving the box, such as the code search in edit mode, has run
    // before the caller checks.
    edit->setFocus();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// Writes how member codes are chosen and how many digits they have, then saves, failing the test
// unless saveSettings returns 0. It is called before the ScreenContext and dialog are built, so
// the dialog opens with these values.
void setCodes(DataSet& data, const char* selection, int digits)
{
    data.settings().CodeSelection = QLatin1String(selection);
    data.settings().CodeDigits = qint16(digits);
    QCOMPARE(data.saveSettings(), 0);
}
} // namespace

class TestMemberRecordDialog : public QObject
{
    Q_OBJECT
private slots:
    void addModeHidesTheSearchAndDrawsACode();
    void editModeShowsTheSearch();
    void codeBoxRefusesWiderCodes();
    void aCodeInUseStopsSaveByItsAccessKey();
    void codeBoxHasAVisibleCaption();
    void typedNamesAreCapitals();
    void escapeWithATypedNameAsksAndYesAppends();
    void searchingAMemberByCodeShowsIt();
    void webPinButtonIssuesAPinShownOnce();
    void aWiderCodeOnFileIsShownWholeAndKept();
    void rightClickOpensHelpTopic30();

private:
    // A clock that always reports the same day, so nothing the screen shows depends on when the
    // tests run.
    FixedClock m_clock{QDate(2024, 5, 14)};
};

void TestMemberRecordDialog::addModeHidesTheSearchAndDrawsACode()
{
    DataFolder folder;
    setCodes(folder.data(), "A", 3);
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    // The single draw of 0.5 fixes the generated member code: with selection "A" and three digits
    // the code box shows "550", as checked below.
    MemberRecordDialog screen(context, QStringLiteral("A"), nullptr, randomSequence({0.5}));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    // In add mode there is no member to look up, so the search box, member list and its label are
    // all hidden.
    QCOMPARE(screen.windowTitle(), QStringLiteral("Add Membership Record"));
    QVERIFY(!findControl<QLineEdit>(screen, "SearchBox")->isVisible());
    QVERIFY(!findControl<QComboBox>(screen, "MemberList")->isVisible());
    QVERIFY(!findControl<QLabel>(screen, "MemberLabel")->isVisible());
    QCOMPARE(findControl<QLineEdit>(screen, "CodeBox")->text(), QStringLiteral("550"));
    QCOMPARE(findControl<QComboBox>(screen, "ClassList")->currentText(), QStringLiteral("Men"));
    // The class list has six entries, and a new record starts on "Men".
    QCOMPARE(findControl<QComboBox>(screen, "ClassList")->count(), 6);
    // QTRY_COMPARE polls because focus can be placed after the window first appears.
    QTRY_COMPARE(QApplication::focusWidget(), findControl<QLineEdit>(screen, "LastNameBox"));
}

void TestMemberRecordDialog::editModeShowsTheSearch()
{
    DataFolder folder;
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    MemberRecordDialog screen(context, QStringLiteral("E"));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    QCOMPARE(screen.windowTitle(), QStringLiteral("Edit Membership Record"));
    QVERIFY(findControl<QLineEdit>(screen, "SearchBox")->isVisible());
    QVERIFY(findControl<QComboBox>(screen, "MemberList")->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), findControl<QLineEdit>(screen, "SearchBox"));
}

void TestMemberRecordDialog::codeBoxRefusesWiderCodes()
{
    DataFolder folder;
    setCodes(folder.data(), "M", 4);
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    MemberRecordDialog screen(context, QStringLiteral("A"));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    auto* code = findControl<QLineEdit>(screen, "CodeBox");
    code->setFocus();

    // Worked example with four digits: "12a345" keeps only the digits and stops at four, so the
    // box ends as "1234".
    QTest::keyClicks(code, QStringLiteral("12a345"));
    QCOMPARE(code->text(), QStringLiteral("1234"));
    // Pasted text is held to the same digits.
    code->clear();
    // A paste that contains a non-digit is refused whole rather than filtered: "7b" leaves the box
    // empty, not "7".
    code->insert(QStringLiteral("7b"));
    QCOMPARE(code->text(), QString());
}

void TestMemberRecordDialog::aCodeInUseStopsSaveByItsAccessKey()
{
    DataFolder folder;
    setCodes(folder.data(), "M", 3);
    // Code 205 is already on file. The member count is taken now so the test can prove that no
    // record is added.
    folder.addMember(205, QStringLiteral("SMITH"));
    const int members = folder.data().members().count();
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    MemberRecordDialog screen(context, QStringLiteral("A"));
    screen.show();
    // The window is made active, not only exposed, so the Alt keystroke below is handled as a
    // shortcut.
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    typeAndLeave(screen, "LastNameBox", QStringLiteral("JONES"));
    auto* code = findControl<QLineEdit>(screen, "CodeBox");
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("205"));
    // Alt+V is sent while the code box still has focus. The checks show the save is refused with
    // "Number in Use!", the code is emptied and focus is kept in the box. No member is added and
    // the typed last name survives.
    QTest::keyClick(code, Qt::Key_V, Qt::AltModifier);

    QTRY_COMPARE(folder.feedback().messageTexts(), QStringList{QStringLiteral("Number in Use!")});
    QCOMPARE(code->text(), QString());
    QVERIFY(code->hasFocus());
    QCOMPARE(folder.data().members().count(), members);
    QCOMPARE(findControl<QLineEdit>(screen, "LastNameBox")->text(), QStringLiteral("JONES"));
}

void TestMemberRecordDialog::codeBoxHasAVisibleCaption()
{
    DataFolder folder;
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    MemberRecordDialog screen(context, QStringLiteral("E"));
    screen.show();
    auto* code = findControl<QLineEdit>(screen, "CodeBox");
    QLabel* caption = nullptr;
    // The caption is the label whose buddy is the code box. If several matched, the last one found
    // would be used.
    for (QLabel* label : screen.findChildren<QLabel*>()) {
        if (label->buddy() == code)
            caption = label;
    }
    QVERIFY(caption);
    QVERIFY(caption->isVisible());
    QCOMPARE(caption->text(), QStringLiteral("Code"));
    QCOMPARE(code->accessibleName(), QStringLiteral("Member Code"));
    // Side by side, neither covering the other.
    QVERIFY(!caption->geometry().intersects(code->geometry()));
}

void TestMemberRecordDialog::typedNamesAreCapitals()
{
    DataFolder folder;
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    MemberRecordDialog screen(context, QStringLiteral("A"));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    auto* lastName = findControl<QLineEdit>(screen, "LastNameBox");
    auto* email = findControl<QLineEdit>(screen, "EmailBox");

    lastName->setFocus();
    // The lower-case name with an apostrophe is shown in capitals, while the email box keeps its
    // mixed case.
    QTest::keyClicks(lastName, QStringLiteral("o'brien"));
    email->setFocus();
    QTest::keyClicks(email, QStringLiteral("Pat@Example.org"));
    QCOMPARE(lastName->text(), QStringLiteral("O'BRIEN"));
    QCOMPARE(email->text(), QStringLiteral("Pat@Example.org"));
    // Typing alone marks the editor as changed, which is what makes leaving the screen ask to
    // save.
    QVERIFY(screen.editor().changed());
}

void TestMemberRecordDialog::escapeWithATypedNameAsksAndYesAppends()
{
    DataFolder folder;
    setCodes(folder.data(), "A", 3);
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    // The first draw of 0.5 gives code 550, the same as in add mode, and the stored record is
    // checked for it below.
    MemberRecordDialog screen(context, QStringLiteral("A"), nullptr, randomSequence({0.5, 0.75}));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    auto* lastName = findControl<QLineEdit>(screen, "LastNameBox");
    lastName->setFocus();
    QTest::keyClicks(lastName, QStringLiteral("newman"));
    // The answer is queued before Escape because the question is asked while the key is being
    // handled.
    folder.feedback().answerNext({Feedback::Answer::Yes});

    // Escape with an unsaved name closes the screen after asking exactly one "Save Entries?"
    // question. The Yes answer appends the member.
    QTest::keyClick(lastName, Qt::Key_Escape);
    QVERIFY(!screen.isVisible());
    QCOMPARE(folder.feedback().questions.size(), 1);
    QCOMPARE(folder.feedback().questions.first().title, QStringLiteral("Save Entries?"));
    // A new data set already holds one record, so the appended member is record 2. The last name
    // is stored padded, hence the trim.
    QCOMPARE(folder.data().members().count(), 2);
    const MemberRecord added = folder.data().members().readOrBlank(2);
    QCOMPARE(added.LastName.trimmed(), QStringLiteral("NEWMAN"));
    QCOMPARE(added.MemberCode, qint16(550));
}

void TestMemberRecordDialog::searchingAMemberByCodeShowsIt()
{
    DataFolder folder;
    // The member is filed with class 1, which the class list shows as "Ladies".
    folder.addMember(456, QStringLiteral("JONES"), QStringLiteral("MARY"), 1);
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    MemberRecordDialog screen(context, QStringLiteral("E"));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // Leaving the search box with code 456 looks the member up and fills the record.
    typeAndLeave(screen, "SearchBox", QStringLiteral("456"));

    QCOMPARE(findControl<QLineEdit>(screen, "LastNameBox")->text(), QStringLiteral("JONES"));
    QCOMPARE(findControl<QLineEdit>(screen, "FirstNameBox")->text(), QStringLiteral("MARY"));
    QCOMPARE(findControl<QComboBox>(screen, "ClassList")->currentText(), QStringLiteral("Ladies"));
    // Only the one matching member is listed, and the reservations panel shows "0" for them.
    QCOMPARE(findControl<QComboBox>(screen, "MemberList")->count(), 1);
    QCOMPARE(findControl<QLabel>(screen, "ReservationsPanel")->text(), QStringLiteral("0"));
    // Once a member is loaded, focus moves to the last name for editing.
    QTRY_COMPARE(QApplication::focusWidget(), findControl<QLineEdit>(screen, "LastNameBox"));
}

void TestMemberRecordDialog::webPinButtonIssuesAPinShownOnce()
{
    DataFolder folder;
    folder.addMember(456, QStringLiteral("JONES"), QStringLiteral("MARY"), 1);
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    MemberRecordDialog screen(context, QStringLiteral("E"));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    auto* button = findControl<QPushButton>(screen, "WebPinButton");
    // The ampersand gives the button the W access key. The accessible name has neither the
    // ampersand nor the ellipsis. Tab focus must be allowed so keyboard users can reach the
    // button.
    QCOMPARE(button->text(), QStringLiteral("&Web PIN…"));
    QCOMPARE(button->accessibleName(), QStringLiteral("Web PIN"));
    QVERIFY(button->focusPolicy() & Qt::TabFocus);
    // No member shown yet: nothing is issued.
    QTest::mouseClick(button, Qt::LeftButton);
    // With no member shown, the click only explains itself and issues no PIN.
    QCOMPARE(folder.feedback().lastMessage(),
             QStringLiteral("Save or pick a member first: web PINs are for members on file."));
    typeAndLeave(screen, "SearchBox", QStringLiteral("456"));
    QTest::mouseClick(button, Qt::LeftButton);
    const RecordingFeedback::Message shown = folder.feedback().messages.last();
    QCOMPARE(shown.title, QStringLiteral("Web PIN"));
    // The message must start with the member's first and last name, their code and exactly six
    // digits, followed by a line break. Those six digits are captured for checking against the
    // store.
    static const QRegularExpression pinText(QStringLiteral("^New web PIN of MARY JONES \\(member 456\\): (\\d{6})\n"));
    const QRegularExpressionMatch match = pinText.match(shown.text);
    QVERIFY2(match.hasMatch(), qPrintable(shown.text));
    // The PIN is checked through the store file kept in the data set's folder under
    // WebPinStore::FileName.
    const WebPinStore pins(folder.data().dataPath(QLatin1String(WebPinStore::FileName)));
    QVERIFY(pins.verify(456, match.captured(1)));
    // A second PIN replaces the first.
    QTest::mouseClick(button, Qt::LeftButton);
    // After a second click the first PIN no longer verifies, and its digits do not appear anywhere
    // in the store file as text.
    QVERIFY(!pins.verify(456, match.captured(1)));
    QFile file(pins.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains(match.captured(1).toLatin1()));
}

void TestMemberRecordDialog::aWiderCodeOnFileIsShownWholeAndKept()
{
    DataFolder folder;
    // addMember returns the record number, used below to read the saved record back. The code
    // 12345 is five digits wide.
    const int member = folder.addMember(12345, QStringLiteral("OLDCODE"));
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    MemberRecordDialog screen(context, QStringLiteral("E"));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    typeAndLeave(screen, "SearchBox", QStringLiteral("12345"));
    QCOMPARE(findControl<QLineEdit>(screen, "CodeBox")->text(), QStringLiteral("12345"));

    typeAndLeave(screen, "StreetBox", QStringLiteral("1 OLD LANE"));
    // Saving after editing the street stores the street and leaves the five-digit code unchanged,
    // without any message.
    findControl<QPushButton>(screen, "SaveButton")->click();
    QCOMPARE(folder.data().members().readOrBlank(member).Street.trimmed(), QStringLiteral("1 OLD LANE"));
    QCOMPARE(folder.data().members().readOrBlank(member).MemberCode, qint16(12345));
    QVERIFY(folder.feedback().messages.isEmpty());
}

void TestMemberRecordDialog::rightClickOpensHelpTopic30()
{
    DataFolder folder;
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    MemberRecordDialog screen(context, QStringLiteral("A"));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // The context menu event is delivered straight to the dialog at local point (4, 4), with the
    // matching global position.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), screen.mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(&screen, &click);
    QCOMPARE(HTMLHelp::instance().currentTopic(), 30);
    // Closing the help windows keeps them from outliving this test.
    HTMLHelp::instance().closeAll();
}

// QTEST_MAIN provides the full application object that the widgets need.
QTEST_MAIN(TestMemberRecordDialog)
#include "tst_memberrecorddialog.moc"
