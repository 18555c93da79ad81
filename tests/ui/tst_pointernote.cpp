/*
 * Checks the shared PointerNote singleton. showNote with text shows the note offset from the
 * cursor, sized to its label plus a border, and leaves keyboard focus and the active window alone.
 * showNote with an empty string hides the note without moving it. Each test hides the note again
 * at its end, because the same instance is used by every test function.
 */
#include "ui/pointernote.h"

#include <QCursor>
#include <QLineEdit>
#include <QTest>

class TestPointerNote : public QObject
{
    Q_OBJECT
private slots:
    void showsBelowAndRightOfThePointer();
    void keepsTheFocusWhereItWas();
    void emptyTextOnlyHides();
};

void TestPointerNote::showsBelowAndRightOfThePointer()
{
    QCursor::setPos(200, 150);
    PointerNote& note = PointerNote::instance();
    note.showNote(QStringLiteral("Only 2 open twosomes allowed before noon"));
    QVERIFY(note.isVisible());
    QCOMPARE(note.text(), QStringLiteral("Only 2 open twosomes allowed before noon"));
    const QPoint pointer = QCursor::pos();
    // The note sits 2 pixels right of and 20 below the pointer, so a pointer at (200, 150) puts it
    // at (202, 170). The pointer is read back here rather than assumed to be where setPos put it.
    QCOMPARE(note.pos(), pointer + QPoint(2, 20));
    auto* label = note.findChild<QLabel*>();
    // The note is 4 pixels wider and 2 taller than its label, so the note's window colour shows as
    // a thin frame around the paler label.
    QCOMPARE(note.size(), label->size() + QSize(4, 2));
    QCOMPARE(note.palette().color(QPalette::Window), QColor(255, 255, 128));
    QCOMPARE(label->palette().color(QPalette::Window), QColor(255, 255, 224));
    note.showNote(QString());
}

void TestPointerNote::keepsTheFocusWhereItWas()
{
    QLineEdit box;
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    box.setFocus();
    PointerNote::instance().showNote(QStringLiteral("Time Reserved!"));
    QVERIFY(box.hasFocus());
    QVERIFY(box.isActiveWindow());
    PointerNote::instance().showNote(QString());
}

void TestPointerNote::emptyTextOnlyHides()
{
    PointerNote& note = PointerNote::instance();
    note.showNote(QStringLiteral("A note"));
    const QPoint placed = note.pos();
    QCursor::setPos(QCursor::pos() + QPoint(50, 50));
    note.showNote(QString());
    QVERIFY(!note.isVisible());
    QCOMPARE(note.pos(), placed);
}

QTEST_MAIN(TestPointerNote)
#include "tst_pointernote.moc"
