// The tee sheet window: opened as the calendar opens it, driven by mouse and keys.
#include "bookingfixture.h"

#include "booking/teesheetwindow.h"
#include "support/widgetfinder.h"
#include "ui/htmlhelp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

// Each slot builds its own BookingFixture and opens a fresh window on it, so no bookings, settings
// or recorded questions carry over between cases. Cases that do not wait for the window to go away
// close it at the end.
class TestTeeSheetWindow : public QObject
{
    Q_OBJECT

private slots:
    void controlsByName();
    void memberBooksAFreeRow();
    void escapeWithUnsavedTypingAsks();
    void escapeWithoutTypingClosesQuietly();
    void dateKeyReturnsWithoutQuestion();
    void counterLayout();
    void counterChoosesMemberByCode();
    void exitFromMemberBoxSkipsTheLookup();
    void cancelKeyCancelsOwnGroup();
    void arrowKeysClearTimeAndPlayers();
    void helpTopicsOfGridAndSheet();

private:
    // Builds the window with a ScreenContext over the fixture's data, clock and feedback. It then
    // shows the window and waits for it to become active, since later checks compare against
    // QApplication::focusWidget(). The date defaults to BookingFixture::Tuesday. The QPointer
    // turns null once the window is deleted, which is what QTRY_VERIFY(!w) polls for.
    static QPointer<TeeSheetWindow> openWindow(BookingFixture& f, const QString& member,
                                               qint32 date = BookingFixture::Tuesday);
    // The row is 1-based: clickRow(w, 3) clicks model row 2, whose time cell the booking case
    // expects to read 06:15.
    static void clickRow(TeeSheetWindow* w, int row, int column = 0);
};

QPointer<TeeSheetWindow> TestTeeSheetWindow::openWindow(BookingFixture& f, const QString& member, qint32 date)
{
    auto* w = new TeeSheetWindow(ScreenContext{*f.data, f.clock, f.feedback}, member, date);
    w->show();
    // A window that never becomes active only logs a warning here, so a focus problem shows up
    // later as a failed focus comparison.
    if (!QTest::qWaitForWindowActive(w))
        qWarning("the tee sheet did not become active");
    return w;
}

void TestTeeSheetWindow::clickRow(TeeSheetWindow* w, int row, int column)
{
    auto* grid = findControl<QTableWidget>(w, "Grid1");
    // The click goes to the viewport at the cell's centre because the table's viewport, not the
    // table widget itself, receives its mouse events.
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void TestTeeSheetWindow::controlsByName()
{
    BookingFixture f;
    QPointer<TeeSheetWindow> w = openWindow(f, "101");
    QCOMPARE(w->objectName(), QStringLiteral("rsv"));
    // These object names are what findControl looks up in every other case. A missing one fails
    // with its own name as the message.
    for (const char* name :
         {"Grid1",   "Text1_0", "Text1_1",  "Text1_2",    "Text1_3",  "Text1_4",  "Text1_5", "Text1_6",
          "Text2_0", "Text2_1", "Text2_2",  "Text2_3",    "Text2_4",  "Text2_5",  "Text3",   "Combo1",
          "Label2",  "Check1",  "Command1", "Frame3D1",   "Frame3D2", "Frame3D3", "cmd1",    "Cmd2",
          "cmd3",    "Cmd4",    "cmd5",     "Panel3D3_4", "Timer1"})
        QVERIFY2(findControl<QObject>(w, QLatin1String(name)), name);
    QCOMPARE(findControl<QPushButton>(w, "cmd1")->text(), QStringLiteral("[S]ave"));
    QCOMPARE(findControl<QPushButton>(w, "Cmd2")->text(), QStringLiteral("[C]ancel"));
    QCOMPARE(findControl<QPushButton>(w, "cmd3")->text(), QStringLiteral("[D]ate"));
    QCOMPARE(findControl<QPushButton>(w, "Cmd4")->text(), QStringLiteral("E[x]it"));
    QCOMPARE(findControl<QPushButton>(w, "cmd5")->text(), QStringLiteral("[P]rint"));
    QCOMPARE(findControl<QCheckBox>(w, "Check1")->text(), QStringLiteral("18 Hole"));
    QCOMPARE(findControl<QGroupBox>(w, "Frame3D3")->title(), QStringLiteral("Guest Names - Card Nos."));
    auto* grid = findControl<QTableWidget>(w, "Grid1");
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Time"));
    QCOMPARE(grid->horizontalHeaderItem(4)->text(), QStringLiteral("Name"));
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("06:00"));
    // 96 rows; row 0 is the first time of the day.
    QCOMPARE(grid->rowCount(), 96);
    // Every focusable QLineEdit must carry an accessible name. A failure names the control by its
    // objectName.
    for (QWidget* child : w->findChildren<QWidget*>()) {
        if (child->focusPolicy() != Qt::NoFocus && qobject_cast<QLineEdit*>(child))
            QVERIFY2(!child->accessibleName().isEmpty(), qPrintable(child->objectName()));
    }
    w->close();
}

