/*
 * Drives the main window of a one-member test club through its controls, keys and menu actions,
 * and checks what it shows and which requests it sends out. Screen builds and activates the window
 * from a ClubFixture and records each tee-sheet request as a member and date-code pair, and each
 * command request. A test can therefore see what a click led to without any tee sheet or other
 * screen coming up. The tests cover layout and scaling, calendar paging and marking, member and
 * operator entry with lead times, the access lock, command mode tags, exit, help topics, status
 * hints and full-screen mode. cleanup closes every help window after each test, so a topic opened
 * in one test does not carry into the next.
 */
#include "clubfixture.h"
#include "mainwin/accesscodedialog.h"
#include "mainwin/calendararea.h"
#include "mainwin/mainwindow.h"
#include "store/conversions.h"
#include "support/widgetfinder.h"
#include "ui/htmlhelp.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
// The main window of a fixture's club, shown and active.
struct Screen
{
    // Declared before window, so the window is destroyed first and the data, clock and feedback it
    // was built on outlive it.
    ClubFixture club;
    std::unique_ptr<MainWindow> window;
    // Each tee-sheet request as member number and date code, in order; member 0 is what operator
    // entry sends.
    QList<std::pair<int, qint32>> sheets;
    QList<MainCommand> commands;

    // The window must be active before a test sends keys to it, so open waits for that and fails
    // the test if it never comes.
    void open()
    {
        window = std::make_unique<MainWindow>(club.context());
        QObject::connect(window.get(), &MainWindow::openTeeSheetRequested, [this](int member, qint32 date) {
            sheets.append({member, date});
        });
        QObject::connect(window.get(), &MainWindow::commandRequested,
                         [this](MainCommand command) { commands.append(command); });
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Looks up a control of the window by its object name.
    template <typename T> T* find(const QString& name) const { return findControl<T>(window.get(), name); }
    QPushButton* day(int button) const { return find<QPushButton>(QStringLiteral("dayButton_%1").arg(button)); }
    QLineEdit* memberBox() const { return find<QLineEdit>(QStringLiteral("memberNumberBox")); }
    QAction* item(const char* name) const { return find<QAction>(QLatin1String(name)); }
    bool menuEnabled(const char* name) const { return find<QMenu>(QLatin1String(name))->menuAction()->isEnabled(); }
    bool toolEnabled(const char* name) const { return find<QToolButton>(QLatin1String(name))->isEnabled(); }
    // The day button of a day of the month on show.
    QPushButton* dayButton(int dayOfMonth) const
    {
        for (int i = 0; i < MonthCalendar::ButtonCount; ++i)
            if (day(i)->text() == QString::number(dayOfMonth))
                return day(i);
        return nullptr;
    }
};

// The colour of a day button's face, left of its number.
QColor faceOf(QPushButton* button)
{
    return button->grab().toImage().pixelColor(5, button->height() / 2);
}

qint32 code(int year, int month, int day)
{
    return Conversions::codeOf(QDate(year, month, day));
}
} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void showsCaptionClubAndCurrentMonth();
    void dayButtonsStandAtTheirPlaces();
    void navigationButtonsAndKeys();
    void memberNumberShowsAsterisks();
    void enterInMemberBoxGoesToMiddleOfCalendar();
    void memberEntryWithoutNumber();
    void memberEntryUnknownNumberEmptiesBox();
    void memberEntryOpensTeeSheet();
    void memberEntryOutsideLeadTimes();
    void calendarMarksTodayAndTheBookableDays_data();
    void calendarMarksTodayAndTheBookableDays();
    void operatorEntryOpensPastDayWithoutNumber();
    void dayNumberBoxOpensTheDay_data();
    void dayNumberBoxOpensTheDay();
    void lockedOnLoadWithAccessCode();
    void noAccessCodeHidesAccessAndUnlocks();
    void accessCodeWindowUnlocksInSmallLetters();
    void wrongAccessCodeStaysLocked();
    void lockCommandRelocksWithoutSaving_data();
    void lockCommandRelocksWithoutSaving();
    void lockCommandNeedsAnAccessCode();
    void lockAndUnlockFollowTheTools();
    void commandsSetModeTag_data();
    void commandsSetModeTag();
    void exitYesSavesFilesFirst();
    void exitNoEndsAll();
    void rightClickAndF1OpenHelp();
    void hintsFollowTheMouse();
    void hideDesktopMakesKiosk();
    void resizeScalesAndRestores();
};

void TestMainWindow::cleanup()
{
    HTMLHelp::instance().closeAll();
}

