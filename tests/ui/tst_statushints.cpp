/*
 * Checks StatusHints, which writes a control's hint to a status label. Entering a registered
 * control selects its hint, and the next tick of a one-second timer copies that selection to the
 * label. Moving over the window background blanks the label and stops the timer. When the third
 * constructor argument is false, nothing is selected or written at all.
 */
#include "ui/statushints.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
struct HintedWindow
{
    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("Help"), &window);
    QLabel* status = new QLabel(&window);

    HintedWindow()
    {
        window.resize(300, 100);
        button->setGeometry(10, 10, 80, 30);
        status->setGeometry(0, 80, 300, 20);
    }
    void enter(QWidget* control)
    {
        // Enter events are sent directly instead of moving the real cursor, so the tests do not
        // depend on where the pointer is.
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), control->mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(control, &event);
    }
    void moveOverWindow()
    {
        // (200, 50) is empty window area, away from the button at (10, 10, 80, 30), so the move
        // lands on the window background.
        QMouseEvent move(QEvent::MouseMove, QPointF(200, 50), window.mapToGlobal(QPointF(200, 50)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &move);
    }
};
} // namespace

class TestStatusHints : public QObject
{
    Q_OBJECT
private slots:
    void timerWritesTheHintOfTheControl();
    void windowBackgroundBlanksTheLine();
    void nothingWhenHelpPromptsAreOff();
};

void TestStatusHints::timerWritesTheHintOfTheControl()
{
    HintedWindow w;
    StatusHints hints(&w.window, w.status, true);
    hints.add(w.button, QStringLiteral(" Displays help screen. Also may press [F1]for help"));
    w.enter(w.button);
    QCOMPARE(hints.selected(), QStringLiteral(" Displays help screen. Also may press [F1]for help"));
    QCOMPARE(w.status->text(), QString()); // written by the next tick of the one-second timer
    QTRY_COMPARE_WITH_TIMEOUT(w.status->text(), QStringLiteral(" Displays help screen. Also may press [F1]for help"),
                              1500);
}

void TestStatusHints::windowBackgroundBlanksTheLine()
{
    HintedWindow w;
    StatusHints hints(&w.window, w.status, true);
    hints.add(w.button, QStringLiteral(" Access code entry"));
    w.enter(w.button);
    // tick writes the line at once, so the test does not wait for the timer before the move blanks
    // it again.
    hints.tick();
    QCOMPARE(w.status->text(), QStringLiteral(" Access code entry"));
    w.moveOverWindow();
    QCOMPARE(w.status->text(), QString());
    QTest::qWait(1200); // the timer stopped: nothing comes back
    QCOMPARE(w.status->text(), QString());
}

void TestStatusHints::nothingWhenHelpPromptsAreOff()
{
    HintedWindow w;
    StatusHints hints(&w.window, w.status, false);
    hints.add(w.button, QStringLiteral(" Access code entry"));
    w.enter(w.button);
    // Waits longer than one tick, so a running timer would already have written something.
    QTest::qWait(1200);
    QCOMPARE(w.status->text(), QString());
    QCOMPARE(hints.selected(), QString());
}

QTEST_MAIN(TestStatusHints)
#include "tst_statushints.moc"
