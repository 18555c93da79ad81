// The Membership Mailing screen: finding a member, the checks before a send, class and single
// mailings through a scripted mail server, status, hints, help and closing.

#include "mail/membermailingwindow.h"
#include "mail/smtpmailer.h"
#include "mailingdata.h"
#include "scriptedsmtpserver.h"
#include "smtprecorder.h"
#include "support/fixedclock.h"
#include "support/recordingfeedback.h"
#include "support/widgetfinder.h"
#include "ui/helptopic.h"
#include "ui/htmlhelp.h"
#include "ui/statushints.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestMemberMailingWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensForSingleMember();
    void otherScopesHideTheMemberBoxes();
    void codeFillsListAndAddress();
    void shortCodeDoesNothing();
    void unknownCodeIsReported();
    void lettersListMembersWithoutChoosing();
    void choosingFromTheListFillsAddress();
    void memberWithoutAddressStopsTheSend();
    void checksStopTheSend_data();
    void checksStopTheSend();
    void classMailingGoesToMembersWithAddress();
    void mailingSignsInWithTheWorkstationsSettings();
    void singleMemberMailing();
    void emailByAccessKeyLooksUpTheTypedMemberFirst();
    void emptyClassShowsMissingAddress();
    void failureShowsInStatus();
    void pasteReplacesTheBody();
    void rightClickOpensHelp();
    void hintsFollowMouseAndFocus();
    void noHintsWhenPromptsAreOff();
    void exitClosesTheScreen();
    void closingDuringSendEndsIt();
    void sendingShowsTheCountAndTheRefused();
    void stopEndsTheSending_data();
    void stopEndsTheSending();

private:
    MemberMailingWindow* open();
    // Every control of the open screen is reached by its object name.
    template <typename T> T* control(const char* name) const { return findControl<T>(m_screen, name); }
    void typeAndLeave(const QString& text);
    void chooseScope(int scope);
    void clickEmail();
    // Sends to every member through a real mail server that takes its time over one step; watch is
    // called every 10 ms while the send runs. The status texts the screen showed, in order.
    QStringList sendToAll(SmtpRecorder& server, const std::function<void()>& watch);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<DataSet> m_data;
    // The screen receives this clock through ScreenContext in open.
    FixedClock m_clock{QDate(2024, 4, 12)};
    RecordingFeedback m_feedback;
    // Becomes null once the screen is deleted. exitClosesTheScreen and closingDuringSendEndsIt
    // wait for that, and the delete in cleanup does nothing when it is null.
    QPointer<MemberMailingWindow> m_screen;
};

void TestMemberMailingWindow::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_data = std::make_unique<DataSet>(m_folder->path());
    QVERIFY(m_data->open(m_feedback));
    QVERIFY(MailingData::fill(*m_data));
    // With hints on, hintsFollowMouseAndFocus can read them; noHintsWhenPromptsAreOff switches
    // them off itself.
    m_data->settings().HelpPrompts = QStringLiteral("Y");
    // Cleared after opening the data set, so a test counts only the messages the screen produces.
    m_feedback.clear();
}

void TestMemberMailingWindow::cleanup()
{
    // The screen goes first, then the help windows opened by rightClickOpensHelp, then the data
    // set and finally its folder.
    delete m_screen;
    HTMLHelp::instance().closeAll();
    m_data->closeAll();
    m_data.reset();
    m_folder.reset();
}

// Every screen's sender gets these two limits. failureShowsInStatus and closingDuringSendEndsIt
// set their own values after this call.
MemberMailingWindow* TestMemberMailingWindow::open()
{
    m_screen = new MemberMailingWindow(ScreenContext{*m_data, m_clock, m_feedback});
    m_screen->sender()->setResponseTimeout(5);
    m_screen->sender()->setWrongCodeLimit(5000);
    m_screen->show();
    return m_screen;
}

// setText alone does not run the screen's member lookup; a focus-out event does, as leaving the
// box would. processEvents then lets any queued work finish before the test checks the result.
void TestMemberMailingWindow::typeAndLeave(const QString& text)
{
    auto* box = control<QLineEdit>("Text1");
    box->setText(text);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &leave);
    QCoreApplication::processEvents();
}