void TestMainWindow::showsCaptionClubAndCurrentMonth()
{
    Screen s;
    s.open();
    QCOMPARE(s.window->windowTitle(), QStringLiteral(" Norvane Linkstar"));
    QCOMPARE(s.window->objectName(), QStringLiteral("skd"));
    QCOMPARE(s.find<QLabel>(QStringLiteral("clubPanel"))->text(), QStringLiteral("Heron Creek Golf Club"));
    QCOMPARE(s.find<QLabel>(QStringLiteral("productLabel"))->text(), QStringLiteral("  Linkstar"));
    // Three lines: an empty one, the centred month and year, then the weekday header.
    QCOMPARE(s.find<CalendarArea>(QStringLiteral("calendarArea"))->lines(),
             QStringList({QString(), QStringLiteral("              JUNE 2024"),
                          QStringLiteral("   SUN  MON  TUE  WED  THU  FRI  SAT   ")}));
    // 1 June 2024 was a Saturday.
    QCOMPARE(s.day(6)->text(), QStringLiteral("1"));
    // Buttons run row by row from 0 to 36, so day d of June sits on button 5 + d. Day 1 is on
    // button 6 and day 30 on button 35, which leaves buttons 0 to 5 and 36 blank and disabled.
    QCOMPARE(s.day(35)->text(), QStringLiteral("30"));
    for (int blank : {0, 5, 36}) {
        QCOMPARE(s.day(blank)->text(), QString());
        QVERIFY(!s.day(blank)->isEnabled());
    }
    QVERIFY(s.day(6)->isEnabled());
    QCOMPARE(s.day(6)->font().pointSizeF(), 9.75);
    QCOMPARE(s.memberBox()->font().pointSizeF(), 9.75);
    QVERIFY(s.memberBox()->font().bold());
    QVERIFY(s.memberBox()->hasFocus());
}

void TestMainWindow::dayButtonsStandAtTheirPlaces()
{
    Screen s;
    s.open();
    // 615 × 375 twips at 240 + 600 × column, 720 + 480 × row, 15 twips a pixel.
    QCOMPARE(s.day(0)->geometry(), QRect(16, 48, 41, 25));
    // Button 8 is column 1, row 1: x = (240 + 600) / 15 = 56 and y = (720 + 480) / 15 = 80, with a
    // size of 615 / 15 = 41 by 375 / 15 = 25. Button 36 is column 1, row 5, so its y = (720 +
    // 2400) / 15 = 208.
    QCOMPARE(s.day(8)->geometry(), QRect(56, 80, 41, 25));
    QCOMPARE(s.day(36)->geometry(), QRect(56, 208, 41, 25));
    QCOMPARE(s.find<CalendarArea>(QStringLiteral("calendarArea"))->size(), QSize(317, 249));
    // 636 by 288 is the central size the resize test starts from as well.
    QCOMPARE(s.window->centralWidget()->size(), QSize(636, 288));
    // The day-number box lies below the visible area and still takes the focus.
    auto* dayNumber = s.find<QLineEdit>(QStringLiteral("dayNumberBox"));
    QVERIFY(dayNumber->y() >= s.window->centralWidget()->height());
    dayNumber->setFocus();
    QVERIFY(dayNumber->hasFocus());
}

void TestMainWindow::navigationButtonsAndKeys()
{
    Screen s;
    s.open();
    // Keys from June 2024: F7 goes on to July, F5 back a year to July 2023, F6 twice to July 2025,
    // and F8 back to June 2025.
    QTest::keyClick(s.window.get(), Qt::Key_F7);
    QCOMPARE(s.window->calendar().month(), 7);
    QCOMPARE(s.day(1)->text(), QStringLiteral("1")); // 1 July 2024, a Monday
    QTest::keyClick(s.window.get(), Qt::Key_F5);
    QCOMPARE(s.window->calendar().year(), 2023);
    QTest::keyClick(s.window.get(), Qt::Key_F6);
    QTest::keyClick(s.window.get(), Qt::Key_F6);
    QCOMPARE(s.window->calendar().year(), 2025);
    QTest::keyClick(s.window.get(), Qt::Key_F8);
    QCOMPARE(s.window->calendar().month(), 6);

    // Five months back from June 2025 reach January 2025; one more crosses the year into December
    // 2024, and the month header follows.
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(s.find<QToolButton>(QStringLiteral("previousMonthButton")), Qt::LeftButton);
    QCOMPARE(s.window->calendar().year(), 2025);
    QCOMPARE(s.window->calendar().month(), 1);
    QTest::mouseClick(s.find<QToolButton>(QStringLiteral("previousMonthButton")), Qt::LeftButton);
    QCOMPARE(s.window->calendar().year(), 2024);
    QCOMPARE(s.window->calendar().month(), 12);
    QCOMPARE(s.find<CalendarArea>(QStringLiteral("calendarArea"))->lines().value(1).trimmed(),
             QStringLiteral("DECEMBER 2024"));
    // After a click on a paging button, the focus is on the calendar area.
    QVERIFY(s.find<CalendarArea>(QStringLiteral("calendarArea"))->hasFocus());
    QTest::mouseClick(s.find<QToolButton>(QStringLiteral("nextMonthButton")), Qt::LeftButton);
    QCOMPARE(s.window->calendar().year(), 2025);
    QCOMPARE(s.window->calendar().month(), 1);
    QTest::mouseClick(s.find<QToolButton>(QStringLiteral("previousYearButton")), Qt::LeftButton);
    QCOMPARE(s.window->calendar().year(), 2024);
    QTest::mouseClick(s.find<QToolButton>(QStringLiteral("nextYearButton")), Qt::LeftButton);
    QCOMPARE(s.window->calendar().year(), 2025);
}