void TestTeeSheetWindow::memberBooksAFreeRow()
{
    BookingFixture f;
    // The calendar hands over the member code typed at sign-in and the day's date code.
    QPointer<TeeSheetWindow> w = openWindow(f, "101");
    // The title spells out the weekday and date for the Tuesday date code.
    QCOMPARE(w->windowTitle(), QStringLiteral("Tee Time Reservation For Tuesday, Mar 05, 2024"));
    QVERIFY(findControl<QLabel>(w, "Label2")->isVisible());
    // The compared text includes the leading space and the trailing padding exactly.
    QCOMPARE(findControl<QLabel>(w, "Label2")->text(), QStringLiteral(" JOHN SMITH          "));
    // In member entry the code box, the combo and the guest frame stay hidden, Frame3D2 shows, and
    // Print and Command1 start disabled.
    QVERIFY(!findControl<QLineEdit>(w, "Text3")->isVisible());
    QVERIFY(!findControl<QComboBox>(w, "Combo1")->isVisible());
    QVERIFY(findControl<QGroupBox>(w, "Frame3D2")->isVisible());
    QVERIFY(!findControl<QGroupBox>(w, "Frame3D3")->isVisible());
    QVERIFY(!findControl<QPushButton>(w, "cmd5")->isEnabled());
    QVERIFY(!findControl<QPushButton>(w, "Command1")->isEnabled());

    // Clicking model row 2 copies its time into Text1_0 and moves focus to the players box.
    clickRow(w, 3);
    auto* players = findControl<QLineEdit>(w, "Text1_1");
    QCOMPARE(findControl<QLineEdit>(w, "Text1_0")->text(), QStringLiteral("06:15"));
    QCOMPARE(QApplication::focusWidget(), players);
    // selectAll makes the typed 3 replace whatever the players box held.
    players->selectAll();
    QTest::keyClicks(players, "3");
    QTest::keyClicks(findControl<QLineEdit>(w, "Text1_3"), "green");
    // S saves once the focus has left the name box.
    QTest::keyClick(players, Qt::Key_S);
    // Exactly one active booking now exists at 06:15 on Tuesday.
    QCOMPARE(f.activeAt(BookingFixture::Tuesday, "06:15"), 1);
    auto* grid = findControl<QTableWidget>(w, "Grid1");
    QCOMPARE(grid->item(2, 2)->text(), QStringLiteral("3"));
    // The name column joins the member's name with the partner, who was typed as lowercase green
    // and is shown as GREEN, padded with spaces.
    QCOMPARE(grid->item(2, 4)->text(), QStringLiteral("SMITH JOHN GREEN  "));
    // After a save the time box empties, and focus returns to the grid on row 0.
    QCOMPARE(findControl<QLineEdit>(w, "Text1_0")->text(), QString());
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(grid->currentRow(), 0);
    w->close();
}