// setCurrentIndex does not emit activated, because Qt emits it only for a user's choice, so the
// signal is emitted here to run the screen's handler.
void TestMemberMailingWindow::chooseScope(int scope)
{
    auto* scopes = control<QComboBox>("Combo2");
    scopes->setCurrentIndex(scope);
    emit scopes->activated(scope);
}

void TestMemberMailingWindow::clickEmail()
{
    QTest::mouseClick(control<QPushButton>("cmd2"), Qt::LeftButton);
}

void TestMemberMailingWindow::opensForSingleMember()
{
    open();
    QCOMPARE(m_screen->windowTitle(), QStringLiteral("Membership Mailing"));
    auto* scopes = control<QComboBox>("Combo2");
    QStringList items;
    for (int i = 0; i < scopes->count(); ++i)
        items << scopes->itemText(i);
    // This order fixes the scope numbers that chooseScope and MemberMailing's constants use.
    QCOMPARE(items, QStringList(
                        {"Single Member", "All Members", "Men", "Ladies", "Juniors", "Seniors", "A Class", "B Class"}));
    QCOMPARE(scopes->currentText(), QStringLiteral("Single Member"));
    QVERIFY(control<QLabel>("Label1_0")->isVisible());
    QCOMPARE(control<QLabel>("Label1_0")->text(), QStringLiteral("Members"));
    QCOMPARE(control<QLabel>("Label1_1")->text(), QStringLiteral("Email Address"));
    QCOMPARE(control<QLabel>("Label1_2")->text(), QStringLiteral("Subject"));
    QCOMPARE(control<QPushButton>("cmd1")->text(), QStringLiteral("Paste"));
    QCOMPARE(control<QPushButton>("cmd2")->text(), QStringLiteral("&Email"));
    QCOMPARE(control<QPushButton>("SSPanel3")->text(), QStringLiteral("E&xit"));
    QCOMPARE(control<QPlainTextEdit>("Text2")->font().pointSizeF(), 9.75);
}

// Any scope other than Single Member hides the member label, box and list, but keeps the address
// box visible.
void TestMemberMailingWindow::otherScopesHideTheMemberBoxes()
{
    open();
    chooseScope(MemberMailing::AllMembers);
    QVERIFY(!control<QLabel>("Label1_0")->isVisible());
    QVERIFY(!control<QLineEdit>("Text1")->isVisible());
    QVERIFY(!control<QComboBox>("Combo1")->isVisible());
    QVERIFY(control<QLineEdit>("Text3")->isVisible());
    chooseScope(MemberMailing::SingleMember);
    QVERIFY(control<QLineEdit>("Text1")->isVisible());
    QVERIFY(control<QComboBox>("Combo1")->isVisible());
}

void TestMemberMailingWindow::codeFillsListAndAddress()
{
    open();
    typeAndLeave(QStringLiteral("123"));
    auto* found = control<QComboBox>("Combo1");
    QCOMPARE(found->count(), 1);
    QCOMPARE(found->currentIndex(), 0);
    QCOMPARE(found->currentText(), QStringLiteral(" SMITH JOHN        ") + QString(30, u' ') + QStringLiteral("123"));
    QCOMPARE(control<QLineEdit>("Text1")->text(), QStringLiteral("123"));
    // The address as stored: 32 characters with their trailing blanks.
    QCOMPARE(control<QLineEdit>("Text3")->text(), QStringLiteral("john@x.org").leftJustified(32));
    QVERIFY(m_feedback.messages.isEmpty());
}

// Two digits are neither a code nor a name: no list, no message and no beep.
void TestMemberMailingWindow::shortCodeDoesNothing()
{
    open();
    typeAndLeave(QStringLiteral("12"));
    QCOMPARE(control<QComboBox>("Combo1")->count(), 0);
    QVERIFY(control<QLineEdit>("Text3")->text().isEmpty());
    QVERIFY(m_feedback.messages.isEmpty());
    QCOMPARE(m_feedback.beeps, 0);
}