void TestMainWindow::memberNumberShowsAsterisks()
{
    Screen s;
    s.open();
    // Whatever these keys do, the box shows only asterisks, three here, and the number that
    // reaches the tee-sheet request is 123.
    QTest::keyClicks(s.memberBox(), QStringLiteral("1a2-3 "));
    QTest::keyClick(s.memberBox(), Qt::Key_Backspace);
    QCOMPARE(s.memberBox()->text(), QStringLiteral("***"));
    // Day 11 is the day after today and inside the lead times of 1 to 7 days, so the member's
    // request goes through.
    QTest::mouseClick(s.dayButton(11), Qt::LeftButton);
    QCOMPARE(s.sheets, (QList<std::pair<int, qint32>>{{123, code(2024, 6, 11)}}));
}

void TestMainWindow::enterInMemberBoxGoesToMiddleOfCalendar()
{
    Screen s;
    s.open();
    s.memberBox()->setFocus();
    // Button 18 is the middle one of the 37, so Enter moves the focus there without opening
    // anything.
    QTest::keyClick(s.memberBox(), Qt::Key_Return);
    QVERIFY(s.day(18)->hasFocus());
    QVERIFY(s.sheets.isEmpty());
}

void TestMainWindow::memberEntryWithoutNumber()
{
    Screen s;
    s.open();
    // The focus starts away from the member box, so the test can see that the missing-number
    // message sends it back there.
    s.day(18)->setFocus();
    QTest::mouseClick(s.dayButton(11), Qt::LeftButton);
    QCOMPARE(s.club.feedback.messageTexts(), QStringList{QStringLiteral("Enter Your Membership Number")});
    QCOMPARE(s.club.feedback.messages[0].title, QStringLiteral("Attention"));
    QVERIFY(s.memberBox()->hasFocus());
    QVERIFY(s.sheets.isEmpty());
}

void TestMainWindow::memberEntryUnknownNumberEmptiesBox()
{
    Screen s;
    s.open();
    // 555 is not a member of the fixture, which holds only 123.
    QTest::keyClicks(s.memberBox(), QStringLiteral("555"));
    QTest::mouseClick(s.dayButton(11), Qt::LeftButton);
    QCOMPARE(s.club.feedback.messageTexts(), QStringList{QStringLiteral("Membership Number Not Found")});
    QCOMPARE(s.memberBox()->text(), QString());
    QVERIFY(s.memberBox()->hasFocus());
    QVERIFY(s.sheets.isEmpty());
}

void TestMainWindow::memberEntryOpensTeeSheet()
{
    Screen s;
    // Today 28 June with lead times of 1 to 7 days makes 29 June to 5 July bookable; 5 July is
    // reached by paging on to July.
    s.club.clock.setToday(QDate(2024, 6, 28));
    s.open();
    QList<QString> order;
    QObject::connect(s.window.get(), &MainWindow::closeTeeSheetRequested, [&] { order << QStringLiteral("close"); });
    QObject::connect(s.window.get(), &MainWindow::openTeeSheetRequested, [&] { order << QStringLiteral("open"); });
    QTest::mouseClick(s.find<QToolButton>(QStringLiteral("nextMonthButton")), Qt::LeftButton);
    QTest::keyClicks(s.memberBox(), QStringLiteral("123"));
    QTest::mouseClick(s.dayButton(5), Qt::LeftButton); // 5 July, seven days on
    QVERIFY(s.club.feedback.messages.isEmpty());
    QCOMPARE(s.sheets, (QList<std::pair<int, qint32>>{{123, code(2024, 7, 5)}}));
    // Any open tee sheet is asked to close before the new one is asked for.
    QCOMPARE(order, (QList<QString>{QStringLiteral("close"), QStringLiteral("open")}));
    // The mode tag is a blank followed by the date code of the day opened.
    QCOMPARE(s.window->modeTag(), QStringLiteral(" ") + QString::number(code(2024, 7, 5)));
    QCOMPARE(s.memberBox()->text(), QString());
    // The calendar is back on the current month.
    QCOMPARE(s.window->calendar().month(), 6);
    QCOMPARE(s.find<CalendarArea>(QStringLiteral("calendarArea"))->lines().value(1).trimmed(),
             QStringLiteral("JUNE 2024"));
}

