/*
 * The tee sheet's window: it builds the Qt controls, places them at fixed pixel positions and
 * routes every user action through command(), which copies the boxes into the sheet's
 * SheetEntries, runs one TeeSheet command, then mirrors entries, member list, rows, current row
 * and focus back. The m_busy flag ties these together: while a command or the opening runs,
 * signals raised by the window's own updates start no further commands. An event filter turns key
 * presses into button presses or grid commands and turns focus leaving a box into a member lookup
 * or the cart limit. The window closes through "E[x]it", "[D]ate", a member's finished save or
 * cancel, or a kiosk's idle timeout; m_leavePending defers the last two until the running command
 * has ended.
 */
#include "booking/teesheetwindow.h"

#include "booking/daysheet.h"
#include "reports/paperbuttons.h"
#include "store/dataset.h"
#include "store/feedback.h"
#include "store/workstationsettings.h"
#include "ui/idletimer.h"
#include "ui/keyfilter.h"
#include "ui/screenservices.h"
#include "ui/statushints.h"
#include "ui/windowservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <utility>

#include <optional>

namespace {
// The grid always has at least these rows, filled or not, as the sheet has always shown.
constexpr int GridRows = 30;
// Grid column widths in twips (15 twips a pixel), as the sheet has always shown them.
constexpr std::array<int, 5> ColumnTwips = {600, 200, 400, 350, 6800};
constexpr int TwipsPerPixel = 15;

// The time box's hint depends only on whether it holds a time; it is set at setup and again on
// every change of the box's text.
const QString TeeTimeHintEmpty = QStringLiteral(" Click on list for tee-time!");
const QString TeeTimeHintFilled = QStringLiteral(" Press [DEL] to remove time!");

// The key filter is installed only when a mode is given; the time and free-carts boxes pass none,
// as they are read-only.
QLineEdit* entryBox(QWidget* parent, const QString& name, const QString& accessibleName,
                    std::optional<Conversions::KeyFilterMode> filterMode)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    if (filterMode)
        KeyFilter::install(box, *filterMode);
    return box;
}

// The accessible name is the caption itself, brackets included, so "[S]ave" is read out as
// written.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(caption);
    return b;
}

// The buddy ties the caption to its box; plain text keeps any markup-like characters from being
// interpreted.
QLabel* caption(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(buddy);
    return label;
}

QLabel* plainLabel(QWidget* parent, const QString& name, const QString& accessibleName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAccessibleName(accessibleName);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// QLineEdit::setText moves the cursor to the end and drops the box's undo history, so the text is
// written only when it differs; otherwise mirroring after a command run from a keystroke would
// disturb the box being typed in.
void setTextKeepingCursor(QLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);
}
} // namespace

