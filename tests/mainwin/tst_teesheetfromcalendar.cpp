// A member signs in at the calendar, opens a day, books a free row and comes back to the calendar.
#include "clubfixture.h"

#include "mainwin/mainwindow.h"
#include "mainwin/screenrouter.h"
#include "store/conversions.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

// Runs the main window and its ScreenRouter against a ClubFixture with real widgets, finding each
// control by its object name.
class TestTeeSheetFromCalendar : public QObject
{
    Q_OBJECT
private slots:
    void memberBooksADayFromTheCalendar();
    void operatorPrintsOnlyAtTheCounter();
};

namespace {
// Returns the first visible top-level widget named rsv, or null when none is up; the sheet is
// looked for among top-level windows, not inside MainWindow.
QWidget* openSheet()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("rsv") && top->isVisible())
            return top;
    }
    return nullptr;
}

// Matches a calendar button by its dayButton_ name prefix and its caption, so the day number picks
// the button, not its position; null when no button shows that day.
QPushButton* dayButton(MainWindow& window, int dayOfMonth)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->objectName().startsWith(QLatin1String("dayButton_")) &&
            button->text() == QString::number(dayOfMonth))
            return button;
    }
    return nullptr;
}
} // namespace

void TestTeeSheetFromCalendar::memberBooksADayFromTheCalendar()
{
    ClubFixture club;
    club.data.settings().TeeInterval = 7.5f; // the tee sheet reads the settings from the file
    club.data.saveSettings();
    MainWindow window(club.context());
    ScreenRouter router(window, club.context());
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QTest::keyClicks(window.findChild<QLineEdit*>("memberNumberBox"), "123");
    // As in the sign-in tests, today is 10 June 2024, so 12 June lies within the lead times for
    // member 123.
    QTest::mouseClick(dayButton(window, 12), Qt::LeftButton);
    QPointer<QWidget> sheet = openSheet();
    QVERIFY(sheet);
    QCOMPARE(sheet->windowTitle(), QStringLiteral("Tee Time Reservation For Wednesday, Jun 12, 2024"));
    // Opening the sheet hides the calendar and empties the number box for the next member.
    QVERIFY(!window.isVisible());
    QVERIFY(window.findChild<QLineEdit*>("memberNumberBox")->text().isEmpty());
    QVERIFY(QTest::qWaitForWindowActive(sheet));

    auto* grid = sheet->findChild<QTableWidget*>("Grid1");
    // Clicking the centre of the first cell of row 2 selects that row for the booking.
    const QRect row = grid->visualRect(grid->model()->index(2, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row.center());
    auto* players = sheet->findChild<QLineEdit*>("Text1_1");
    // Selecting first makes the typed 4 replace the field's text instead of adding to it.
    players->selectAll();
    QTest::keyClicks(players, "4");
    sheet->findChild<QPushButton*>("cmd1")->click();
    QCOMPARE(grid->item(2, 2)->text(), QStringLiteral("4"));
    // The booking is written to the store as well as shown: exactly one record for that date, held
    // by the signed-in member.
    const std::vector<int> booked = club.data.bookings().ofDate(Conversions::codeOf(QDate(2024, 6, 12)));
    QCOMPARE(booked.size(), std::size_t(1));
    QCOMPARE(club.data.bookings().readOrBlank(booked[0]).MemberCode, ClubFixture::MemberCode);

    sheet->findChild<QPushButton*>("Cmd4")->click();
    // QPointer turns null once the sheet is deleted, so this waits for Cmd4's close to finish
    // before checking that the calendar came back with no mode tag.
    QTRY_VERIFY(sheet.isNull());
    QVERIFY(window.isVisible());
    QVERIFY(window.modeTag().isEmpty());
}

void TestTeeSheetFromCalendar::operatorPrintsOnlyAtTheCounter()
{
    ClubFixture club;
    club.data.settings().EntryMode = QStringLiteral("C");
    club.data.saveSettings();
    MainWindow window(club.context());
    ScreenRouter router(window, club.context());
    window.show();
    // At the counter any day opens, with or without a member number.
    QTest::mouseClick(dayButton(window, 3), Qt::LeftButton);
    QPointer<QWidget> sheet = openSheet();
    QVERIFY(sheet);
    // In entry mode C the sheet's cmd5 button is enabled.
    QVERIFY(sheet->findChild<QPushButton*>("cmd5")->isEnabled());
    sheet->close();
    // A direct close must also end in deletion, which QTRY_VERIFY polls for.
    QTRY_VERIFY(sheet.isNull());
}

QTEST_MAIN(TestTeeSheetFromCalendar)
#include "tst_teesheetfromcalendar.moc"