void TestMainWindow::memberEntryOutsideLeadTimes()
{
    Screen s;
    s.open();
    QTest::keyClicks(s.memberBox(), QStringLiteral("123"));
    // Day 10 is today, a lead of 0 days, which is below the minimum of 1. The message names the
    // booking window of 11 to 17 June, and one beep sounds.
    QTest::mouseClick(s.dayButton(10), Qt::LeftButton);
    QCOMPARE(s.club.feedback.messageTexts(),
             QStringList{QStringLiteral("Exceeds Allowed Lead Times\n\nTee times can be booked from "
                                        "Tuesday 11 June 2024 to Monday 17 June 2024.")});
    QCOMPARE(s.club.feedback.beeps, 1);
    // The number is typed again before the second click. Day 3 lies in the past and gets a message
    // of its own, and the calendar stays on June.
    QTest::keyClicks(s.memberBox(), QStringLiteral("123"));
    QTest::mouseClick(s.dayButton(3), Qt::LeftButton);
    QCOMPARE(s.club.feedback.lastMessage(), QStringLiteral("No Records Available"));
    QVERIFY(s.sheets.isEmpty());
    QCOMPARE(s.window->calendar().month(), 6);
}

void TestMainWindow::calendarMarksTodayAndTheBookableDays_data()
{
    // Member entry marks the bookable days; with entry mode "C" no day is marked, while today is
    // marked in both rows.
    QTest::addColumn<QString>("entryMode");
    QTest::addColumn<bool>("marksBookable");
    QTest::newRow("member entry") << "M" << true;
    QTest::newRow("operator entry") << "C" << false;
}

void TestMainWindow::calendarMarksTodayAndTheBookableDays()
{
    QFETCH(QString, entryMode);
    QFETCH(bool, marksBookable);
    Screen s;
    s.club.data.settings().EntryMode = entryMode;
    // Friday 28 June 2024, lead times 1 to 7: 29 June to 5 July can be booked.
    s.club.clock.setToday(QDate(2024, 6, 28));
    s.open();
    // Day 1 of June is past, so its face is the plain colour that every other button is compared
    // with.
    const QColor plain = faceOf(s.dayButton(1));
    // Checks every day of the month on show. Only bookable days get a face that differs from plain
    // and the bookable description; only today gets bold, underline and the today description.
    // Passing 0 for today means no day of that month is today.
    const auto expectMonth = [&](int days, int today, int firstBookable, int lastBookable) {
        for (int day = 1; day <= days; ++day) {
            QPushButton* button = s.dayButton(day);
            const bool bookable = marksBookable && day >= firstBookable && day <= lastBookable;
            QCOMPARE(faceOf(button) != plain, bookable);
            QCOMPARE(button->accessibleDescription().contains(QStringLiteral("Open for booking")), bookable);
            QCOMPARE(button->font().bold(), day == today);
            QCOMPARE(button->font().underline(), day == today);
            QCOMPARE(button->accessibleDescription().contains(QStringLiteral("Today")), day == today);
        }
    };
    expectMonth(30, 28, 29, 30);
    QTest::mouseClick(s.find<QToolButton>(QStringLiteral("nextMonthButton")), Qt::LeftButton);
    // In July no day is today, and the booking window ends on 5 July, seven days after 28 June.
    expectMonth(31, 0, 1, 5);
    // The look follows the lead times once they change.
    s.club.data.settings().MaxLeadDays = 10;
    s.window->applySettings();
    expectMonth(31, 0, 1, 8);
}

void TestMainWindow::operatorEntryOpensPastDayWithoutNumber()
{
    Screen s;
    // Operator entry needs no member number and allows a past day; the request carries member 0.
    s.club.data.settings().EntryMode = QStringLiteral("O");
    s.open();
    QTest::mouseClick(s.dayButton(1), Qt::LeftButton);
    QVERIFY(s.club.feedback.messages.isEmpty());
    QCOMPARE(s.sheets, (QList<std::pair<int, qint32>>{{0, code(2024, 6, 1)}}));
}

void TestMainWindow::dayNumberBoxOpensTheDay_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("day");
    QTest::newRow("1, 5") << QStringLiteral("15") << 15;
    QTest::newRow("2, 0") << QStringLiteral("20") << 20;
    QTest::newRow("other keys ignored") << QStringLiteral("x2y7") << 27;
    // Digits are gathered and other keys skipped, so "x2y7" opens the 27th. June has no 31st, so
    // "31" opens nothing.
    QTest::newRow("no such day") << QStringLiteral("31") << 0;
}

