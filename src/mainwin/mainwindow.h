#pragma once

#include "mainwin/accesslock.h"
#include "mainwin/desktopshell.h"
#include "mainwin/maincommand.h"
#include "mainwin/monthcalendar.h"
#include "mainwin/signin.h"
#include "ui/screencontext.h"

#include <QMainWindow>

#include <array>

class CalendarArea;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class StatusHints;
struct SettingsRecord;

// The program's home screen (skd): the month calendar from which a day's tee sheet is opened, the
// member sign-in box, the menus and toolbar that open every other screen, the club's name and the
// hint line. Closing it ends the program.
//
// The screens that the commands open belong to other parts of the program: the main window sets the
// mode tag and asks for the screen through commandRequested().
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(const ScreenContext& context, QWidget* parent = nullptr);

    // What the screen being opened is to do: a date code after a blank for the tee sheet, or a letter
    // code ("A", "E", "C", "L", "DI", "PR", "M", "R", "T", "S", "RE", "SE"). Screens clear it.
    QString modeTag() const { return m_modeTag; }
    void setModeTag(const QString& tag) { m_modeTag = tag; }

    // The menu item of a command (nullptr for SaveFilesBeforeExit, which has none).
    QAction* action(MainCommand command) const;

    bool isLocked() const { return m_lock.isLocked(); }
    // Re-reads the club's name, the hint setting, the access code and the days open for booking,
    // after the settings were saved or the data set was opened again.
    void applySettings();

    const MonthCalendar& calendar() const { return m_calendar; }
    void paintCalendar();

public slots:
    // Administrative menus and toolbar buttons out of reach, or back.
    void lock();
    void unlock();
    // As if the command were chosen from the menu.
    void runCommand(MainCommand command);
    void nextMonth();
    void previousMonth();
    void nextYear();
    void previousYear();
    // The orderly end of the program: desktop back, help closed, every window closed, data files closed.
    void endAll();

signals:
    void commandRequested(MainCommand command);
    // A day was chosen and the sign-in passed. memberCode is 0 when none was typed (operator entry);
    // the sign-in box is already empty again.
    void openTeeSheetRequested(int memberCode, qint32 dateCode);
    // A new day is being opened: a tee sheet still open goes first.
    void closeTeeSheetRequested();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildCalendar(QWidget* client);
    void buildSignIn(QWidget* client);
    void buildNavigation(QWidget* client);
    void buildToolbar(QWidget* client);
    void buildPanels(QWidget* client);
    void buildMenus();
    void buildKeys();
    void buildHints();
    void buildTabOrder();
    void addCommand(QWidget* menu, MainCommand command);
    void updateCommandStates();
    // The "&Access" and "&Lock" commands are there only while an access code is set.
    void showAccessCommands(bool codeSet);
    // A step of the calendar, from the month on show (today's when none is).
    void moveCalendar(void (MonthCalendar::*move)());
    void activated();
    void dayClicked(int button);
    bool memberNumberKey(QKeyEvent* key);
    bool dayNumberKey(QKeyEvent* key);
    void openAccessCode();
    void relock();
    void exitProgram();
    void showAbout();
    const SettingsRecord& settings() const;

    ScreenContext m_context;
    MonthCalendar m_calendar;
    SignIn m_signIn;
    AccessLock m_lock;
    DesktopShell m_desktop;
    QString m_modeTag;
    QString m_dayDigits;
    bool m_ending = false;

    CalendarArea* m_calendarArea = nullptr;
    std::array<QPushButton*, MonthCalendar::ButtonCount> m_dayButtons{};
    QLineEdit* m_memberBox = nullptr;
    QLineEdit* m_dayNumberBox = nullptr;
    QToolButton* m_nextMonth = nullptr;
    QToolButton* m_previousMonth = nullptr;
    QToolButton* m_previousYear = nullptr;
    QToolButton* m_nextYear = nullptr;
    std::array<QToolButton*, MainCommandCount> m_toolbar{};
    QLabel* m_clubPanel = nullptr;
    QLabel* m_statusLine = nullptr;
    StatusHints* m_hints = nullptr;
    std::array<QAction*, MainCommandCount> m_actions{};
    QMenu* m_members = nullptr;
    QMenu* m_setup = nullptr;
    QMenu* m_statistics = nullptr;
    QMenu* m_backup = nullptr;
};