// Controls are created, placed and wired before the sheet opens; the caption and date label are
// set after open, as they come from the sheet's date.
TeeSheetWindow::TeeSheetWindow(const ScreenContext& context, const QString& memberCodeText, qint32 dateCode,
                               QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
    , m_sheet(context.data, context.clock, context.feedback)
{
    setObjectName(QStringLiteral("rsv"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tee Time Reservations"));
    createControls();
    placeControls();
    connectControls();

    // Busy while opening, so the current-cell changes made by layoutGrid and showSheet run no
    // commands.
    m_busy = true;
    m_sheet.open(memberCodeText, dateCode);
    setWindowTitle(m_sheet.caption());
    m_dateLabel->setText(m_sheet.dateText());
    showEntryMode();
    setUpHints(m_context.data.settings());
    layoutGrid();
    showSheet();
    m_busy = false;
    WindowServices::centreWindow(this);
    setUpKiosk();
}

// Kiosk timeout in seconds from the workstation settings; zero or less leaves the member sheet
// with no idle timer.
void TeeSheetWindow::setUpKiosk()
{
    // At the counter the sheet stays open; at a member's kiosk an unattended sheet goes back.
    if (m_sheet.operatorEntry())
        return;
    const int seconds = WorkstationSettings(m_context.data.programFolder()).kioskTimeout();
    if (seconds <= 0)
        return;
    auto* idle = new IdleTimer(this, seconds);
    connect(idle, &IdleTimer::countdown, this, [this](int secondsLeft) {
        // The countdown label shows the seconds left and is cleared when the idle timer stops
        // counting.
        m_countdown->setText(QStringLiteral("Back to the calendar in %1 s").arg(secondsLeft));
    });
    connect(idle, &IdleTimer::countdownStopped, m_countdown, &QLabel::clear);
    connect(idle, &IdleTimer::expired, this, &TeeSheetWindow::leaveKiosk);
}

void TeeSheetWindow::leaveKiosk()
{
    // A question or message left open by the member is answered "no" first, so that the next
    // person cannot answer it; the sheet then closes once the command that asked has ended.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // The command that opened the modal resumes after it closes, and the pending flag makes
        // command() schedule the return at its end.
        m_leavePending = true;
        modal->close();
        return;
    }
    // No modal, but a command is running: command() picks up the pending flag when it finishes.
    if (m_busy) {
        m_leavePending = true;
        return;
    }
    backToCalendar();
}

// m_text1 slots 0, 1, 2 and 6 are the time, players, carts and free-carts boxes of the data frame,
// slots 3 to 5 the partners' last names; m_text2 holds the six guest boxes.
void TeeSheetWindow::createControls()
{
    m_memberLabel = new QLabel(this);
    m_memberLabel->setTextFormat(Qt::PlainText);
    m_memberLabel->setObjectName(QStringLiteral("Label2"));
    m_memberLabel->setAlignment(Qt::AlignCenter);
    m_memberLabel->setFrameShape(QFrame::Box);

    m_text3 =
        entryBox(this, QStringLiteral("Text3"), QStringLiteral("Member/Guest"), Conversions::KeyFilterMode::Capitals);
    m_memberCaption = caption(this, QStringLiteral("Member/Guest"), m_text3);
    m_memberCaption->setObjectName(QStringLiteral("Label1"));
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_combo->setAccessibleName(QStringLiteral("Member/Guest"));

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setAccessibleName(QStringLiteral("Tee times"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->setTabKeyNavigation(false);

    m_frames[0] = new QGroupBox(QStringLiteral("Enter Data"), this);
    m_frames[1] = new QGroupBox(QStringLiteral("Enter Last Names"), this);
    m_frames[2] = new QGroupBox(QStringLiteral("Guest Names - Card Nos."), this);
    for (int i = 0; i < 3; ++i) {
        m_frames[i]->setObjectName(QStringLiteral("Frame3D%1").arg(i + 1));
        m_frames[i]->setAccessibleName(m_frames[i]->title());
    }

    QGroupBox* data = m_frames[0];
    m_text1[0] = entryBox(data, QStringLiteral("Text1_0"), QStringLiteral("Tee Time"), std::nullopt);
    // The time box is read-only: a time gets into it only from a picked row.
    m_text1[0]->setReadOnly(true);
    m_text1[1] =
        entryBox(data, QStringLiteral("Text1_1"), QStringLiteral("# Players "), Conversions::KeyFilterMode::Digits);
    m_text1[2] = entryBox(data, QStringLiteral("Text1_2"), QStringLiteral("Carts"), Conversions::KeyFilterMode::Digits);
    m_text1[6] = entryBox(data, QStringLiteral("Text1_6"), QStringLiteral("Carts Avail."), std::nullopt);
    m_text1[6]->setReadOnly(true);
    m_entryCaptions = {
        caption(data, QStringLiteral("Tee Time"), m_text1[0]), caption(data, QStringLiteral("# Players "), m_text1[1]),
        caption(data, QStringLiteral("Carts"), m_text1[2]), caption(data, QStringLiteral("Carts Avail."), m_text1[6])};
    // The time and the group size stand out in dark red.
    QFont large = m_text1[0]->font();
    large.setPointSizeF(9.75);
    for (QLineEdit* box : {m_text1[0], m_text1[1]}) {
        box->setFont(large);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, QColor(128, 0, 0));
        box->setPalette(palette);
    }
    m_eighteenHoles = new QCheckBox(QStringLiteral("18 Hole"), data);
    m_eighteenHoles->setObjectName(QStringLiteral("Check1"));
    m_addCart = button(data, QStringLiteral("Command1"), QStringLiteral("Add Cart"));

    // The partner boxes are named after players 2 to 4: slot 3 is "Last name of player 2".
    for (int i = 3; i <= 5; ++i)
        m_text1[i] =
            entryBox(m_frames[1], QStringLiteral("Text1_%1").arg(i),
                     QStringLiteral("Last name of player %1").arg(i - 1), Conversions::KeyFilterMode::Capitals);
    // The order interleaves a card number after each pair of names, which is the order of m_text2
    // and of the tab chain.
    const std::array<QString, 6> guestBoxes = {QStringLiteral("Guest name 1"), QStringLiteral("Guest name 2"),
                                               QStringLiteral("Card No. 1"),   QStringLiteral("Guest name 3"),
                                               QStringLiteral("Guest name 4"), QStringLiteral("Card No. 2")};
    for (int i = 0; i < 6; ++i)
        m_text2[i] = entryBox(m_frames[2], QStringLiteral("Text2_%1").arg(i), guestBoxes[i],
                              Conversions::KeyFilterMode::Capitals);

    m_save = button(this, QStringLiteral("cmd1"), QStringLiteral("[S]ave"));
    m_cancel = button(this, QStringLiteral("Cmd2"), QStringLiteral("[C]ancel"));
    m_date = button(this, QStringLiteral("cmd3"), QStringLiteral("[D]ate"));
    m_exit = button(this, QStringLiteral("Cmd4"), QStringLiteral("E[x]it"));
    m_print = button(this, QStringLiteral("cmd5"), QStringLiteral("[P]rint"));
    // The report is built when a paper button is pressed, from the sheet state at that moment.
    m_paper = new PaperButtons(
        [this] { return DaySheet::paperReport(m_context.data, m_context.clock, m_context.feedback, m_sheet.state()); },
        this);

    // The date inside the window, for a full-screen kiosk hides the title bar.
    m_dateLabel = plainLabel(this, QStringLiteral("sheetDate"), QStringLiteral("Date"));
    m_dateLabel->setWordWrap(true);
    m_confirmation = plainLabel(this, QStringLiteral("bookedNote"), QStringLiteral("Booking confirmed"));
    m_confirmation->setWordWrap(true);
    m_countdown = plainLabel(this, QStringLiteral("kioskCountdown"), QStringLiteral("Time left"));
    m_countdown->setWordWrap(true);
    // A child of the grid, so the empty-day text sits over the grid's rows.
    m_emptyDay = plainLabel(m_grid, QStringLiteral("noTeeTimes"), QStringLiteral("No tee times"));
    m_emptyDay->setAlignment(Qt::AlignCenter);
    m_emptyDay->setWordWrap(true);
    m_emptyDay->hide();

    m_status = new QLabel(this);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setObjectName(QStringLiteral("Panel3D3_4"));
    m_status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_status->setAccessibleName(QStringLiteral("Hint"));
}

// Controls that exclude each other share a place: the member label overlaps the member caption,
// box and list, and the partners' and guests' frames have the same geometry; showEntryMode and
// showSheet decide which is visible.
void TeeSheetWindow::placeControls()
{
    resize(860, 558);
    m_memberLabel->setGeometry(8, 8, 590, 26);
    m_memberCaption->setGeometry(8, 11, 96, 20);
    m_text3->setGeometry(106, 8, 90, 26);
    m_combo->setGeometry(204, 8, 394, 26);
    m_grid->setGeometry(8, 42, 590, 436);

    m_frames[0]->setGeometry(608, 4, 244, 196);
    const std::array<QWidget*, 4> boxes = {m_text1[0], m_text1[1], m_text1[2], m_text1[6]};
    for (int i = 0; i < 4; ++i) {
        // Rows of the data frame are 30 pixels apart: the carts caption (i = 2) lands at y 86 and
        // its box at y 84; only the time box is 80 wide.
        m_entryCaptions[i]->setGeometry(10, 26 + 30 * i, 90, 22);
        boxes[i]->setGeometry(104, 24 + 30 * i, i == 0 ? 80 : 50, 26);
    }
    m_eighteenHoles->setGeometry(10, 152, 100, 26);
    m_addCart->setGeometry(122, 150, 110, 30);

    m_frames[1]->setGeometry(608, 206, 244, 150);
    for (int i = 3; i <= 5; ++i)
        m_text1[i]->setGeometry(12, 28 + 36 * (i - 3), 220, 26);
    m_frames[2]->setGeometry(608, 206, 244, 150);
    // Guest names 1-4 down the left, each pair's card number beside it.
    const std::array<int, 4> names = {0, 1, 3, 4};
    for (int k = 0; k < 4; ++k)
        m_text2[names[k]]->setGeometry(8, 26 + 30 * k, 132, 26);
    // Each card number sits between its two names: card 1 at y 41, between guest names 1 (y 26)
    // and 2 (y 56).
    m_text2[2]->setGeometry(146, 41, 90, 26);
    m_text2[5]->setGeometry(146, 101, 90, 26);

    m_save->setGeometry(608, 366, 118, 32);
    m_cancel->setGeometry(734, 366, 118, 32);
    m_date->setGeometry(608, 404, 118, 32);
    m_exit->setGeometry(734, 404, 118, 32);
    m_print->setGeometry(608, 442, 118, 32);
    m_paper->setGeometry(608, 480, 244, 32);
    m_countdown->setGeometry(734, 442, 118, 32);
    m_dateLabel->setGeometry(8, 484, 240, 40);
    m_confirmation->setGeometry(256, 484, 342, 40);
    m_emptyDay->setGeometry(20, 60, 550, 80);
    m_status->setGeometry(0, 530, 860, 28);

    // The tab chain runs top to bottom: member box, list, grid, data frame, names, buttons, then
    // the paper buttons.
    QWidget::setTabOrder(m_text3, m_combo);
    QWidget::setTabOrder(m_combo, m_grid);
    QWidget::setTabOrder(m_grid, m_text1[0]);
    QWidget::setTabOrder(m_text1[0], m_text1[1]);
    QWidget::setTabOrder(m_text1[1], m_text1[2]);
    QWidget::setTabOrder(m_text1[2], m_text1[6]);
    QWidget::setTabOrder(m_text1[6], m_eighteenHoles);
    QWidget::setTabOrder(m_eighteenHoles, m_addCart);
    QWidget::setTabOrder(m_addCart, m_text1[3]);
    QWidget::setTabOrder(m_text1[3], m_text1[4]);
    QWidget::setTabOrder(m_text1[4], m_text1[5]);
    QWidget::setTabOrder(m_text1[5], m_text2[0]);
    QWidget::setTabOrder(m_text2[0], m_text2[1]);
    QWidget::setTabOrder(m_text2[1], m_text2[2]);
    QWidget::setTabOrder(m_text2[2], m_text2[3]);
    QWidget::setTabOrder(m_text2[3], m_text2[4]);
    QWidget::setTabOrder(m_text2[4], m_text2[5]);
    QWidget::setTabOrder(m_text2[5], m_save);
    QWidget::setTabOrder(m_save, m_cancel);
    QWidget::setTabOrder(m_cancel, m_date);
    QWidget::setTabOrder(m_date, m_exit);
    QWidget::setTabOrder(m_exit, m_print);
    QWidget::setTabOrder(m_print, m_paper->previewButton());
    QWidget::setTabOrder(m_paper->previewButton(), m_paper->pdfButton());
}

void TeeSheetWindow::connectControls()
{
    // Grid rows count from 0, the sheet's from 1.
    connect(m_grid, &QTableWidget::cellClicked, this,
            [this](int row, int) { command([this, row] { m_sheet.pickRow(row + 1, TeeSheet::PickBy::Click); }); });
    // A move to column 0 of the same row is ignored, as is row -1 when the current cell is
    // cleared; any other cell change selects the row in the sheet, which puts the current cell
    // back on column 0.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int column, int previousRow, int) {
        if (!m_busy && row >= 0 && (row != previousRow || column != 0))
            command([this, row] { m_sheet.moveToRow(row + 1); });
    });
    // A right-click on the grid opens the sheet's help topic instead of a menu.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [] { WindowServices::showHelpTopic(HelpTopic::TeeSheet); });
    connect(m_combo, &QComboBox::activated, this,
            [this](int item) { command([this, item] { m_sheet.chooseMember(item); }); });

    // textEdited fires only for user typing, never for setText, so mirroring the entries back runs
    // no check.
    for (QLineEdit* box : {m_text1[1], m_text1[2]})
        connect(box, &QLineEdit::textEdited, this, [this] { command([this] { m_sheet.checkTimePicked(); }); });
    // Typing in any entry box is remembered for the question on closing.
    for (QLineEdit* box : {m_text1[1], m_text1[2], m_text1[3], m_text1[4], m_text1[5], m_text2[0], m_text2[1],
                           m_text2[2], m_text2[3], m_text2[4], m_text2[5], m_text3})
        connect(box, &QLineEdit::textEdited, this, [this] { m_sheet.state().entryChanged = true; });
    // textChanged also fires for setText, so the hint follows a time picked from a row; m_hints is
    // null until setUpHints has run.
    connect(m_text1[0], &QLineEdit::textChanged, this, [this](const QString& time) {
        if (m_hints)
            m_hints->add(m_text1[0], time.isEmpty() ? TeeTimeHintEmpty : TeeTimeHintFilled);
    });

    connect(m_save, &QPushButton::clicked, this, [this] { command([this] { m_sheet.save(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { command([this] { m_sheet.cancel(); }); });
    connect(m_addCart, &QPushButton::clicked, this, [this] { command([this] { m_sheet.addCart(); }); });
    // "[D]ate" closes without the "Save Entries?" question; "E[x]it" goes through closeEvent and
    // the sheet's close.
    connect(m_date, &QPushButton::clicked, this, &TeeSheetWindow::backToCalendar);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_print, &QPushButton::clicked, this,
            [this] { DaySheet::printDay(m_context.data, m_context.clock, m_context.feedback, m_sheet.state()); });

    // The window sees keys before its controls, except while a name box has the focus.
    const QList<QWidget*> controls = findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (control->focusPolicy() != Qt::NoFocus && !isNameBox(control))
            control->installEventFilter(this);
    }
    installEventFilter(this);
    for (QLineEdit* box : {m_text1[0], m_text1[1], m_text1[2], m_text1[3], m_text1[4], m_text1[5], m_text3})
        box->installEventFilter(this);
}

void TeeSheetWindow::setUpHints(const SettingsRecord& settings)
{
    // The grid opens the sheet's own topic; the rest of the window the calendar's.
    m_hints = ScreenServices::install(this, HelpTopic::Calendar, m_status, settings);
    m_hints->setObjectName(QStringLiteral("Timer1"));
    const QString gridHint = QStringLiteral(" To Add or Edit a tee-time click on the row showing the desired time");
    m_hints->add(m_grid, gridHint);
    // The mouse moves over the grid's viewport, not the grid, so both carry the same hint.
    m_hints->add(m_grid->viewport(), gridHint);
    m_hints->add(m_text1[0], m_text1[0]->text().isEmpty() ? TeeTimeHintEmpty : TeeTimeHintFilled);
    for (QLineEdit* box : {m_text1[1], m_text1[2]})
        m_hints->add(box, QStringLiteral(" Enter number in group and (optionally,) carts"));
    for (int i = 3; i <= 5; ++i)
        m_hints->add(m_text1[i], QStringLiteral(" Enter last names of players"));
    for (QLineEdit* box : m_text2)
        m_hints->add(box, QStringLiteral(" Enter guest's name, credit card or phone number"));
    m_hints->add(m_save, QStringLiteral(" Click or press [F1]. Adds or replaces information in the listing "));
    m_hints->add(m_cancel, QStringLiteral(" Click or press [F2]. Deletes a tee-time. Can only delete your own times"));
    m_hints->add(m_date, QStringLiteral(" Click or press [F3]. Displays calendar for new selection"));
    m_hints->add(m_text3, QStringLiteral("Select member or guest if adding a new tee-time"));
    m_hints->add(m_print, QStringLiteral(" Click or press [F5]. Prints current-date start times."));
    m_hints->add(m_addCart, QStringLiteral(" Increments the cart balance by one"));
    // The frames and "E[x]it" blank the status line.
    for (QWidget* quiet : {static_cast<QWidget*>(m_frames[0]), static_cast<QWidget*>(m_frames[1]),
                           static_cast<QWidget*>(m_frames[2]), static_cast<QWidget*>(m_exit)})
        m_hints->add(quiet, QString());
}

// Operator entry shows the member box and list; member entry shows the signed-in member's name in
// their place and loses printing.
void TeeSheetWindow::showEntryMode()
{
    const bool atCounter = m_sheet.operatorEntry();
    // The day's sheet is printed for the staff at the counter only.
    m_print->setEnabled(atCounter);
    m_paper->setEnabled(atCounter);
    m_memberLabel->setVisible(!atCounter);
    if (!atCounter)
        m_memberLabel->setText(m_sheet.memberLabel());
    m_memberCaption->setVisible(atCounter);
    m_combo->setVisible(atCounter);
    m_text3->setVisible(atCounter);
    // The carts captions, boxes and Add Cart show or hide together; whether Add Cart may be
    // pressed is the sheet's separate answer.
    const bool carts = m_sheet.cartsShown();
    for (QWidget* control :
         {static_cast<QWidget*>(m_entryCaptions[2]), static_cast<QWidget*>(m_entryCaptions[3]),
          static_cast<QWidget*>(m_text1[2]), static_cast<QWidget*>(m_text1[6]), static_cast<QWidget*>(m_addCart)})
        control->setVisible(carts);
    m_addCart->setEnabled(m_sheet.addCartEnabled());
}

void TeeSheetWindow::layoutGrid()
{
    m_grid->setColumnCount(int(ColumnTwips.size()));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Time"), QStringLiteral("X"), QStringLiteral("No."),
                                       QStringLiteral("Crt."), QStringLiteral("Name")});
    // The widths of old, or wider where this font needs the room for a header or a time.
    const QFontMetrics metrics = m_grid->fontMetrics();
    const std::array<QString, 5> widest = {QStringLiteral("00:00"), QStringLiteral("X"), QStringLiteral("No."),
                                           QStringLiteral("Crt."), QString()};
    for (int c = 0; c < int(ColumnTwips.size()); ++c)
        m_grid->setColumnWidth(c, std::max(ColumnTwips[c] / TwipsPerPixel, metrics.horizontalAdvance(widest[c]) + 12));
    // The names take what is left, so the grid never scrolls sideways.
    m_grid->horizontalHeader()->setMinimumSectionSize(4);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // 200 twips a row, or the height of a line of text when the font needs more.
    m_grid->verticalHeader()->setDefaultSectionSize(std::max(200 / TwipsPerPixel, fontMetrics().height() + 2));
    m_grid->setRowCount(GridRows);
}

// The single path for sheet commands; a call made while another runs is dropped. Boxes are read
// before the action so the sheet sees the typing, and shown after so the boxes reflect what it
// changed.
void TeeSheetWindow::command(const std::function<void()>& action)
{
    if (m_busy)
        return;
    m_busy = true;
    readControls();
    action();
    showSheet();
    m_busy = false;
    // takeMemberDone resets the flag, so the confirmation is shown once per save or cancel.
    if (m_sheet.takeMemberDone()) {
        // A member's save or cancel ends the member's turn: the kiosk goes back to the calendar.
        if (!m_sheet.confirmation().isEmpty())
            m_context.feedback.message(m_sheet.confirmation(), QStringLiteral("Tee Time Reservations"),
                                       Feedback::Icon::Information);
        m_leavePending = true;
    }
    // The close waits for the event loop, as the window deletes itself on close and the signal
    // handler that called command is still running.
    if (m_leavePending)
        QTimer::singleShot(0, this, &TeeSheetWindow::backToCalendar);
}

// One table pairs each box with its SheetEntries field, used by readControls and showSheet alike
// so both directions cover the same boxes; the 18-hole tick is handled beside it.
std::vector<std::pair<QLineEdit*, QString*>> TeeSheetWindow::mirroredBoxes(SheetEntries& e) const
{
    return {{m_text1[0], &e.time},          {m_text1[1], &e.players},       {m_text1[2], &e.carts},
            {m_text1[3], &e.partners[0]},   {m_text1[4], &e.partners[1]},   {m_text1[5], &e.partners[2]},
            {m_text1[6], &e.freeCarts},     {m_text2[0], &e.guestNames[0]}, {m_text2[1], &e.guestNames[1]},
            {m_text2[2], &e.guestCards[0]}, {m_text2[3], &e.guestNames[2]}, {m_text2[4], &e.guestNames[3]},
            {m_text2[5], &e.guestCards[1]}, {m_text3, &e.memberText}};
}

void TeeSheetWindow::readControls()
{
    SheetEntries& entries = m_sheet.entries();
    for (const auto& [box, text] : mirroredBoxes(entries))
        *text = box->text();
    entries.eighteenHoles = m_eighteenHoles->isChecked();
}

void TeeSheetWindow::showSheet()
{
    SheetEntries& entries = m_sheet.entries();
    for (const auto& [box, text] : mirroredBoxes(entries))
        setTextKeepingCursor(box, *text);
    m_eighteenHoles->setChecked(entries.eighteenHoles);

    // The member list is rebuilt only when its items differ, so an unchanged list keeps its state;
    // a chosen item of -1 leaves nothing selected.
    QList<MemberItem> shownItems;
    for (int i = 0; i < m_combo->count(); ++i)
        shownItems.append({m_combo->itemText(i), m_combo->itemData(i).toInt()});
    if (shownItems != m_sheet.memberItems()) {
        m_combo->clear();
        for (const MemberItem& item : m_sheet.memberItems())
            m_combo->addItem(item.text, item.code);
    }
    m_combo->setCurrentIndex(m_sheet.chosenItem());

    m_emptyDay->setText(m_sheet.emptyDayText());
    m_emptyDay->setVisible(!m_sheet.emptyDayText().isEmpty());
    m_confirmation->setText(m_sheet.confirmation());

    m_frames[2]->setVisible(m_sheet.guestFrameShown());
    m_frames[1]->setVisible(!m_sheet.guestFrameShown());
    // Rows are rewritten only when the sheet's rows version has moved since the last showRows.
    if (m_shownRows != m_sheet.rowsVersion())
        showRows();
    // Current row 0 is the header row, so the grid has no current cell.
    if (m_sheet.currentRow() >= 1)
        m_grid->setCurrentCell(m_sheet.currentRow() - 1, 0);
    else
        m_grid->setCurrentIndex(QModelIndex());
    // Focus is applied last, after the content it lands in has been shown.
    showFocus(m_sheet.takeFocus());
}

void TeeSheetWindow::showRows()
{
    // The grid keeps at least GridRows rows: a day of 24 rows leaves six blank rows, a day of 40
    // shows all 40; rows past the day's come back empty from the sheet.
    m_shownRows = m_sheet.rowsVersion();
    const int rows = std::max(GridRows, m_sheet.rowCount());
    m_grid->setRowCount(rows);
    for (int r = 1; r <= rows; ++r) {
        const DayRow row = m_sheet.row(r);
        const std::array<QString, 5> cells = {row.time, row.mark, row.players, row.carts, row.name};
        for (int c = 0; c < 5; ++c) {
            // Existing items are reused, and only missing ones are created.
            QTableWidgetItem* item = m_grid->item(r - 1, c);
            if (!item) {
                item = new QTableWidgetItem;
                m_grid->setItem(r - 1, c, item);
            }
            item->setText(cells[c]);
        }
    }
}

void TeeSheetWindow::showFocus(TeeSheet::Focus focus)
{
    switch (focus) {
    case TeeSheet::Focus::Unchanged:
        return;
    case TeeSheet::Focus::Grid:
        m_grid->setFocus();
        return;
    case TeeSheet::Focus::Players:
        m_text1[1]->setFocus();
        return;
    case TeeSheet::Focus::Carts:
        m_text1[2]->setFocus();
        return;
    case TeeSheet::Focus::FirstGuestName:
        m_text2[0]->setFocus();
        return;
    case TeeSheet::Focus::MemberList:
        m_combo->setFocus();
        return;
    }
}

// The member box, the three partner boxes and the six guest boxes are name boxes.
bool TeeSheetWindow::isNameBox(const QWidget* widget) const
{
    if (widget == m_text3)
        return true;
    for (int i = 3; i <= 5; ++i) {
        if (widget == m_text1[i])
            return true;
    }
    return std::find(m_text2.begin(), m_text2.end(), widget) != m_text2.end();
}

bool TeeSheetWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A key press is swallowed when keyPressed returns true; focus-out is always passed on after
    // focusLeft has seen it.
    if (event->type() == QEvent::KeyPress)
        return keyPressed(watched, static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusOut)
        focusLeft(watched, static_cast<QFocusEvent*>(event)->reason());
    return QWidget::eventFilter(watched, event);
}