// Three digits are looked up as a code; since no member has 777, a single warning is shown and the
// list stays empty.
void TestMemberMailingWindow::unknownCodeIsReported()
{
    open();
    typeAndLeave(QStringLiteral("777"));
    QCOMPARE(m_feedback.messages.size(), 1);
    QCOMPARE(m_feedback.messages[0].text, QStringLiteral("Member Not Found!"));
    QCOMPARE(m_feedback.messages[0].title, QStringLiteral("Attention"));
    QCOMPARE(m_feedback.messages[0].icon, Feedback::Icon::Warning);
    QCOMPARE(control<QComboBox>("Combo1")->count(), 0);
}

// A name search lists SMITH and SMYTHE in that order with none chosen, so no address is filled in.
// These entries begin with the name itself, without the leading blank that a code entry has.
void TestMemberMailingWindow::lettersListMembersWithoutChoosing()
{
    open();
    typeAndLeave(QStringLiteral("SM"));
    auto* found = control<QComboBox>("Combo1");
    QCOMPARE(found->count(), 2);
    QVERIFY(found->itemText(0).startsWith(QLatin1String("SMITH JOHN")));
    QVERIFY(found->itemText(0).endsWith(QLatin1String(" 123")));
    QVERIFY(found->itemText(1).startsWith(QLatin1String("SMYTHE SUE")));
    QCOMPARE(found->currentIndex(), -1);
    QVERIFY(control<QLineEdit>("Text3")->text().isEmpty());
}

// Choosing the second entry puts that member's code into the code box and their address into the
// address box.
void TestMemberMailingWindow::choosingFromTheListFillsAddress()
{
    open();
    typeAndLeave(QStringLiteral("SM"));
    auto* found = control<QComboBox>("Combo1");
    found->setCurrentIndex(1);
    emit found->activated(1);
    QCOMPARE(control<QLineEdit>("Text1")->text(), QStringLiteral("1567"));
    QCOMPARE(control<QLineEdit>("Text3")->text().trimmed(), QStringLiteral("sue@x.org"));
}

// JONES has no stored address, so the box holds 32 blanks and the send stops at the address check.
void TestMemberMailingWindow::memberWithoutAddressStopsTheSend()
{
    open();
    typeAndLeave(QStringLiteral("234"));
    QCOMPARE(control<QLineEdit>("Text3")->text(), QString(32, u' '));
    clickEmail();
    QCOMPARE(m_feedback.messageTexts(), QStringList{"Enter Member's Email Address"});
}

// The checks run in the same order as MemberMailing::refusal. In most rows the address stays empty
// because an earlier check fails first. In the "member" row no code is typed and the address is
// typed directly.
void TestMemberMailingWindow::checksStopTheSend_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("club");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("message");
    QTest::newRow("server") << ""
                            << "Pine Hills"
                            << "club@pine.org"
                            << "123"
                            << ""
                            << "No SMTP Address in Default Settings";
    QTest::newRow("club name") << "mail.pine.org"
                               << ""
                               << "club@pine.org"
                               << "123"
                               << ""
                               << "Course Name is Missing";
    QTest::newRow("sender address") << "mail.pine.org"
                                    << "Pine Hills"
                                    << "-"
                                    << "123"
                                    << ""
                                    << "No Email Address in Default Settings";
    QTest::newRow("member") << "mail.pine.org"
                            << "Pine Hills"
                            << "club@pine.org"
                            << ""
                            << "john@x.org"
                            << "No Member Name Entered";
    QTest::newRow("member's address") << "mail.pine.org"
                                      << "Pine Hills"
                                      << "club@pine.org"
                                      << "123"
                                      << "   "
                                      << "Enter Member's Email Address";
}

