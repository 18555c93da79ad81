/*
 * Builds and runs the main window: the month calendar with its day buttons, the sign-in box that
 * shows only asterisks, the navigation and toolbar buttons, and the menus. Controls are placed in
 * pixels on a client at design size and registered with ResizeLayout. Menu actions and toolbar
 * buttons are kept in arrays indexed by MainCommand. Every command meets in runCommand, which
 * handles a few itself and emits commandRequested for the rest. The shared AccessLock decides
 * which commands are enabled, and updateCommandStates must run after each change to it; a day
 * click goes through SignIn, and endAll is the way out of the program.
 */
#include "mainwin/mainwindow.h"

#include "booking/leadtimegate.h"
#include "mainwin/accesscodedialog.h"
#include "mainwin/calendararea.h"
#include "store/clock.h"
#include "store/conversions.h"
#include "store/dataset.h"
#include "store/feedback.h"
#include "ui/htmlhelp.h"
#include "ui/keyfilter.h"
#include "ui/resizelayout.h"
#include "ui/screenservices.h"
#include "ui/statushints.h"
#include "ui/windowservices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

namespace {
// The window's client area at its design size; every control below is placed on it in pixels.
constexpr QSize DesignClient(636, 288);
// The help topics of the window and of its calendar.
// The middle of the calendar, where Enter in the member number box leads.
constexpr int MiddleDayButton = 18;

// The toolbar, left to right.
struct Tool
{
    // The command the button runs; its number is also the button's slot in m_toolbar.
    MainCommand command;
    const char* name;
    // The base name of the icon; pictureButton turns it into ":/icons/<picture>.png".
    const char* picture;
    const char* caption;
};
// This order sets both the buttons' places from left to right and their order under Tab.
constexpr std::array<Tool, 6> Tools{{
    {MainCommand::TeeTimeDefaults, "teeTimeDefaultsButton", "teetimedefaults", "Tee-Time Defaults"},
    {MainCommand::RestrictTimes, "restrictTimesButton", "restricttimes", "Restrict Times"},
    {MainCommand::Access, "accessCodeButton", "accesscode", "Access Code"},
    {MainCommand::ProgramDefaults, "programDefaultsButton", "programdefaults", "Program Defaults"},
    {MainCommand::Help, "helpButton", "help", "Help"},
    {MainCommand::SaveFiles, "backupButton", "backup", "Backup"},
}};

QToolButton* pictureButton(QWidget* parent, const char* name, const QString& picture, const QString& caption,
                           const QRect& place)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(picture)));
    // The icon leaves a 4-pixel margin on each side, so a 44 × 38 toolbar place gives a 36 × 30
    // icon.
    button->setIconSize(place.size() - QSize(8, 8));
    button->setToolTip(caption);
    button->setAccessibleName(caption);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setGeometry(place);
    return button;
}

bool isFocusKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}

bool isEnterKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Today's number stands out in bold and underlined; the days a member may book have a green face.
void markDay(QPushButton* button, const QColor& face, bool today, bool bookable)
{
    QFont font = button->font();
    font.setBold(today);
    font.setUnderline(today);
    button->setFont(font);
    QPalette palette = button->palette();
    // Only bookable days get the pale green. The others get the face colour passed in, so a day
    // that stops being bookable loses its green at the next paint.
    palette.setColor(QPalette::Button, bookable ? QColor(0xa8, 0xe0, 0xa8) : face);
    button->setPalette(palette);
    QStringList notes;
    if (today)
        notes << QStringLiteral("Today");
    if (bookable)
        notes << QStringLiteral("Open for booking");
    // With neither note the description and the tooltip become empty, which clears what an earlier
    // paint set.
    button->setAccessibleDescription(notes.join(QStringLiteral(", ")));
    button->setToolTip(button->accessibleDescription());
}
} // namespace