bool TeeSheetWindow::keyPressed(QObject* watched, QKeyEvent* key)
{
    // Key preview is off while a name box has the focus: its keys are its own.
    if (m_busy || isNameBox(QApplication::focusWidget()) ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // Letter shortcuts work only without Ctrl or Alt; pressButton skips hidden or disabled
    // buttons, so P and F5 do nothing at a kiosk.
    switch (key->key()) {
    case Qt::Key_Escape:
    case Qt::Key_X:
        pressButton(m_exit);
        return true;
    case Qt::Key_S:
    case Qt::Key_F1:
        pressButton(m_save);
        return true;
    case Qt::Key_D:
    case Qt::Key_F3:
        pressButton(m_date);
        return true;
    case Qt::Key_P:
    case Qt::Key_F5:
        pressButton(m_print);
        return true;
    case Qt::Key_C:
    case Qt::Key_Delete:
        // Inside a box that takes typing the key is the box's own: it never cancels a booking.
        if (const auto* box = qobject_cast<const QLineEdit*>(QApplication::focusWidget()); box && !box->isReadOnly())
            return false;
        pressButton(m_cancel);
        return true;
    case Qt::Key_F2:
        pressButton(m_cancel);
        return true;
    case Qt::Key_Up:
    // The time and players are cleared before the grid moves; the move then reaches the sheet
    // through currentCellChanged.
    case Qt::Key_Down:
        command([this] { m_sheet.clearTimeAndPlayers(); });
        return watched != m_grid; // on the grid the arrow still moves the current row
    default:
        break;
    }
    // Enter and typed characters act only when the grid has them.
    if (watched != m_grid)
        return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        command([this] { m_sheet.pickRow(m_grid->currentRow() + 1, TeeSheet::PickBy::Enter); });
        return true;
    }
    // A printable key on the grid fills the boxes from the current row; the character itself is
    // consumed, not typed.
    if (!key->text().isEmpty() && key->text()[0].isPrint()) {
        command([this] { m_sheet.fillFromCurrentRow(); });
        return true;
    }
    return false;
}