void TestMainWindow::dayNumberBoxOpensTheDay()
{
    QFETCH(QString, typed);
    QFETCH(int, day);
    Screen s;
    s.club.data.settings().EntryMode = QStringLiteral("O");
    s.open();
    auto* box = s.find<QLineEdit>(QStringLiteral("dayNumberBox"));
    box->setFocus();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
    if (day == 0)
        QVERIFY(s.sheets.isEmpty());
    else
        QCOMPARE(s.sheets, (QList<std::pair<int, qint32>>{{0, code(2024, 6, day)}}));
    // The digits start afresh after Enter.
    s.sheets.clear();
    QTest::keyClicks(box, QStringLiteral("9"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(s.sheets, (QList<std::pair<int, qint32>>{{0, code(2024, 6, 9)}}));
}

void TestMainWindow::lockedOnLoadWithAccessCode()
{
    Screen s;
    s.club.data.settings().AccessCode = QStringLiteral("GREEN   ");
    s.open();
    // With a code set, the window loads locked. The member, setup, statistics and backup menus,
    // restricted times, exit and the matching tools are off, while help and the access command and
    // tool stay usable.
    QVERIFY(s.window->isLocked());
    for (const char* menu : {"mnuMembers", "mnuSetup", "mnuStatistics", "mnuBackup"})
        QVERIFY2(!s.menuEnabled(menu), menu);
    QVERIFY(!s.item("mnuRestrictTimes")->isEnabled());
    QVERIFY(!s.item("mnuExit")->isEnabled());
    QVERIFY(s.item("mnuHelp")->isEnabled());
    QVERIFY(s.item("mnuAccess")->isEnabled());
    QVERIFY(s.item("mnuAccess")->isVisible());
    for (const char* tool : {"teeTimeDefaultsButton", "restrictTimesButton", "programDefaultsButton", "backupButton"})
        QVERIFY2(!s.toolEnabled(tool), tool);
    QVERIFY(s.toolEnabled("accessCodeButton"));
    QVERIFY(s.toolEnabled("helpButton"));
}

void TestMainWindow::noAccessCodeHidesAccessAndUnlocks()
{
    Screen s;
    s.open();
    QVERIFY(!s.window->isLocked());
    QVERIFY(!s.item("mnuAccess")->isVisible());
    for (const char* menu : {"mnuMembers", "mnuSetup", "mnuStatistics", "mnuBackup"})
        QVERIFY2(s.menuEnabled(menu), menu);
    QVERIFY(s.item("mnuExit")->isEnabled());
    // Locked by hand, the next activation finds no code and unlocks again.
    s.window->lock();
    QVERIFY(!s.menuEnabled("mnuMembers"));
    // Activating another window and then this one again gives the window a fresh activation, which
    // with no code unlocks it.
    auto* other = new QWidget;
    other->show();
    QApplication::setActiveWindow(other);
    QVERIFY(QTest::qWaitForWindowActive(other));
    QApplication::setActiveWindow(s.window.get());
    QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
    QVERIFY(!s.window->isLocked());
    QVERIFY(s.menuEnabled("mnuMembers"));
    // Deleted by hand because it has no parent.
    delete other;
}

void TestMainWindow::accessCodeWindowUnlocksInSmallLetters()
{
    Screen s;
    s.club.data.settings().AccessCode = QStringLiteral("GREEN   ");
    s.open();
    QVERIFY(!s.toolEnabled("backupButton"));
    QTest::mouseClick(s.find<QToolButton>(QStringLiteral("accessCodeButton")), Qt::LeftButton);
    auto* dialog = s.window->findChild<AccessCodeDialog*>();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Enter Access Code"));
    auto* box = findControl<QLineEdit>(dialog, QStringLiteral("accessCodeBox"));
    // Waits for the dialog to take the focus before any keys are sent.
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("green"));
    // The box shows one asterisk for each key, while the dialog collects the code in capitals.
    QCOMPARE(box->text(), QStringLiteral("*****"));
    QCOMPARE(dialog->collected(), QStringLiteral("GREEN"));
    QTest::mouseClick(findControl<QPushButton>(dialog, QStringLiteral("continueButton")), Qt::LeftButton);
    QVERIFY(s.club.feedback.messages.isEmpty());
    QVERIFY(!s.window->isLocked());
    QVERIFY(!dialog->isVisible());
    QVERIFY(s.toolEnabled("backupButton"));
    QVERIFY(s.menuEnabled("mnuMembers"));
    // Unlocked with the code, the window stays unlocked when it becomes active again.
    QApplication::setActiveWindow(s.window.get());
    QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
    QVERIFY(!s.window->isLocked());
    // The access command stays visible while a code is set, even when the window is unlocked.
    QVERIFY(s.item("mnuAccess")->isVisible());
}

void TestMainWindow::wrongAccessCodeStaysLocked()
{
    Screen s;
    s.club.data.settings().AccessCode = QStringLiteral("GREEN   ");
    s.open();
    s.item("mnuAccess")->trigger();
    auto* dialog = s.window->findChild<AccessCodeDialog*>();
    QVERIFY(dialog);
    auto* box = findControl<QLineEdit>(dialog, QStringLiteral("accessCodeBox"));
    QTest::keyClicks(box, QStringLiteral("fairway"));
    // Return tries the code. A wrong one gives the warning, keeps the dialog open and empties both
    // the box and the collected code for another try.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(s.club.feedback.messageTexts(), QStringList{QStringLiteral("Wrong Password. Please Try Again")});
    QVERIFY(s.window->isLocked());
    QVERIFY(dialog->isVisible());
    QCOMPARE(box->text(), QString());
    QCOMPARE(dialog->collected(), QString());
    // Exit leaves the lock as it was.
    QTest::keyClicks(box, QStringLiteral("green"));
    // Exit closes the dialog without trying the typed code, so even the right code leaves the
    // window locked.
    QTest::mouseClick(findControl<QPushButton>(dialog, QStringLiteral("exitButton")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(s.window->isLocked());
}

void TestMainWindow::lockCommandRelocksWithoutSaving_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("menu item") << false;
    QTest::newRow("Ctrl+L") << true;
}

void TestMainWindow::lockCommandRelocksWithoutSaving()
{
    QFETCH(bool, byKey);
    Screen s;
    s.club.data.settings().AccessCode = QStringLiteral("GREEN   ");
    // The code is written to file first, so the file holds it and can serve as the unchanged
    // reference below.
    QCOMPARE(s.club.data.saveSettings(), 0);
    s.open();
    QAction* lock = s.item("mnuLock");
    QCOMPARE(lock->text(), QStringLiteral("&Lock"));
    QVERIFY(lock->isVisible());
    // Lock is enabled only while the window is unlocked, as the checks before and after the lock
    // show.
    QVERIFY(!lock->isEnabled()); // nothing to lock yet
    s.window->unlock();
    QVERIFY(lock->isEnabled());
    QVERIFY(s.toolEnabled("backupButton"));

    // Settings changed in memory only: a lock that saved them would put them on file.
    QFile file(s.club.data.settingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes read here are compared again after locking, so any save made by the lock would
    // show up as a difference.
    const QByteArray onFile = file.readAll();
    file.close();
    s.club.data.settings().ClubName = QStringLiteral("Changed But Not Saved");

    if (byKey)
        QTest::keyClick(s.window.get(), Qt::Key_L, Qt::ControlModifier);
    else
        lock->trigger();
    QVERIFY(s.window->isLocked());
    for (const char* menu : {"mnuMembers", "mnuSetup", "mnuStatistics", "mnuBackup"})
        QVERIFY2(!s.menuEnabled(menu), menu);
    QVERIFY(!s.item("mnuExit")->isEnabled());
    QVERIFY(!s.toolEnabled("backupButton"));
    QVERIFY(s.item("mnuAccess")->isEnabled());
    QVERIFY(!lock->isEnabled());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), onFile);
    QVERIFY(s.club.feedback.messages.isEmpty());
}

void TestMainWindow::lockCommandNeedsAnAccessCode()
{
    Screen s;
    s.open();
    // Without a code the Lock item is hidden, and neither Ctrl+L nor the command itself locks the
    // window.
    QVERIFY(!s.item("mnuLock")->isVisible());
    QTest::keyClick(s.window.get(), Qt::Key_L, Qt::ControlModifier);
    s.window->runCommand(MainCommand::Lock);
    QVERIFY(!s.window->isLocked());
    QVERIFY(s.menuEnabled("mnuMembers"));
}

void TestMainWindow::lockAndUnlockFollowTheTools()
{
    Screen s;
    s.club.data.settings().AccessCode = QStringLiteral("GREEN   ");
    s.open();
    s.window->unlock();
    // Once unlocked, the about and add-members items are on; the tee-time defaults tool turns off
    // and on again with each lock and unlock.
    QVERIFY(s.item("mnuAboutLinkstar")->isEnabled());
    QVERIFY(s.item("mnuAddMembers")->isEnabled());
    QVERIFY(s.toolEnabled("teeTimeDefaultsButton"));
    s.window->lock();
    QVERIFY(!s.toolEnabled("teeTimeDefaultsButton"));
    s.window->unlock();
    QVERIFY(s.toolEnabled("teeTimeDefaultsButton"));
}

void TestMainWindow::commandsSetModeTag_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<MainCommand>("command");
    QTest::addColumn<QString>("modeTag");
    QTest::newRow("add") << "mnuAddMembers"
                         << "&Add Members" << MainCommand::AddMembers << "A";
    QTest::newRow("edit") << "mnuEditMembers"
                          << "&Edit Members" << MainCommand::EditMembers << "E";
    QTest::newRow("email") << "mnuSendEmail"
                           << "&Send Email" << MainCommand::SendEmail << "";
    QTest::newRow("listing") << "mnuMembershipListing"
                             << "&Membership Listing" << MainCommand::MembershipListing << "C";
    QTest::newRow("labels") << "mnuLabels"
                            << "&Labels" << MainCommand::Labels << "L";
    QTest::newRow("program") << "mnuProgramDefaults"
                             << "&Program Defaults" << MainCommand::ProgramDefaults << "";
    QTest::newRow("tee-time") << "mnuTeeTimeDefaults"
                              << "&Tee-Time Defaults" << MainCommand::TeeTimeDefaults << "";
    QTest::newRow("display") << "mnuDisplayStatistics"
                             << "&Display" << MainCommand::DisplayStatistics << "DI";
    QTest::newRow("print") << "mnuPrintStatistics"
                           << "&Print" << MainCommand::PrintStatistics << "PR";
    QTest::newRow("clear") << "mnuClearStatistics"
                           << "&Clear Statistics" << MainCommand::ClearStatistics << "";
    QTest::newRow("purge members") << "mnuPurgeMemberRecords"
                                   << "&Member Records" << MainCommand::PurgeMemberRecords << "M";
    QTest::newRow("purge restricted") << "mnuPurgeRestrictedTimes"
                                      << "&RestrictedTimes" << MainCommand::PurgeRestrictedTimes << "R";
    QTest::newRow("purge tee times") << "mnuPurgeTeeTimes"
                                     << "&Tee Times" << MainCommand::PurgeTeeTimes << "T";
    QTest::newRow("restrict") << "mnuRestrictTimes"
                              << "&Restrict Times" << MainCommand::RestrictTimes << "";
    QTest::newRow("save") << "mnuSaveFiles"
                          << "&Save Files" << MainCommand::SaveFiles << "S";
    QTest::newRow("restore") << "mnuRestoreFiles"
                             << "&Restore Files" << MainCommand::RestoreFiles << "RE";
}