void TestTeeSheetWindow::escapeWithUnsavedTypingAsks()
{
    BookingFixture f;
    QPointer<TeeSheetWindow> w = openWindow(f, "101");
    // The spy is attached before any key is sent, so the single closed emission is counted.
    QSignalSpy closed(w.data(), &TeeSheetWindow::closed);
    clickRow(w, 5);
    auto* partner = findControl<QLineEdit>(w, "Text1_3");
    partner->setFocus();
    QTest::keyClicks(partner, "WHITE");
    // Esc in a name box is the box's own key.
    QTest::keyClick(partner, Qt::Key_Escape);
    // The window is still open and no question was asked, so that Escape stayed inside the name
    // box.
    QVERIFY(w);
    QVERIFY(f.feedback.questions.isEmpty());
    auto* grid = findControl<QTableWidget>(w, "Grid1");
    grid->setFocus();
    // Escape on the grid with unsaved typing asks Save Entries? with empty text. The fixture's
    // feedback gives No, so closed fires once and nothing is stored.
    QTest::keyClick(grid, Qt::Key_Escape);
    QCOMPARE(f.feedback.questions.size(), 1);
    QCOMPARE(f.feedback.questions[0].title, QStringLiteral("Save Entries?"));
    QCOMPARE(f.feedback.questions[0].text, QString());
    QCOMPARE(closed.size(), 1);
    // The window is deleted only after events are processed, hence the polling wait.
    QTRY_VERIFY(!w);
    QCOMPARE(f.data->bookings().count(), 0); // answered No
}

// With nothing typed, Escape closes at once without asking anything.
void TestTeeSheetWindow::escapeWithoutTypingClosesQuietly()
{
    BookingFixture f;
    QPointer<TeeSheetWindow> w = openWindow(f, "101");
    QSignalSpy closed(w.data(), &TeeSheetWindow::closed);
    QTest::keyClick(findControl<QTableWidget>(w, "Grid1"), Qt::Key_Escape);
    QVERIFY(f.feedback.questions.isEmpty());
    QCOMPARE(closed.size(), 1);
    QTRY_VERIFY(!w);
}

// Even with KING typed into Text1_4, the D key on the grid closes the window without the Save
// Entries? question that Escape asks.
void TestTeeSheetWindow::dateKeyReturnsWithoutQuestion()
{
    BookingFixture f;
    QPointer<TeeSheetWindow> w = openWindow(f, "101");
    QSignalSpy closed(w.data(), &TeeSheetWindow::closed);
    auto* partner = findControl<QLineEdit>(w, "Text1_4");
    partner->setFocus();
    QTest::keyClicks(partner, "KING");
    auto* grid = findControl<QTableWidget>(w, "Grid1");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_D);
    QVERIFY(f.feedback.questions.isEmpty());
    QCOMPARE(closed.size(), 1);
    QTRY_VERIFY(!w);
}

// Counter entry with carts off, and an empty member code for today. The code box shows " 999" with
// a leading space, the combo starts on GUESTS, and the guest frame replaces Frame3D2.
void TestTeeSheetWindow::counterLayout()
{
    BookingFixture f;
    f.configure([](SettingsRecord& s) {
        s.EntryMode = QStringLiteral("C");
        s.AllowCarts = QStringLiteral("N");
    });
    QPointer<TeeSheetWindow> w = openWindow(f, QString(), BookingFixture::Today);
    QVERIFY(!findControl<QLabel>(w, "Label2")->isVisible());
    QVERIFY(findControl<QLineEdit>(w, "Text3")->isVisible());
    QCOMPARE(findControl<QLineEdit>(w, "Text3")->text(), QStringLiteral(" 999"));
    QVERIFY(findControl<QComboBox>(w, "Combo1")->currentText().startsWith(QStringLiteral("GUESTS")));
    QVERIFY(findControl<QGroupBox>(w, "Frame3D3")->isVisible());
    QVERIFY(!findControl<QGroupBox>(w, "Frame3D2")->isVisible());
    for (const char* hidden : {"Text1_2", "Text1_6", "Command1"})
        QVERIFY2(!findControl<QWidget>(w, hidden)->isVisible(), hidden);
    w->close();
}

// Typing 102 and leaving with Tab performs the lookup: the sheet's CurrentMemberCode becomes
// Jones, the combo moves to JONES and Frame3D2 appears.
void TestTeeSheetWindow::counterChoosesMemberByCode()
{
    BookingFixture f;
    f.configure([](SettingsRecord& s) { s.EntryMode = QStringLiteral("C"); });
    QPointer<TeeSheetWindow> w = openWindow(f, QString());
    auto* code = findControl<QLineEdit>(w, "Text3");
    code->setFocus();
    code->clear();
    QTest::keyClicks(code, "102");
    QTest::keyClick(code, Qt::Key_Tab);
    QCOMPARE(w->sheet().state().CurrentMemberCode, BookingFixture::Jones);
    QVERIFY(findControl<QComboBox>(w, "Combo1")->currentText().startsWith(QStringLiteral("JONES")));
    QVERIFY(findControl<QGroupBox>(w, "Frame3D2")->isVisible());
    w->close();
}

