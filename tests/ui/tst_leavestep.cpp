// A command completes the box being typed in before it runs, however it is given: by a click, its
// access key, Enter on a default button or an action's shortcut; a step that refuses stops it.
#include "ui/leavestep.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// A window with one box whose leave step upper-cases its text and refuses "NO", one plain box,
// and a command that notes what the box held when it ran.
class Screen : public QDialog
{
public:
    Screen()
    {
        box = new QLineEdit(this);
        box->setGeometry(10, 10, 100, 24);
        other = new QLineEdit(this);
        other->setGeometry(10, 40, 100, 24);
        command = new QPushButton(QStringLiteral("Sa&ve"), this);
        command->setGeometry(10, 70, 100, 28);
        command->setAutoDefault(false);
        action = new QAction(this);
        action->setShortcut(QKeySequence(Qt::Key_F2));
        addAction(action);
        LeaveStep::install(box, [this] {
            ++steps;
            box->setText(box->text().toUpper());
            if (box->text() != QLatin1String("NO"))
                return true;
            box->clear();
            box->setFocus();
            return false;
        });
        LeaveStep::connectCommand(command, &QPushButton::clicked, this, &Screen::run);
        LeaveStep::connectCommand(action, &QAction::triggered, this, &Screen::run);
    }

    void run() { ran << box->text(); }

    QLineEdit* box;
    QLineEdit* other;
    QPushButton* command;
    QAction* action;
    int steps = 0;
    QStringList ran;
};

void typeInto(Screen& screen, const QString& text)
{
    screen.box->setFocus();
    QTest::keyClicks(screen.box, text);
}
} // namespace

class TestLeaveStep : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void everyWayOfGivingACommandCompletesTheBoxFirst_data();
    void everyWayOfGivingACommandCompletesTheBoxFirst();
    void aRefusingStepStopsTheCommand_data();
    void aRefusingStepStopsTheCommand();
    void aCompletedBoxIsNotLeftAgain();
    void changingTheBoxAgainMakesItLeaveAgain();
    void aSwitchToAnotherWindowIsNoLeaving();

private:
    std::unique_ptr<Screen> m_screen;
};

void TestLeaveStep::init()
{
    m_screen = std::make_unique<Screen>();
    m_screen->show();
    m_screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
}

enum class Way { Click, AccessKey, Enter, ActionKey };
Q_DECLARE_METATYPE(Way)

static void give(Screen& screen, Way way)
{
    switch (way) {
    case Way::Click:
        QTest::mouseClick(screen.command, Qt::LeftButton);
        break;
    case Way::AccessKey:
        QTest::keyClick(screen.box, Qt::Key_V, Qt::AltModifier);
        // The button presses itself a moment after its access key.
        QTRY_VERIFY(!screen.command->isDown());
        break;
    case Way::Enter:
        screen.command->setDefault(true);
        QTest::keyClick(screen.box, Qt::Key_Return);
        break;
    case Way::ActionKey:
        QTest::keyClick(screen.box, Qt::Key_F2);
        break;
    }
}

void TestLeaveStep::everyWayOfGivingACommandCompletesTheBoxFirst_data()
{
    QTest::addColumn<Way>("way");
    QTest::newRow("click") << Way::Click;
    QTest::newRow("access key") << Way::AccessKey;
    QTest::newRow("Enter on the default button") << Way::Enter;
    QTest::newRow("function key of an action") << Way::ActionKey;
}

void TestLeaveStep::everyWayOfGivingACommandCompletesTheBoxFirst()
{
    QFETCH(Way, way);
    typeInto(*m_screen, QStringLiteral("abc"));
    give(*m_screen, way);
    QTRY_COMPARE(m_screen->ran, QStringList{QStringLiteral("ABC")});
    QCOMPARE(m_screen->steps, 1);
}

void TestLeaveStep::aRefusingStepStopsTheCommand_data()
{
    everyWayOfGivingACommandCompletesTheBoxFirst_data();
}

void TestLeaveStep::aRefusingStepStopsTheCommand()
{
    QFETCH(Way, way);
    typeInto(*m_screen, QStringLiteral("no"));
    give(*m_screen, way);
    QTest::qWait(200);
    QVERIFY(m_screen->ran.isEmpty());
    QCOMPARE(m_screen->steps, 1);
    QVERIFY(m_screen->box->hasFocus());
    QCOMPARE(m_screen->box->text(), QString());
    // The box now holds what its step accepts: the next command runs.
    give(*m_screen, way);
    QTRY_COMPARE(m_screen->ran, QStringList{QString()});
}

void TestLeaveStep::aCompletedBoxIsNotLeftAgain()
{
    typeInto(*m_screen, QStringLiteral("abc"));
    give(*m_screen, Way::AccessKey);
    QTRY_COMPARE(m_screen->ran.size(), 1);
    give(*m_screen, Way::AccessKey);
    QTRY_COMPARE(m_screen->ran.size(), 2);
    // Leaving the box for real after it was completed is no second leaving.
    m_screen->other->setFocus(Qt::TabFocusReason);
    QCOMPARE(m_screen->steps, 1);
}

void TestLeaveStep::changingTheBoxAgainMakesItLeaveAgain()
{
    typeInto(*m_screen, QStringLiteral("abc"));
    give(*m_screen, Way::AccessKey);
    QTRY_COMPARE(m_screen->ran.size(), 1);
    QTest::keyClicks(m_screen->box, QStringLiteral("d"));
    m_screen->other->setFocus(Qt::TabFocusReason);
    QCOMPARE(m_screen->steps, 2);
    QCOMPARE(m_screen->box->text(), QStringLiteral("ABCD"));
}

void TestLeaveStep::aSwitchToAnotherWindowIsNoLeaving()
{
    typeInto(*m_screen, QStringLiteral("abc"));
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(m_screen->box, &away);
    QCOMPARE(m_screen->steps, 0);
    QCOMPARE(m_screen->box->text(), QStringLiteral("abc"));
}

QTEST_MAIN(TestLeaveStep)
#include "tst_leavestep.moc"
