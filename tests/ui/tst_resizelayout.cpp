/*
 * Checks ResizeLayout, the singleton each window calls from resizeEvent to scale its child
 * controls. Positions and sizes scale separately in x and y, by whole-percent factors of the
 * current size against the first one. Children nested inside panels scale by the window's factors
 * too. Going back to the first size restores every geometry exactly, controls parked at a negative
 * x stay out of sight, and a QMainWindow is scaled by its central widget rather than by the whole
 * window.
 */
#include "ui/resizelayout.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {
// A window that scales its controls as every screen of the program does.
class ScaledWindow : public QWidget
{
public:
    ScaledWindow()
    {
        // The layout at 400 by 200 is the base every expected geometry below is scaled from.
        resize(400, 200);
        button = new QPushButton(QStringLiteral("&Save"), this);
        button->setGeometry(40, 20, 80, 30);
        box = new QLineEdit(this);
        box->setGeometry(130, 100, 150, 24);
        panel = new QWidget(this);
        panel->setGeometry(10, 140, 200, 50);
        inner = new QPushButton(QStringLiteral("Inner"), panel);
        inner->setGeometry(5, 5, 60, 20);
        parked = new QLineEdit(this);
        // A control placed off the left edge, used to check that scaling never brings it into
        // view.
        parked->setGeometry(-300, 10, 50, 20);
    }
    QPushButton* button;
    QLineEdit* box;
    QWidget* panel;
    QPushButton* inner;
    QLineEdit* parked;

protected:
    void resizeEvent(QResizeEvent*) override { ResizeLayout::instance().resizeLayout(this); }
};
} // namespace

class TestResizeLayout : public QObject
{
    Q_OBJECT
private slots:
    void twiceAsWideThenBackRestoresExactly();
    void factorsAreWholePercentOfTheFirstSize();
    void parkedControlsStayOutOfSight();
    void mainWindowScalesItsCentralWidget();
};

void TestResizeLayout::twiceAsWideThenBackRestoresExactly()
{
    ScaledWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect button = window.button->geometry();
    const QRect box = window.box->geometry();
    const QRect inner = window.inner->geometry();
    window.resize(800, 200);
    QTRY_COMPARE(window.width(), 800);
    // Doubling the width gives a 200 percent factor for x and width only. (40, 20, 80, 30) becomes
    // (80, 20, 160, 30), and y and height stay the same because the height is still 200.
    QCOMPARE(window.button->geometry(), QRect(80, 20, 160, 30));
    QCOMPARE(window.box->geometry(), QRect(260, 100, 300, 24));
    // The inner button's geometry is relative to panel, but it still takes the window's factor: x
    // goes from 5 to 10 and width from 60 to 120.
    QCOMPARE(window.inner->geometry(), QRect(10, 5, 120, 20));
    window.resize(800, 400);
    QTRY_COMPARE(window.height(), 400);
    QCOMPARE(window.button->geometry(), QRect(80, 40, 160, 60));
    window.resize(400, 200);
    QTRY_COMPARE(window.width(), 400);
    // Back at 400 by 200 both factors are 100 percent. Every control must return to its first
    // rectangle exactly, with no rounding left over from the trips to 800 wide.
    QCOMPARE(window.button->geometry(), button);
    QCOMPARE(window.box->geometry(), box);
    QCOMPARE(window.inner->geometry(), inner);
}

void TestResizeLayout::factorsAreWholePercentOfTheFirstSize()
{
    ScaledWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // 533 / 400 is 133 whole percent; each step starts again from the recorded place.
    for (int step = 0; step < 3; ++step) {
        window.resize(533, 200);
        QTRY_COMPARE(window.width(), 533);
        // 133 * 130 / 100 is 172 and 133 * 150 / 100 is 199 on every pass. So the 450-wide resize
        // between passes must leave no trace in the next result.
        QCOMPARE(window.box->geometry(), QRect(133 * 130 / 100, 100, 133 * 150 / 100, 24));
        window.resize(450, 200);
        QTRY_COMPARE(window.width(), 450);
    }
}

void TestResizeLayout::parkedControlsStayOutOfSight()
{
    ScaledWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(600, 200);
    QTRY_COMPARE(window.width(), 600);
    // Recorded at 75000 − 300: scaled by 150 percent and taken back by the offset.
    QCOMPARE(window.parked->x(), 150 * (75000 - 300) / 100 - ResizeLayout::ParkedOffset);
    // After scaling, the parked control must still start at or beyond the right edge of the
    // window.
    QVERIFY(window.parked->x() >= window.width());
    window.resize(400, 200);
    QTRY_COMPARE(window.width(), 400);
    // At the base size either outcome is accepted: the control is beyond the right edge, or wholly
    // left of x = 0.
    QVERIFY(window.parked->x() >= window.width() || window.parked->geometry().right() < 0);
}

void TestResizeLayout::mainWindowScalesItsCentralWidget()
{
    struct MainWindow : QMainWindow
    {
        void resizeEvent(QResizeEvent* event) override
        {
            QMainWindow::resizeEvent(event);
            ResizeLayout::instance().resizeLayout(this);
        }
    } window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    auto* client = new QWidget;
    window.setCentralWidget(client);
    auto* button = new QPushButton(QStringLiteral("OK"), client);
    button->setGeometry(100, 100, 60, 40);
    // The window is made taller by the menu bar's size hint, so the central widget itself is
    // exactly 300 by 200.
    window.resize(300, 200 + window.menuBar()->sizeHint().height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(client->size(), QSize(300, 200));
    window.resize(600, 400 + window.menuBar()->sizeHint().height());
    // The central widget doubles both ways, so the button at (100, 100, 60, 40) must become (200,
    // 200, 120, 80).
    QTRY_COMPARE(client->size(), QSize(600, 400));
    // Scaled by the central widget, not by the window with its menu bar.
    QCOMPARE(button->geometry(), QRect(200, 200, 120, 80));
}

QTEST_MAIN(TestResizeLayout)
#include "tst_resizelayout.moc"