// JO is typed into the code box and Cmd4 is clicked while the box still has focus.
void TestTeeSheetWindow::exitFromMemberBoxSkipsTheLookup()
{
    BookingFixture f;
    f.configure([](SettingsRecord& s) { s.EntryMode = QStringLiteral("C"); });
    QPointer<TeeSheetWindow> w = openWindow(f, QString());
    auto* code = findControl<QLineEdit>(w, "Text3");
    code->setFocus();
    QTest::keyClicks(code, "JO");
    // A lookup would have forgotten the typing; the close question shows it was not made.
    QTest::mouseClick(findControl<QPushButton>(w, "Cmd4"), Qt::LeftButton);
    QCOMPARE(f.feedback.questions.size(), 1);
    QCOMPARE(f.feedback.questions[0].title, QStringLiteral("Save Entries?"));
    QTRY_VERIFY(!w);
}

// A four-player booking by Smith at 06:08 sits in model row 1. clickRow(w, 2) loads it, so the
// players box reads 4.
void TestTeeSheetWindow::cancelKeyCancelsOwnGroup()
{
    BookingFixture f;
    const int number = f.addBooking(BookingFixture::Tuesday, "06:08", 4, BookingFixture::Smith);
    QPointer<TeeSheetWindow> w = openWindow(f, "101");
    clickRow(w, 2);
    QCOMPARE(findControl<QLineEdit>(w, "Text1_1")->text(), QStringLiteral("4"));
    // Delete in the players box cancels that booking. The row keeps its time but loses its name,
    // and closing afterwards asks nothing.
    QTest::keyClick(findControl<QLineEdit>(w, "Text1_1"), Qt::Key_Delete);
    QVERIFY(f.booking(number).isCancelled());
    QCOMPARE(findControl<QTableWidget>(w, "Grid1")->item(1, 4)->text(), QString());
    QCOMPARE(findControl<QTableWidget>(w, "Grid1")->item(1, 0)->text(), QStringLiteral("06:08"));
    w->close();
    QVERIFY(f.feedback.questions.isEmpty());
}

// Down in the players box clears it and hands focus to the grid.
void TestTeeSheetWindow::arrowKeysClearTimeAndPlayers()
{
    BookingFixture f;
    QPointer<TeeSheetWindow> w = openWindow(f, "101");
    clickRow(w, 4);
    auto* players = findControl<QLineEdit>(w, "Text1_1");
    QTest::keyClick(players, Qt::Key_Down);
    auto* grid = findControl<QTableWidget>(w, "Grid1");
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(players->text(), QString());
    // A further Down on the grid moves the current row.
    QTest::keyClick(grid, Qt::Key_Down);
    // Moving the current row copies its time; the players box stays empty.
    QCOMPARE(findControl<QLineEdit>(w, "Text1_0")->text(), QStringLiteral("06:30"));
    QCOMPARE(players->text(), QString());
    w->close();
}

// The grid's context-menu signal is emitted directly and expects help topic 140. A right click
// elsewhere on the window expects topic 150.
void TestTeeSheetWindow::helpTopicsOfGridAndSheet()
{
    BookingFixture f;
    QPointer<TeeSheetWindow> w = openWindow(f, "101");
    auto* grid = findControl<QTableWidget>(w, "Grid1");
    emit grid->customContextMenuRequested(QPoint(10, 10));
    QCOMPARE(HTMLHelp::instance().currentTopic(), 140);
    // A right click on the sheet outside the list.
    QContextMenuEvent onSheet(QContextMenuEvent::Mouse, QPoint(2, 2));
    QCoreApplication::sendEvent(w, &onSheet);
    QCOMPARE(HTMLHelp::instance().currentTopic(), 150);
    // Help windows are closed before the sheet so they do not outlive the case.
    HTMLHelp::instance().closeAll();
    w->close();
}

QTEST_MAIN(TestTeeSheetWindow)
#include "tst_teesheetwindow.moc"