void TeeSheetWindow::focusLeft(QObject* watched, Qt::FocusReason reason)
{
    // Focus lost to a message box or another window is no move within the sheet.
    if (m_busy || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    // Leaving the member box for "E[x]it" looks nothing up, so the close is not held up by a
    // lookup.
    if (watched == m_text3) {
        if (QApplication::focusWidget() != m_exit)
            command([this] { m_sheet.lookUpMember(); });
        return;
    }
    // Leaving the time box, the counts or a partner box applies the member cart limit.
    for (int i = 0; i <= 5; ++i) {
        if (watched == m_text1[i]) {
            command([this] { m_sheet.applyCartLimit(); });
            return;
        }
    }
}

void TeeSheetWindow::pressButton(QPushButton* target)
{
    // Hidden or disabled buttons ignore their shortcut keys as they would a click.
    if (!target->isVisible() || !target->isEnabled())
        return;
    // As with a click, the focus moves to the button first, so that leaving a box has its effect.
    target->setFocus(Qt::OtherFocusReason);
    target->click();
}

// Going back to the calendar skips the "Save Entries?" question.
void TeeSheetWindow::backToCalendar()
{
    m_closeWithoutQuestion = true;
    close();
}

void TeeSheetWindow::closeEvent(QCloseEvent* event)
{
    // A kiosk's timeout and a member's last command may both close the sheet: once is enough.
    if (std::exchange(m_closed, true)) {
        event->accept();
        return;
    }
    if (!m_closeWithoutQuestion)
        command([this] { m_sheet.close(); });
    // The close is accepted whatever the sheet's close did.
    event->accept();
    emit closed();
}