void TestMainWindow::commandsSetModeTag()
{
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(MainCommand, command);
    QFETCH(QString, modeTag);
    Screen s;
    s.open();
    // The tag is set to "x" first, so a command that leaves the tag alone can be told apart from
    // one that sets it. An empty expected tag in a row means "x" must remain.
    s.window->setModeTag(QStringLiteral("x"));
    QAction* action = s.find<QAction>(item);
    QVERIFY(action);
    // Each menu item is the same action the window hands out for its command, and triggering it
    // sends that command exactly once.
    QCOMPARE(action, s.window->action(command));
    QCOMPARE(action->text(), caption);
    QVERIFY(action->isEnabled());
    action->trigger();
    QCOMPARE(s.commands, QList<MainCommand>{command});
    QCOMPARE(s.window->modeTag(), modeTag.isEmpty() ? QStringLiteral("x") : modeTag);
}

void TestMainWindow::exitYesSavesFilesFirst()
{
    Screen s;
    s.open();
    // The next question is answered Yes. The window then asks for SaveFilesBeforeExit with the tag
    // "SE", and stays up with its files open.
    s.club.feedback.answerNext({Feedback::Answer::Yes});
    s.item("mnuExit")->trigger();
    QCOMPARE(s.club.feedback.questions.size(), 1);
    QCOMPARE(s.club.feedback.questions[0].text, QStringLiteral("Save files before exiting?"));
    QCOMPARE(s.club.feedback.questions[0].title, QStringLiteral("Attention"));
    QCOMPARE(s.club.feedback.questions[0].icon, Feedback::Icon::Question);
    QCOMPARE(s.commands, QList<MainCommand>{MainCommand::SaveFilesBeforeExit});
    QCOMPARE(s.window->modeTag(), QStringLiteral("SE"));
    QVERIFY(s.window->isVisible());
    QVERIFY(s.club.data.members().isOpen());
}

