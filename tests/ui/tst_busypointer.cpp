/*
 * Checks that BusyPointer shows the wait pointer as the application's override cursor while busy,
 * that nested guards keep it until the outer one stops, and that a follower function switches it
 * on and off.
 */
#include "ui/busypointer.h"

#include <QApplication>
#include <QCursor>
#include <QTest>

class TestBusyPointer : public QObject
{
    Q_OBJECT
private slots:
    void waitPointerWhileTheGuardLives();
    void guardsNest();
    void followsTheJobItServes();
};

namespace {
Qt::CursorShape shown()
{
    const QCursor* cursor = QApplication::overrideCursor();
    // With no override cursor set, the shape reads as the arrow, so shapes compare the same way in
    // both cases.
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}
} // namespace

void TestBusyPointer::waitPointerWhileTheGuardLives()
{
    {
        const BusyPointer busy;
        QCOMPARE(shown(), Qt::WaitCursor);
    }
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestBusyPointer::guardsNest()
{
    BusyPointer outer;
    {
        BusyPointer inner;
        // Turning the inner guard off must leave the outer guard's wait pointer showing.
        inner.setBusy(false);
        QCOMPARE(shown(), Qt::WaitCursor);
    }
    QCOMPARE(shown(), Qt::WaitCursor);
    outer.setBusy(false);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestBusyPointer::followsTheJobItServes()
{
    BusyPointer pointer(false);
    const auto job = pointer.follower();
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    job(true);
    // Two true calls followed by one false must leave no override, so repeated true calls must not
    // stack.
    job(true);
    QCOMPARE(shown(), Qt::WaitCursor);
    job(false);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(TestBusyPointer)
#include "tst_busypointer.moc"