// The refusal appears with no title and no icon, the status stays empty and no busy cursor is left
// behind.
void TestMemberMailingWindow::checksStopTheSend()
{
    QFETCH(QString, server);
    QFETCH(QString, club);
    QFETCH(QString, sender);
    QFETCH(QString, code);
    QFETCH(QString, address);
    QFETCH(QString, message);
    m_data->settings().SmtpServer = server;
    m_data->settings().ClubName = club;
    m_data->settings().EmailAddress = sender;
    open();
    typeAndLeave(code);
    control<QLineEdit>("Text3")->setText(address);
    clickEmail();
    QCOMPARE(m_feedback.messages.size(), 1);
    QCOMPARE(m_feedback.messages[0].text, message);
    QCOMPARE(m_feedback.messages[0].title, QString());
    QCOMPARE(m_feedback.messages[0].icon, Feedback::Icon::None);
    QVERIFY(control<QLabel>("Label2")->text().isEmpty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// The two-line EHLO reply offers AUTH PLAIN. With a user and password in the workstation settings,
// the screen greets with EHLO and signs in before anything else. The port also comes from those
// settings rather than from sender()->setPort.
void TestMemberMailingWindow::mailingSignsInWithTheWorkstationsSettings()
{
    ScriptedSmtpServer server;
    server.replies.insert(QStringLiteral("EHLO"), "250-fake.test\r\n250 AUTH PLAIN\r\n");
    server.replies.insert(QStringLiteral("AUTH"), "235 welcome\r\n");
    WorkstationSettings& workstation = m_data->workstation();
    workstation.setMailPort(server.port());
    workstation.setMailUser(QStringLiteral("club"));
    workstation.setMailPassword(QStringLiteral("secret"));
    open();
    // The Ladies entry is at index 3 of the scope list, so FirstClass + 1 equals 3.
    chooseScope(MemberMailing::FirstClass + 1); // Ladies
    control<QLineEdit>("Text4")->setText(QStringLiteral("Ladies day"));
    control<QPlainTextEdit>("Text2")->setPlainText(QStringLiteral("<p>Ladies day</p>"));
    clickEmail();

    // "\0club\0secret" in Base64.
    QCOMPARE(server.commands.mid(0, 2), QStringList({"EHLO pine.org", "AUTH PLAIN AGNsdWIAc2VjcmV0"}));
    QCOMPARE(server.commandsOf(QStringLiteral("RCPT")), QStringList({"RCPT TO: <ann@x.org>", "RCPT TO: <sue@x.org>"}));
    QCOMPARE(control<QLabel>("Label2")->text(), QStringLiteral("Mail Sent"));
}

// With no sign-in the greeting is HELO, with the domain of the club's sender address.
void TestMemberMailingWindow::classMailingGoesToMembersWithAddress()
{
    ScriptedSmtpServer server;
    open();
    m_screen->sender()->setPort(server.port());
    chooseScope(MemberMailing::FirstClass + 1); // Ladies
    control<QLineEdit>("Text4")->setText(QStringLiteral("  Ladies day  "));
    control<QPlainTextEdit>("Text2")->setPlainText(QStringLiteral("  <p>Ladies day</p>\n<p>Saturday</p>  "));
    clickEmail();

    QCOMPARE(server.commandsOf(QStringLiteral("RCPT")), QStringList({"RCPT TO: <ann@x.org>", "RCPT TO: <sue@x.org>"}));
    QCOMPARE(server.commands.value(0), QStringLiteral("HELO pine.org"));
    QVERIFY(server.data.startsWith("From: \"Pine Hills Golf Club\" <club@pine.org>\r\n"));
    QVERIFY(server.data.contains("\r\nSubject: Ladies day\r\n"));
    // The subject and body are trimmed, the body's lines end in CR LF, and the part closes with
    // its MIME boundary.
    QVERIFY(server.data.contains("\r\n\r\n<p>Ladies day</p>\r\n<p>Saturday</p>\r\n\r\n--NextMimePart--\r\n"));
    QCOMPARE(control<QLabel>("Label2")->text(), QStringLiteral("Mail Sent"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(m_feedback.messages.isEmpty());
}

void TestMemberMailingWindow::singleMemberMailing()
{
    ScriptedSmtpServer server;
    open();
    m_screen->sender()->setPort(server.port());
    typeAndLeave(QStringLiteral("123"));
    control<QLineEdit>("Text4")->setText(QStringLiteral("Your tee time"));
    control<QPlainTextEdit>("Text2")->setPlainText(QStringLiteral("<p>See you</p>"));
    clickEmail();
    QCOMPARE(server.commandsOf(QStringLiteral("RCPT")), QStringList{"RCPT TO: <john@x.org>"});
    QCOMPARE(control<QLabel>("Label2")->text(), QStringLiteral("Mail Sent"));
}

// Alt+E works through the access key of "&Email".
void TestMemberMailingWindow::emailByAccessKeyLooksUpTheTypedMemberFirst()
{
    ScriptedSmtpServer server;
    open();
    m_screen->sender()->setPort(server.port());
    QVERIFY(QTest::qWaitForWindowActive(m_screen));
    control<QLineEdit>("Text4")->setText(QStringLiteral("Your tee time"));
    control<QPlainTextEdit>("Text2")->setPlainText(QStringLiteral("<p>See you</p>"));
    auto* box = control<QLineEdit>("Text1");
    box->setFocus();
    // Letters offer a list to pick from: Alt+E sends nothing yet.
    QTest::keyClicks(box, QStringLiteral("SM"));
    QTest::keyClick(box, Qt::Key_E, Qt::AltModifier);
    // The button presses itself a moment after its access key.
    QTRY_COMPARE(control<QComboBox>("Combo1")->count(), 2);
    QTRY_VERIFY(!control<QPushButton>("cmd2")->isDown());
    QCOMPARE(server.connections, 0);
    // A code typed while the focus stays in the box goes to that member.
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, QStringLiteral("123"));
    QTest::keyClick(box, Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(control<QLabel>("Label2")->text(), QStringLiteral("Mail Sent"));
    QCOMPARE(server.commandsOf(QStringLiteral("RCPT")), QStringList{"RCPT TO: <john@x.org>"});
}

// No Junior has an address, so the status reports it and no connection is opened. The short wait
// gives any late connection time to show up in the count.
void TestMemberMailingWindow::emptyClassShowsMissingAddress()
{
    ScriptedSmtpServer server;
    open();
    m_screen->sender()->setPort(server.port());
    chooseScope(MemberMailing::FirstClass + 2); // Juniors
    clickEmail();
    QCOMPARE(control<QLabel>("Label2")->text(), QStringLiteral("Missing Email Address"));
    QTest::qWait(50);
    QCOMPARE(server.connections, 0);
    QVERIFY(m_feedback.messages.isEmpty());
}

// A 554 greeting ends the send. The lowered wrong-code limit keeps the test short, and the failure
// shows only in the status, with the cursor restored.
void TestMemberMailingWindow::failureShowsInStatus()
{
    ScriptedSmtpServer server;
    server.greeting = "554 go away\r\n";
    open();
    m_screen->sender()->setPort(server.port());
    m_screen->sender()->setWrongCodeLimit(200);
    chooseScope(MemberMailing::AllMembers);
    clickEmail();
    QCOMPARE(control<QLabel>("Label2")->text(), QStringLiteral("Impromper SMTP Code"));
    QVERIFY(m_feedback.messages.isEmpty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// Pasting replaces the whole body with the clipboard text, markup kept as plain text.
void TestMemberMailingWindow::pasteReplacesTheBody()
{
    open();
    control<QPlainTextEdit>("Text2")->setPlainText(QStringLiteral("old text"));
    QGuiApplication::clipboard()->setText(QStringLiteral("<html><body><p>Pasted</p></body></html>"));
    QTest::mouseClick(control<QPushButton>("cmd1"), Qt::LeftButton);
    QCOMPARE(control<QPlainTextEdit>("Text2")->toPlainText(),
             QStringLiteral("<html><body><p>Pasted</p></body></html>"));
}

// A right click on the window, or on the body, opens the Mailing help topic, which is number 300.
void TestMemberMailingWindow::rightClickOpensHelp()
{
    open();
    QContextMenuEvent onWindow(QContextMenuEvent::Mouse, QPoint(5, 5), m_screen->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(m_screen, &onWindow);
    QCOMPARE(HTMLHelp::instance().currentTopic(), int(HelpTopic::Mailing));
    QCOMPARE(int(HelpTopic::Mailing), 300);

    // Closing the help in between makes sure the second check depends only on the click on the
    // body.
    HTMLHelp::instance().closeAll();
    auto* body = control<QPlainTextEdit>("Text2");
    QContextMenuEvent onBody(QContextMenuEvent::Mouse, QPoint(5, 5), body->mapToGlobal(QPoint(5, 5)));
    // QPlainTextEdit receives mouse and context-menu events on its viewport, so the event is sent
    // there.
    QApplication::sendEvent(body->viewport(), &onBody);
    QCOMPARE(HTMLHelp::instance().currentTopic(), 300);
}

// Entering a control with the mouse, or giving it focus, sets the hint, which appears on the next
// tick. A mouse move over the bare window clears the line at once, without a tick.
void TestMemberMailingWindow::hintsFollowMouseAndFocus()
{
    open();
    auto* hints = m_screen->findChild<StatusHints*>();
    QVERIFY(hints);
    auto* line = control<QLabel>("pan1");

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(control<QLineEdit>("Text1"), &enter);
    hints->tick();
    QCOMPARE(line->text(), QStringLiteral(" Enter member's code or up to 5 letters of name for single email"));

    QApplication::sendEvent(control<QPushButton>("cmd1"), &enter);
    hints->tick();
    QCOMPARE(line->text(), QStringLiteral(" Paste html script to window"));

    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(control<QComboBox>("Combo2"), &focus);
    hints->tick();
    QCOMPARE(line->text(), QStringLiteral(" Select member classification for multiple mailings"));
    QApplication::sendEvent(control<QComboBox>("Combo1"), &focus);
    hints->tick();
    QCOMPARE(line->text(), QStringLiteral(" Select member"));

    QMouseEvent bare(QEvent::MouseMove, QPointF(2, 2), m_screen->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(m_screen, &bare);
    QVERIFY(line->text().isEmpty());
}

// With prompts set to "N", entering a control leaves the hint line empty even after a tick.
void TestMemberMailingWindow::noHintsWhenPromptsAreOff()
{
    m_data->settings().HelpPrompts = QStringLiteral("N");
    open();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(control<QLineEdit>("Text4"), &enter);
    m_screen->findChild<StatusHints*>()->tick();
    QVERIFY(control<QLabel>("pan1")->text().isEmpty());
}

void TestMemberMailingWindow::exitClosesTheScreen()
{
    open();
    QTest::mouseClick(control<QPushButton>("SSPanel3"), Qt::LeftButton);
    // QTRY is used because the screen is deleted later, not within the click itself.
    QTRY_VERIFY(m_screen.isNull());
}

// The server stays silent, so the send would wait for a reply. The timer can close the screen only
// because clickEmail keeps the event loop running while it sends. Closing must end the send well
// within 10 seconds, delete the screen, drop the connection and restore the cursor.
void TestMemberMailingWindow::closingDuringSendEndsIt()
{
    ScriptedSmtpServer server;
    server.greeting.clear();
    open();
    m_screen->sender()->setPort(server.port());
    m_screen->sender()->setResponseTimeout(20);
    chooseScope(MemberMailing::AllMembers);
    QTimer::singleShot(200, m_screen, &QWidget::close);
    QElapsedTimer clock;
    clock.start();
    clickEmail();
    QVERIFY(clock.elapsed() < 10000);
    QTRY_VERIFY(m_screen.isNull());
    QTRY_VERIFY(server.clientClosed);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// The watcher can fire during clickEmail because the send runs the event loop. Each status that
// differs from the last one recorded is added; an empty status is skipped while the list is still
// empty, because value returns an empty text for an index of -1. The final status is appended
// after the send returns.
QStringList TestMemberMailingWindow::sendToAll(SmtpRecorder& server, const std::function<void()>& watch)
{
    open();
    m_screen->sender()->setPort(server.port());
    chooseScope(MemberMailing::AllMembers);
    control<QLineEdit>("Text4")->setText(QStringLiteral("Course closed"));
    control<QPlainTextEdit>("Text2")->setPlainText(QStringLiteral("<p>Frost</p>"));
    auto* status = control<QLabel>("Label2");
    QStringList shown;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, [&] {
        if (shown.value(shown.size() - 1) != status->text())
            shown << status->text();
        watch();
    });
    watcher.start(10);
    clickEmail();
    watcher.stop();
    shown << status->text();
    return shown;
}

// WEST BOB's address is the one the expected status reports as refused. With five recipients there
// should be one count status per recipient, and Stop is offered during the send but disabled
// afterwards. The server records a single message with four accepted recipients.
void TestMemberMailingWindow::sendingShowsTheCountAndTheRefused()
{
    QVERIFY(MailingData::addMember(*m_data, QStringLiteral("BOB"), QStringLiteral("WEST"), 789, 0,
                                   QStringLiteral("refused@x.org")));
    QTemporaryDir serverFolder;
    SmtpRecorder server;
    const QString failure = server.start(serverFolder.path(), {"--slow", "RCPT", "0.15"});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    bool stopOffered = false;
    const QStringList shown =
        sendToAll(server, [&] { stopOffered = stopOffered || control<QPushButton>("StopSending")->isEnabled(); });

    QStringList counts;
    for (const QString& text : shown) {
        if (text.startsWith(QLatin1String("Sending to")))
            counts << text;
    }
    QCOMPARE(counts, QStringList({"Sending to 1 of 5 recipients", "Sending to 2 of 5 recipients",
                                  "Sending to 3 of 5 recipients", "Sending to 4 of 5 recipients",
                                  "Sending to 5 of 5 recipients"}));
    QVERIFY(stopOffered);
    QVERIFY(!control<QPushButton>("StopSending")->isEnabled());
    QCOMPARE(shown.last(), QStringLiteral("Mail Sent to 4 of 5 recipients. Refused: refused@x.org"));
    QCOMPARE(server.messages().size(), 1);
    QCOMPARE(server.messages().at(0).value(QLatin1String("rcpt")).toArray().size(), 4);
}

void TestMemberMailingWindow::stopEndsTheSending_data()
{
    QTest::addColumn<QString>("slowStep");
    // Stop is pressed this long after the screen first shows this status; an empty status means
    // once the server has taken the message.
    QTest::addColumn<QString>("pressAt");
    QTest::addColumn<int>("pressAfter");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("delivered");

    const QString nothing = QStringLiteral("Sending stopped. Nothing was sent.");
    // The slow RCPT step leaves time to press Stop while the second recipient is offered, so
    // nothing is sent.
    QTest::newRow("while recipients are offered") << "RCPT"
                                                  << "Sending to 2 of 4 recipients" << 0 << nothing << 0;
    // Stop is pressed 300 ms after the last recipient's status, while the slow DATA step is still
    // waiting for its answer.
    QTest::newRow("while the server answers the data command") << "DATA"
                                                               << "Sending to 4 of 4 recipients" << 300 << nothing << 0;
    // The press waits until the server has recorded the message, so the status reports that it was
    // too late.
    QTest::newRow("after the message went out")
        << "MESSAGE" << QString() << 0 << "Too late to stop: Mail Sent to 4 of 4 recipients" << 1;
}

// The watch presses Stop only once, from a timer, while the send keeps running. The wait of 800 ms
// is longer than the 0.6 given as the slow step, so any message finished late would be counted. A
// final send with no press must then succeed and add one message.
void TestMemberMailingWindow::stopEndsTheSending()
{
    QFETCH(QString, slowStep);
    QFETCH(QString, pressAt);
    QFETCH(int, pressAfter);
    QFETCH(QString, outcome);
    QFETCH(int, delivered);
    QTemporaryDir serverFolder;
    SmtpRecorder server;
    const QString failure = server.start(serverFolder.path(), {"--slow", slowStep, "0.6"});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    bool pressed = false;
    const QStringList shown = sendToAll(server, [&] {
        const bool due =
            pressAt.isEmpty() ? !server.messages().isEmpty() : control<QLabel>("Label2")->text() == pressAt;
        if (pressed || !due)
            return;
        pressed = true;
        // By keyboard: the button takes the focus and Space presses it.
        QTimer::singleShot(pressAfter, m_screen, [this] {
            auto* stop = control<QPushButton>("StopSending");
            QVERIFY(stop->isEnabled());
            stop->setFocus();
            QTest::keyClick(stop, Qt::Key_Space);
        });
    });
    QVERIFY(pressed);
    QCOMPARE(shown.last(), outcome);
    QVERIFY(!control<QPushButton>("StopSending")->isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // Nothing more arrives later: a stopped message never reached its end.
    QTest::qWait(800);
    QCOMPARE(server.messages().size(), delivered);

    // The screen sends again as before.
    clickEmail();
    QCOMPARE(control<QLabel>("Label2")->text(), QStringLiteral("Mail Sent"));
    QCOMPARE(server.messages().size(), delivered + 1);
}

QTEST_MAIN(TestMemberMailingWindow)
#include "tst_membermailingwindow.moc"