void TestMainWindow::exitNoEndsAll()
{
    Screen s;
    s.open();
    // Topic 10 is opened first, so the closing of help on exit shows as topic 0.
    HTMLHelp::instance().showTopic(10);
    // Answered No: no command is sent, the window closes, help closes, and the member and booking
    // files close.
    s.club.feedback.answerNext({Feedback::Answer::No});
    s.item("mnuExit")->trigger();
    QCOMPARE(s.club.feedback.questions.size(), 1);
    QVERIFY(s.commands.isEmpty());
    QVERIFY(!s.window->isVisible());
    QCOMPARE(HTMLHelp::instance().currentTopic(), 0);
    QVERIFY(!s.club.data.members().isOpen());
    QVERIFY(!s.club.data.bookings().isOpen());
}

void TestMainWindow::rightClickAndF1OpenHelp()
{
    Screen s;
    s.open();
    auto* calendar = s.find<CalendarArea>(QStringLiteral("calendarArea"));
    // Right-clicks are sent as context menu events. On the calendar area they open topic 150;
    // elsewhere on the window they open topic 10.
    QContextMenuEvent onCalendar(QContextMenuEvent::Mouse, QPoint(4, 4), calendar->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(calendar, &onCalendar);
    QCOMPARE(HTMLHelp::instance().currentTopic(), 150);
    HTMLHelp::instance().closeAll();
    QContextMenuEvent onWindow(QContextMenuEvent::Mouse, QPoint(400, 250), s.window->mapToGlobal(QPoint(400, 250)));
    QApplication::sendEvent(s.window.get(), &onWindow);
    QCOMPARE(HTMLHelp::instance().currentTopic(), 10);
    HTMLHelp::instance().closeAll();
    // F1 is sent to the window only once it is active again.
    QApplication::setActiveWindow(s.window.get());
    QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
    QTest::keyClick(s.window.get(), Qt::Key_F1);
    QCOMPARE(HTMLHelp::instance().currentTopic(), 10);
}

void TestMainWindow::hintsFollowTheMouse()
{
    Screen s;
    s.club.data.settings().HelpPrompts = QStringLiteral("Y");
    s.open();
    auto* status = s.find<QLabel>(QStringLiteral("statusLine"));
    // Sends an enter event, as the mouse coming over a control would.
    const auto enter = [](QWidget* control) {
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), control->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(control, &event);
    };
    enter(s.find<QToolButton>(QStringLiteral("previousYearButton")));
    // Allows for a hint that is shown after a delay; each hint begins with a blank.
    QTRY_COMPARE(status->text(), QStringLiteral(" Click or press [F5] for previous year"));
    enter(s.day(10));
    QTRY_COMPARE(status->text(), QStringLiteral(" Click on day to access tee-time screen"));
    // The member box has a hint of its own, different from the day buttons' hint.
    enter(s.memberBox());
    QTRY_COMPARE(status->text(), QStringLiteral(" Enter your membership number and click on the date"));
    auto* calendar = s.find<CalendarArea>(QStringLiteral("calendarArea"));
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), calendar->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // Moving over the calendar area empties the line at once, with no waiting.
    QApplication::sendEvent(calendar, &move);
    QCOMPARE(status->text(), QString());

    // Without help prompts the line stays empty.
    s.club.data.settings().HelpPrompts = QStringLiteral("N");
    s.window->applySettings();
    enter(s.find<QToolButton>(QStringLiteral("nextMonthButton")));
    // Waiting 1.2 seconds gives a delayed hint time to appear before the line is checked as still
    // empty.
    QTest::qWait(1200);
    QCOMPARE(status->text(), QString());
}