MainWindow::MainWindow(const ScreenContext& context, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_signIn(context)
    , m_desktop(this)
{
    setObjectName(QStringLiteral("skd"));
    setWindowTitle(QStringLiteral(" Norvane Linkstar"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/linkstar.png")));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    // The client is sized before any control is placed, so the pixel places below are relative to
    // 636 × 288.
    client->resize(DesignClient);
    // Each step fills members that later ones read. buildHints needs the status line from
    // buildPanels and the toolbar buttons, buildTabOrder needs the day, navigation and toolbar
    // buttons, and applySettings needs the menu actions.
    buildCalendar(client);
    buildSignIn(client);
    buildNavigation(client);
    buildToolbar(client);
    buildPanels(client);
    buildMenus();
    buildKeys();
    buildHints();
    buildTabOrder();
    // The menu bar's height is added so that the central client keeps its design size.
    resize(DesignClient.width(), DesignClient.height() + menuBar()->sizeHint().height());
    ScreenServices::install(this, HelpTopic::MainWindow);
    // Every control is recorded at its design place before the first real resize.
    ResizeLayout::instance().resizeLayout(this);

    // The lock is loaded before applySettings, whose updateCommandStates reads it to enable or
    // disable the commands.
    m_lock.load(settings().AccessCode);
    applySettings();
}

const SettingsRecord& MainWindow::settings() const
{
    return m_context.data.settings();
}

void MainWindow::buildCalendar(QWidget* client)
{
    m_calendarArea = new CalendarArea(client);
    m_calendarArea->setObjectName(QStringLiteral("calendarArea"));
    m_calendarArea->setAccessibleName(QStringLiteral("Calendar"));
    // Click focus only: Tab passes over the area, yet moving to another month hands focus to it.
    m_calendarArea->setFocusPolicy(Qt::ClickFocus);
    m_calendarArea->setGeometry(6, 6, 317, 249);
    connect(m_calendarArea, &CalendarArea::helpRequested, this,
            [] { WindowServices::showHelpTopic(HelpTopic::Calendar); });

    QFont dayFont = font();
    dayFont.setPointSizeF(9.75);
    // The buttons are children of the area, so their places are relative to it. Button 18, for
    // example, sits in column 4 of row 2, at 176, 112.
    for (int i = 0; i < MonthCalendar::ButtonCount; ++i) {
        auto* button = new QPushButton(m_calendarArea);
        button->setObjectName(QStringLiteral("dayButton_%1").arg(i));
        button->setFont(dayFont);
        // 615 × 375 twips, column i mod 7 at 240 + 600 × column, row i div 7 at 720 + 480 × row.
        button->setGeometry(16 + 40 * (i % 7), 48 + 32 * (i / 7), 41, 25);
        button->setAutoDefault(false);
        KeyFilter::install(button, Conversions::KeyFilterMode::Digits);
        // The lambda captures the index, so dayClicked knows which button's caption to read.
        connect(button, &QPushButton::clicked, this, [this, i] { dayClicked(i); });
        m_dayButtons[i] = button;
    }
}

void MainWindow::buildSignIn(QWidget* client)
{
    auto* panel = new QGroupBox(QStringLiteral("Enter Your Membership Number"), client);
    panel->setObjectName(QStringLiteral("memberNumberPanel"));
    panel->setGeometry(330, 90, 300, 58);
    m_memberBox = new QLineEdit(panel);
    m_memberBox->setObjectName(QStringLiteral("memberNumberBox"));
    m_memberBox->setAccessibleName(panel->title());
    QFont boxFont = m_memberBox->font();
    boxFont.setPointSizeF(9.75);
    boxFont.setBold(true);
    m_memberBox->setFont(boxFont);
    m_memberBox->setGeometry(12, 24, 276, 26);
    // The number is secret: no menu, no pasting or dropping, only the keys below.
    m_memberBox->setContextMenuPolicy(Qt::NoContextMenu);
    m_memberBox->setAcceptDrops(false);
    // eventFilter passes this box's key presses to memberNumberKey.
    m_memberBox->installEventFilter(this);

    // Out of sight below the window, yet reachable by Tab: a day can be opened by typing its number.
    m_dayNumberBox = new QLineEdit(client);
    m_dayNumberBox->setObjectName(QStringLiteral("dayNumberBox"));
    m_dayNumberBox->setAccessibleName(QStringLiteral("Day Number"));
    // At y 300 it lies 12 pixels below the 288-pixel client, out of view, while Tab still reaches
    // it.
    m_dayNumberBox->setGeometry(0, DesignClient.height() + 12, 40, 20);
    m_dayNumberBox->setContextMenuPolicy(Qt::NoContextMenu);
    m_dayNumberBox->installEventFilter(this);
}

void MainWindow::buildNavigation(QWidget* client)
{
    m_nextMonth = pictureButton(client, "nextMonthButton", QStringLiteral("nextmonth"),
                                QStringLiteral("Following Month"), QRect(426, 156, 52, 30));
    m_previousMonth = pictureButton(client, "previousMonthButton", QStringLiteral("previousmonth"),
                                    QStringLiteral("Previous Month"), QRect(482, 156, 52, 30));
    m_previousYear = pictureButton(client, "previousYearButton", QStringLiteral("previousyear"),
                                   QStringLiteral("Previous Year"), QRect(426, 190, 52, 30));
    m_nextYear = pictureButton(client, "nextYearButton", QStringLiteral("nextyear"), QStringLiteral("Following Year"),
                               QRect(482, 190, 52, 30));
    connect(m_nextMonth, &QToolButton::clicked, this, &MainWindow::nextMonth);
    connect(m_previousMonth, &QToolButton::clicked, this, &MainWindow::previousMonth);
    connect(m_previousYear, &QToolButton::clicked, this, &MainWindow::previousYear);
    connect(m_nextYear, &QToolButton::clicked, this, &MainWindow::nextYear);
}

void MainWindow::buildToolbar(QWidget* client)
{
    // Each button is 44 wide and the next one starts 46 further on, leaving 2 pixels between them;
    // the sixth ends at 630.
    int left = 356;
    for (const Tool& tool : Tools) {
        QToolButton* button = pictureButton(client, tool.name, QLatin1String(tool.picture), QLatin1String(tool.caption),
                                            QRect(left, 6, 44, 38));
        button->setAutoRaise(true);
        const MainCommand command = tool.command;
        connect(button, &QToolButton::clicked, this, [this, command] { runCommand(command); });
        // Only the six toolbar commands get a button here; updateCommandStates tests each
        // m_toolbar entry before using it.
        m_toolbar[int(command)] = button;
        left += 46;
    }
}

void MainWindow::buildPanels(QWidget* client)
{
    auto* picture = new QLabel(client);
    picture->setTextFormat(Qt::PlainText);
    picture->setObjectName(QStringLiteral("productPicture"));
    picture->setPixmap(QPixmap(QStringLiteral(":/icons/linkstar.png")));
    picture->setScaledContents(true);
    picture->setGeometry(340, 50, 34, 34);
    auto* productLabel = new QLabel(QStringLiteral("  Linkstar"), client);
    productLabel->setTextFormat(Qt::PlainText);
    productLabel->setObjectName(QStringLiteral("productLabel"));
    QFont productFont = productLabel->font();
    productFont.setPointSize(16);
    productFont.setBold(true);
    productFont.setItalic(true);
    productLabel->setFont(productFont);
    productLabel->setStyleSheet(QStringLiteral("color: #1f5f2a;"));
    productLabel->setGeometry(374, 50, 200, 34);

    m_clubPanel = new QLabel(client);
    m_clubPanel->setTextFormat(Qt::PlainText);
    m_clubPanel->setObjectName(QStringLiteral("clubPanel"));
    m_clubPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_clubPanel->setAlignment(Qt::AlignCenter);
    QFont clubFont = m_clubPanel->font();
    clubFont.setPointSize(11);
    clubFont.setBold(true);
    m_clubPanel->setFont(clubFont);
    m_clubPanel->setGeometry(330, 224, 300, 32);

    m_statusLine = new QLabel(client);
    m_statusLine->setTextFormat(Qt::PlainText);
    m_statusLine->setObjectName(QStringLiteral("statusLine"));
    m_statusLine->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_statusLine->setGeometry(0, 262, DesignClient.width(), 26);
}

void MainWindow::addCommand(QWidget* menu, MainCommand command)
{
    const MainCommandInfo& info = MainCommands::info(command);
    auto* action = new QAction(QString::fromLatin1(info.caption), menu);
    action->setObjectName(QLatin1String(info.objectName));
    menu->addAction(action);
    connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
    m_actions[int(command)] = action;
}

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    // A menu and the action that opens it carry the same name.
    const auto named = [](QMenu* menu, const char* name) {
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    };

    m_members = named(bar->addMenu(QStringLiteral("&Members")), "mnuMembers");
    addCommand(m_members, MainCommand::AddMembers);
    addCommand(m_members, MainCommand::EditMembers);
    addCommand(m_members, MainCommand::SendEmail);
    QMenu* displayPrint = named(m_members->addMenu(QStringLiteral("&Display/Print")), "mnuDisplayPrint");
    addCommand(displayPrint, MainCommand::MembershipListing);
    addCommand(displayPrint, MainCommand::Labels);

    m_setup = named(bar->addMenu(QStringLiteral("&Setup")), "mnuSetup");
    QMenu* defaults = named(m_setup->addMenu(QStringLiteral("&Default Settings")), "mnuDefaultSettings");
    addCommand(defaults, MainCommand::ProgramDefaults);
    addCommand(defaults, MainCommand::TeeTimeDefaults);
    m_statistics = named(m_setup->addMenu(QStringLiteral("&Statistics")), "mnuStatistics");
    addCommand(m_statistics, MainCommand::DisplayStatistics);
    addCommand(m_statistics, MainCommand::PrintStatistics);
    addCommand(m_statistics, MainCommand::ClearStatistics);
    QMenu* purge = named(m_setup->addMenu(QStringLiteral("P&urge Files")), "mnuPurgeFiles");
    addCommand(purge, MainCommand::PurgeMemberRecords);
    addCommand(purge, MainCommand::PurgeRestrictedTimes);
    addCommand(purge, MainCommand::PurgeTeeTimes);
    addCommand(m_setup, MainCommand::ClubSetup);
    addCommand(m_setup, MainCommand::AboutLinkstar);

    // Restrict Times, Help, Access, Lock and Exit sit right on the menu bar, outside any menu that
    // the lock disables as a whole.
    addCommand(bar, MainCommand::RestrictTimes);
    m_backup = named(bar->addMenu(QStringLiteral("&Backup")), "mnuBackup");
    addCommand(m_backup, MainCommand::SaveFiles);
    addCommand(m_backup, MainCommand::RestoreFiles);
    addCommand(bar, MainCommand::Help);
    addCommand(bar, MainCommand::Access);
    addCommand(bar, MainCommand::Lock);
    // Ctrl+L triggers Lock from the keyboard.
    m_actions[int(MainCommand::Lock)]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    addCommand(bar, MainCommand::Exit);
}

void MainWindow::buildKeys()
{
    // The window sees these keys before any of its controls.
    const auto key = [this](Qt::Key k, auto slot) {
        auto* shortcut = new QShortcut(QKeySequence(k), this);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    key(Qt::Key_F1, [] { WindowServices::showHelpTopic(HelpTopic::MainWindow); });
    // F5 to F8 click the navigation buttons, so keys and the mouse take one path through the
    // clicked signals.
    key(Qt::Key_F5, [this] { m_previousYear->click(); });
    key(Qt::Key_F6, [this] { m_nextYear->click(); });
    key(Qt::Key_F7, [this] { m_nextMonth->click(); });
    key(Qt::Key_F8, [this] { m_previousMonth->click(); });
}

void MainWindow::buildTabOrder()
{
    // The sign-in box first, then the days of the month, then the rest from left to right.
    QList<QWidget*> chain{m_memberBox};
    // All day buttons join the chain in index order, blank days included; those are disabled, and
    // Tab passes over them.
    chain.append(QList<QWidget*>(m_dayButtons.begin(), m_dayButtons.end()));
    chain << m_dayNumberBox << m_nextMonth << m_previousMonth << m_previousYear << m_nextYear;
    for (const Tool& tool : Tools)
        chain << m_toolbar[int(tool.command)];
    // Each pair is linked in turn, so the whole list becomes one Tab sequence.
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::buildHints()
{
    m_hints = new StatusHints(centralWidget(), m_statusLine, false);
    m_hints->add(m_calendarArea, QString());
    m_hints->add(m_nextMonth, QStringLiteral(" Click or press [F7] for following month"));
    m_hints->add(m_previousMonth, QStringLiteral(" Click or press [F8] for previous month"));
    m_hints->add(m_previousYear, QStringLiteral(" Click or press [F5] for previous year"));
    m_hints->add(m_nextYear, QStringLiteral(" Click or press [F6] for following year"));
    for (QPushButton* button : m_dayButtons)
        m_hints->add(button, QStringLiteral(" Click on day to access tee-time screen"));
    m_hints->add(m_toolbar[int(MainCommand::Help)],
                 QStringLiteral(" Displays help screen. Also may press [F1]for help"));
    m_hints->add(m_toolbar[int(MainCommand::Access)], QStringLiteral(" Access code entry"));
    m_hints->add(m_toolbar[int(MainCommand::RestrictTimes)],
                 QStringLiteral(" Displays screen for reserving tournaments and restricting tee-times"));
    m_hints->add(m_toolbar[int(MainCommand::TeeTimeDefaults)],
                 QStringLiteral(" Displays screen for entering tee-time default settings "));
    m_hints->add(m_toolbar[int(MainCommand::ProgramDefaults)],
                 QStringLiteral(" Displays screen for entering program default settings"));
    m_hints->add(m_toolbar[int(MainCommand::SaveFiles)],
                 QStringLiteral(" Allows saving or restoring files. If networked, USE ONLY ON SERVER"));
    m_hints->add(m_memberBox, QStringLiteral(" Enter your membership number and click on the date"));
}

void MainWindow::applySettings()
{
    m_clubPanel->setText(settings().ClubName.trimmed());
    m_hints->setEnabled(ScreenServices::helpPrompts(settings()));
    showAccessCommands(AccessLock::isCodeSet(settings().AccessCode));
    updateCommandStates();
    // The entry mode and the lead times decide which days the calendar shows as bookable.
    paintCalendar();
}

void MainWindow::showAccessCommands(bool codeSet)
{
    m_actions[int(MainCommand::Access)]->setVisible(codeSet);
    m_actions[int(MainCommand::Lock)]->setVisible(codeSet);
}

QAction* MainWindow::action(MainCommand command) const
{
    return m_actions[int(command)];
}

void MainWindow::lock()
{
    m_lock.lock();
    updateCommandStates();
}

void MainWindow::unlock()
{
    m_lock.unlock();
    updateCommandStates();
}

void MainWindow::updateCommandStates()
{
    // The four menus are enabled or disabled as a whole through the actions that open them.
    const bool open = !m_lock.isLocked();
    for (QMenu* menu : {m_members, m_setup, m_statistics, m_backup})
        menu->menuAction()->setEnabled(open);
    for (const MainCommandInfo& info : MainCommands::all()) {
        // Items inside a menu follow their menu; the commands right on the menu bar lock themselves.
        // Lock has nothing to do while locked.
        const bool lockable = info.command == MainCommand::RestrictTimes || info.command == MainCommand::Exit ||
                              info.command == MainCommand::Lock;
        // While locked, Restrict Times, Exit and Lock are disabled and Help and Access stay
        // enabled. Items inside the menus stay enabled but cannot be reached behind their disabled
        // menu.
        const bool enabled = open || !lockable;
        // An action is touched only where one exists for the command.
        if (QAction* item = m_actions[int(info.command)])
            item->setEnabled(enabled);
        if (QToolButton* button = m_toolbar[int(info.command)]) {
            // Access and Help keep their toolbar buttons usable while locked, so the code can
            // still be entered; the other four follow the lock.
            const bool alwaysThere = info.command == MainCommand::Access || info.command == MainCommand::Help;
            button->setEnabled(alwaysThere || open);
        }
    }
}

void MainWindow::paintCalendar()
{
    m_calendarArea->clear();
    for (QPushButton* button : m_dayButtons)
        button->setText(QString());
    m_calendar.settle(m_context.clock.today());
    const int year = m_calendar.year();
    const int month = m_calendar.month();
    // A blank line, the title and the weekday header fill text rows 0 to 2. These end at 45 pixels
    // at design size, just above the first row of day buttons at 48.
    m_calendarArea->printLine(QString());
    m_calendarArea->printLine(MonthCalendar::title(year, month));
    m_calendarArea->printLine(MonthCalendar::weekdayHeader());
    const MonthCalendar::Captions captions = MonthCalendar::captions(year, month);
    const QDate today = m_context.clock.today();
    const LeadTimeGate::Window open = LeadTimeGate::window(settings(), today);
    const bool memberEntry = m_signIn.isMemberEntry();
    const QColor face = m_calendarArea->palette().color(QPalette::Button);
    for (int i = 0; i < MonthCalendar::ButtonCount; ++i) {
        // A blank caption gives 0. That leaves the button disabled and gives an invalid date,
        // which matches neither today nor the window.
        const int day = int(Conversions::numericValue(captions[i]));
        const QDate date = day != 0 ? QDate(year, month, day) : QDate();
        m_dayButtons[i]->setText(captions[i]);
        m_dayButtons[i]->setEnabled(day != 0);
        // A day is bookable only in member entry mode and only when it falls inside the lead-time
        // window, both ends included.
        markDay(m_dayButtons[i], face, date.isValid() && date == today,
                memberEntry && date.isValid() && date >= open.first && date <= open.last);
    }
    m_calendarArea->setAccessibleDescription(MonthCalendar::title(year, month).trimmed());
}

void MainWindow::moveCalendar(void (MonthCalendar::*move)())
{
    m_calendar.settle(m_context.clock.today());
    (m_calendar.*move)();
    paintCalendar();
    m_calendarArea->setFocus();
}

void MainWindow::nextMonth()
{
    moveCalendar(&MonthCalendar::nextMonth);
}

void MainWindow::previousMonth()
{
    moveCalendar(&MonthCalendar::previousMonth);
}

void MainWindow::nextYear()
{
    moveCalendar(&MonthCalendar::nextYear);
}

void MainWindow::previousYear()
{
    moveCalendar(&MonthCalendar::previousYear);
}

void MainWindow::dayClicked(int button)
{
    // Nothing happens while the data files are not open; requireOpen reports that through
    // feedback.
    if (!m_context.data.requireOpen(m_context.feedback))
        return;
    // SignIn decides the outcome from the collected number and the clicked caption. The callback
    // lets it ask for an open tee sheet to be closed.
    const SignIn::Result result = m_signIn.dayClicked(
        m_calendar.year(), m_calendar.month(), m_dayButtons[button]->text(), [this] { emit closeTeeSheetRequested(); });
    // Every click starts the collection of the number afresh; the box shows what is collected.
    m_memberBox->clear();
    switch (result.outcome) {
    case SignIn::Outcome::NumberMissing:
    case SignIn::Outcome::MemberNotFound:
        m_memberBox->setFocus();
        break;
    case SignIn::Outcome::NoDay:
    case SignIn::Outcome::NoRecords:
    case SignIn::Outcome::ExceedsLeadTimes:
        break;
    case SignIn::Outcome::Open:
        // A blank followed by the date code makes the mode tag; code 12345, for example, gives "
        // 12345".
        m_modeTag = QLatin1Char(' ') + QString::number(result.dateCode);
        // Back from the tee sheet, the calendar shows the current month.
        m_calendar.reset();
        paintCalendar();
        emit openTeeSheetRequested(result.memberCode, result.dateCode);
        break;
    }
}

bool MainWindow::memberNumberKey(QKeyEvent* key)
{
    if (isFocusKey(key))
        return false;
    if (isEnterKey(key)) {
        // Enter moves focus to the middle of the calendar and clicks nothing, so the member then
        // picks a day.
        m_dayButtons[MiddleDayButton]->setFocus();
        return true;
    }
    // Only characters that SignIn accepts add an asterisk; every other key is swallowed and leaves
    // no trace.
    if (!key->text().isEmpty() && m_signIn.typeDigit(key->text().at(0)))
        m_memberBox->setText(m_memberBox->text() + QLatin1Char('*'));
    return true; // the box shows asterisks only
}

bool MainWindow::dayNumberKey(QKeyEvent* key)
{
    if (isFocusKey(key))
        return false;
    if (isEnterKey(key)) {
        const QString digits = m_dayDigits;
        for (QPushButton* button : m_dayButtons) {
            // The typed digits are compared with the trimmed captions, so "7" finds the button
            // showing 7. Digits that no caption equals click nothing.
            if (button->text().trimmed() == digits) {
                button->click();
                break;
            }
        }
        // The digits are cleared whether or not a day was found, so each Enter starts a new
        // number.
        m_dayDigits.clear();
        return true;
    }
    const QString text = key->text();
    // Only a single digit character is collected; letters, Backspace and other keys are dropped.
    if (text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9')
        m_dayDigits += text;
    return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the two entry boxes are handled here; everything else goes on to the
    // base class.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_memberBox)
            return memberNumberKey(key);
        if (watched == m_dayNumberBox)
            return dayNumberKey(key);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::runCommand(MainCommand command)
{
    // Help, Access, Lock, Exit and About are handled inside the window; every other command goes
    // out through commandRequested.
    switch (command) {
    case MainCommand::Help:
        WindowServices::showHelpTopic(HelpTopic::MainWindow);
        return;
    case MainCommand::Access:
        openAccessCode();
        return;
    case MainCommand::Lock:
        relock();
        return;
    case MainCommand::Exit:
        exitProgram();
        return;
    case MainCommand::AboutLinkstar:
        showAbout();
        return;
    default:
        break;
    }
    const MainCommandInfo& info = MainCommands::info(command);
    // An empty tag leaves m_modeTag as it was. Display Statistics, for example, sets "DI", while
    // Send Email keeps the previous tag.
    if (*info.modeTag)
        m_modeTag = QLatin1String(info.modeTag);
    emit commandRequested(command);
}

void MainWindow::openAccessCode()
{
    // open() shows the window modally without blocking, and WA_DeleteOnClose frees it once it
    // closes.
    auto* window = new AccessCodeDialog(m_context, m_lock, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog's tryCode has already unlocked the shared lock; unlock here also brings the
    // command states in line with it.
    connect(window, &AccessCodeDialog::unlocked, this, &MainWindow::unlock);
    window->open();
}

void MainWindow::relock()
{
    // Only the window's state changes: the settings stay as they are on file.
    if (AccessLock::isCodeSet(settings().AccessCode))
        lock();
}

void MainWindow::exitProgram()
{
    // The question is asked only while the data files are open. With none open, or on the answer
    // No, the program ends at once.
    if (m_context.data.isOpen() &&
        m_context.feedback.question(QStringLiteral("Save files before exiting?"), QStringLiteral("Attention"),
                                    Feedback::Buttons::YesNo, Feedback::Icon::Question) == Feedback::Answer::Yes) {
        // On Yes the program does not end here: the SE tag is set and SaveFilesBeforeExit is
        // emitted for whoever handles commandRequested.
        m_modeTag = QStringLiteral("SE");
        emit commandRequested(MainCommand::SaveFilesBeforeExit);
        return;
    }
    endAll();
}

void MainWindow::showAbout()
{
    // An empty application version is shown as 1.0.
    QString text = QStringLiteral("Norvane Linkstar\nTee-time reservations\nVersion %1")
                       .arg(QCoreApplication::applicationVersion().isEmpty() ? QStringLiteral("1.0")
                                                                             : QCoreApplication::applicationVersion());
    const QString club = settings().ClubName.trimmed();
    if (!club.isEmpty())
        text += QStringLiteral("\n\nLicensed to ") + club;
    m_context.feedback.message(text, QStringLiteral("About Linkstar"), Feedback::Icon::Information);
}

void MainWindow::activated()
{
    m_memberBox->setFocus();
    // The lock's activated unlocks when no code is set and reports whether a code is set, which
    // shows or hides Access and Lock.
    showAccessCommands(m_lock.activated(settings().AccessCode));
    updateCommandStates();
    // The desktop is hidden or brought back on each activation, so a changed HideDesktop setting
    // takes effect the next time the window becomes active.
    if (SettingsRecord::isSet(settings().HideDesktop))
        m_desktop.hide();
    else
        m_desktop.show();
}

void MainWindow::endAll()
{
    // closeAllWindows sends this window a close event, which calls endAll again; the flag turns
    // that second call back at once.
    if (m_ending)
        return;
    m_ending = true;
    // The desktop is brought back before any window closes. The data files are closed only after
    // the windows, and the event loop then exits with 0.
    m_desktop.show();
    HTMLHelp::instance().closeAll();
    QApplication::closeAllWindows();
    m_context.data.closeAll();
    QCoreApplication::exit(0);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The m_ending check stops windows that close during endAll from running activated again and
    // hiding the desktop.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_ending)
        activated();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Back from a tee sheet the calendar is drawn anew, on the current month.
    paintCalendar();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A kiosk is left through the program's own Exit only.
    if (!m_ending && m_desktop.isHidden()) {
        event->ignore();
        return;
    }
    // Once m_ending is set, or while the desktop is visible, a close ends the whole program
    // through endAll.
    endAll();
    event->accept();
}
