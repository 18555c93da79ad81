/*
 * Checks ScreenServices::install, which gives a window the common screen behaviour. That covers
 * scaling of its controls, a context-menu event that opens the screen's help topic, and, in the
 * overload that takes a status label and settings, a StatusHints object owned by the window. Hints
 * show only when HelpPrompts is exactly "Y".
 */
#include "store/settingsrecord.h"
#include "ui/htmlhelp.h"
#include "ui/screenservices.h"
#include "ui/statushints.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// A screen as the program builds one: controls placed by hand and a status line.
struct Screen
{
    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("&Save"), &window);
    QLabel* status = new QLabel(&window);

    Screen()
    {
        window.resize(400, 200);
        button->setGeometry(40, 20, 80, 30);
        status->setGeometry(0, 180, 400, 20);
    }
};
} // namespace

class TestScreenServices : public QObject
{
    Q_OBJECT
private slots:
    void controlsKeepTheirProportions();
    void rightMouseButtonOpensTheHelpTopic();
    void hintsFollowTheHelpPromptsSetting_data();
    void hintsFollowTheHelpPromptsSetting();
};

void TestScreenServices::controlsKeepTheirProportions()
{
    Screen screen;
    // std::nullopt means the window has no help topic; resizing must still be installed.
    ScreenServices::install(&screen.window, std::nullopt);
    screen.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
    screen.window.resize(800, 400);
    QTRY_COMPARE(screen.window.width(), 800);
    QCOMPARE(screen.button->geometry(), QRect(80, 40, 160, 60));
}

void TestScreenServices::rightMouseButtonOpensTheHelpTopic()
{
    Screen screen;
    ScreenServices::install(&screen.window, HelpTopic::Purge);
    // A context-menu event caused by the mouse stands in for a right click. install must accept
    // it, so Qt does not pass it on to a parent.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(300, 100), screen.window.mapToGlobal(QPoint(300, 100)));
    QApplication::sendEvent(&screen.window, &click);
    QVERIFY(click.isAccepted());
    QCOMPARE(HTMLHelp::instance().currentTopic(), 80);
    // The help singleton is shared by every test, so its windows are closed before the next test
    // runs.
    HTMLHelp::instance().closeAll();
}

void TestScreenServices::hintsFollowTheHelpPromptsSetting_data()
{
    QTest::addColumn<QString>("helpPrompts");
    QTest::addColumn<QString>("selected");
    // Only an upper-case Y turns hints on. N, a lower-case y and a blank all leave selected empty.
    QTest::newRow("Y") << QStringLiteral("Y") << QStringLiteral(" Save Settings");
    QTest::newRow("N") << QStringLiteral("N") << QString();
    QTest::newRow("lower-case y") << QStringLiteral("y") << QString();
    QTest::newRow("blank") << QStringLiteral(" ") << QString();
}

void TestScreenServices::hintsFollowTheHelpPromptsSetting()
{
    QFETCH(QString, helpPrompts);
    QFETCH(QString, selected);
    Screen screen;
    SettingsRecord settings;
    settings.HelpPrompts = helpPrompts;
    StatusHints* hints = ScreenServices::install(&screen.window, HelpTopic::Purge, screen.status, settings);
    QCOMPARE(hints->parent(), &screen.window);
    hints->add(screen.button, QStringLiteral(" Save Settings"));
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), screen.button->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(screen.button, &enter);
    QCOMPARE(hints->selected(), selected);
    // tick is called directly instead of waiting for the timer, so the status line can be checked
    // at once. With hints off it must stay empty.
    hints->tick();
    QCOMPARE(screen.status->text(), selected);
}

QTEST_MAIN(TestScreenServices)
#include "tst_screenservices.moc"