void TestMainWindow::hideDesktopMakesKiosk()
{
    Screen s;
    s.club.data.settings().HideDesktop = QStringLiteral("Y");
    s.open();
    // Allows for full screen taking effect some time after the window is shown.
    QTRY_VERIFY(s.window->isFullScreen());
    // A close from outside is refused; the program's own Exit leaves full screen and ends.
    QVERIFY(!s.window->close());
    QVERIFY(s.window->isVisible());
    s.window->endAll();
    QVERIFY(!s.window->isFullScreen());
    QVERIFY(!s.window->isVisible());
}

void TestMainWindow::resizeScalesAndRestores()
{
    Screen s;
    s.open();
    QWidget* client = s.window->centralWidget();
    QCOMPARE(client->size(), QSize(636, 288));
    // The window's size on opening, which is restored at the end.
    const QSize designed = s.window->size();
    const QRect panel = s.find<QWidget>(QStringLiteral("memberNumberPanel"))->geometry();
    // Only the width doubles, so x and width scale by 2 while y and height stay. Button 8 goes
    // from (56, 80, 41, 25) to (112, 80, 82, 25).
    s.window->resize(designed.width() * 2, designed.height());
    QTRY_COMPARE(client->width(), 636 * 2);
    QCOMPARE(s.day(8)->geometry(), QRect(112, 80, 82, 25));
    QCOMPARE(s.find<QWidget>(QStringLiteral("memberNumberPanel"))->geometry(),
             QRect(panel.x() * 2, panel.y(), panel.width() * 2, panel.height()));
    // Back at the designed size, the day button and the panel return exactly to their first
    // places.
    s.window->resize(designed);
    QTRY_COMPARE(client->width(), 636);
    QCOMPARE(s.day(8)->geometry(), QRect(56, 80, 41, 25));
    QCOMPARE(s.find<QWidget>(QStringLiteral("memberNumberPanel"))->geometry(), panel);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
