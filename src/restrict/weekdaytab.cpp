/*
 * Builds the weekday tab by hand: an 8-by-13 RestrictGrid with day names down the left and
 * Start/End pairs under six class captions, two time boxes, and Save and Exit. Choosing a grid
 * cell sends both boxes into that cell's class pair through WeekdayRestrictions, then clears the
 * boxes and redraws the whole grid from the model. Save writes the model to the settings and
 * reports a file error; Exit only asks the dialog to leave.
 */
#include "restrict/weekdaytab.h"

#include "restrict/entryconversion.h"
#include "restrict/restrictgrid.h"
#include "store/feedback.h"
#include "store/fileerror.h"
#include "ui/keyfilter.h"
#include "ui/leavestep.h"
#include "ui/statushints.h"
#include "ui/windowservices.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int GridLeft = 10;
constexpr int GridTop = 64;
constexpr int CellWidth = 50;
constexpr int CellHeight = 22;

// Grid row r shows DayNames[r - 1], so index 0 is row 1, Sunday.
const char* const DayNames[WeekdayRestrictions::Days] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Caption c spans grid columns 2c + 1 and 2c + 2, matching WeekdayRestrictions::Columns.
const char* const ClassCaptions[6] = {"Men", "Ladies", "Juniors", "Seniors", "A", "B"};
} // namespace

WeekdayTab::WeekdayTab(const ScreenContext& context, StatusHints& hints, QWidget* parent)
    : RestrictTab(true, parent)
    , m_feedback(context.feedback)
    , m_restrictions(context.data)
{
    // build must run first: addHints, showGrid and the connections below use the widgets it
    // creates.
    build();
    addHints(hints);
    showGrid();
    connect(m_grid, &RestrictGrid::cellChosen, this, &WeekdayTab::placePair);
    connect(m_grid, &RestrictGrid::rightClicked, this,
            [] { WindowServices::showHelpTopic(HelpTopic::RestrictedTimes); });
    // Every edit of either box emits changed, which both RestrictTab and the dialog record.
    for (QLineEdit* box : {m_start, m_end})
        connect(box, &QLineEdit::textChanged, this, &RestrictTab::changed);
    LeaveStep::connectCommand(m_save, &QPushButton::clicked, this, &WeekdayTab::save);
    LeaveStep::connectCommand(m_exit, &QPushButton::clicked, this, &RestrictTab::exitRequested);
}

void WeekdayTab::build()
{
    auto* title = new QLabel(QStringLiteral("Standard Restrictions - Weekdays"), this);
    title->setTextFormat(Qt::PlainText);
    title->setFrameStyle(QFrame::Panel | QFrame::Raised);
    title->setAlignment(Qt::AlignCenter);
    // 13 columns of 50 plus 2 for the frame: 652 wide, the same width as the grid.
    title->setGeometry(GridLeft, 8, 13 * CellWidth + 2, 26);

    // The caption line names the class over each pair of columns.
    for (int c = 0; c < 6; ++c) {
        auto* caption = new QLabel(QLatin1String(ClassCaptions[c]), this);
        caption->setTextFormat(Qt::PlainText);
        caption->setAlignment(Qt::AlignCenter);
        // Offset one column past the day column: for c = 1 (Ladies), x = 10 + 1 + 50 * 3 = 161,
        // over grid columns 3 and 4.
        caption->setGeometry(GridLeft + 1 + CellWidth * (2 * c + 1), GridTop - 20, 2 * CellWidth, 18);
    }

    m_grid = new RestrictGrid(1 + WeekdayRestrictions::Days, 1 + WeekdayRestrictions::Columns, this);
    m_grid->setObjectName(QStringLiteral("weekdayGrid"));
    m_grid->setAccessibleName(QStringLiteral("Weekday restrictions"));
    m_grid->setHeading(0, 0, QStringLiteral("Day"));
    for (int k = 1; k <= WeekdayRestrictions::Columns; ++k)
        m_grid->setHeading(0, k, k % 2 == 1 ? QStringLiteral("Start") : QStringLiteral("End"));
    for (int row = 1; row <= WeekdayRestrictions::Days; ++row)
        m_grid->setHeading(row, 0, QLatin1String(DayNames[row - 1]));
    for (int column = 0; column < m_grid->columnCount(); ++column)
        m_grid->setColumnWidth(column, CellWidth);
    for (int row = 0; row < m_grid->rowCount(); ++row)
        m_grid->setRowHeight(row, CellHeight);
    // 8 rows of 22 and 13 columns of 50, plus 2 for the frame, so every cell shows without scroll
    // bars.
    m_grid->setGeometry(GridLeft, GridTop, 13 * CellWidth + 2, 8 * CellHeight + 2);

    // 64 + 176 + 20 = 260: the boxes sit 20 pixels below the grid.
    const int boxesTop = GridTop + 8 * CellHeight + 20;
    auto* label = new QLabel(QStringLiteral("Start/End Time "), this);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(GridLeft, boxesTop + 2, 110, 20);
    m_start = new QLineEdit(this);
    m_start->setObjectName(QStringLiteral("weekdayStart"));
    m_start->setAccessibleName(QStringLiteral("Start Time"));
    m_start->setGeometry(GridLeft + 110, boxesTop, 60, 22);
    m_end = new QLineEdit(this);
    m_end->setObjectName(QStringLiteral("weekdayEnd"));
    m_end->setAccessibleName(QStringLiteral("End Time"));
    m_end->setGeometry(GridLeft + 180, boxesTop, 60, 22);
    label->setBuddy(m_start);
    for (QLineEdit* box : {m_start, m_end}) {
        // Only digits can be typed. On leaving, the text becomes EntryConversion::timeEntry of it,
        // and leaving is always allowed because the step returns true.
        KeyFilter::install(box, Conversions::KeyFilterMode::Digits);
        LeaveStep::install(box, [box] {
            box->setText(EntryConversion::timeEntry(box->text()));
            return true;
        });
    }

    m_save = new QPushButton(QStringLiteral("Sa&ve"), this);
    m_save->setObjectName(QStringLiteral("weekdaySave"));
    m_save->setAccessibleName(QStringLiteral("Save"));
    m_save->setGeometry(440, boxesTop + 40, 100, 28);
    m_exit = new QPushButton(QStringLiteral("E&xit"), this);
    m_exit->setObjectName(QStringLiteral("weekdayExit"));
    m_exit->setAccessibleName(QStringLiteral("Exit"));
    m_exit->setGeometry(550, boxesTop + 40, 100, 28);
    for (QPushButton* button : {m_save, m_exit})
        button->setAutoDefault(false);
}

void WeekdayTab::addHints(StatusHints& hints)
{
    hints.add(this, QString());
    hints.add(m_grid,
              QStringLiteral(" Start and end times for restricted periods. 24 hour clock eg. enter 1530 for 3:30pm"));
    for (QLineEdit* box : {m_start, m_end})
        hints.add(box, QStringLiteral(" To add or edit, enter time and click on selected row/column start-end box"));
    hints.add(m_save, QStringLiteral(" Saves restricted times "));
    hints.add(m_exit, QString());
}

void WeekdayTab::showGrid()
{
    for (int row = 1; row <= WeekdayRestrictions::Days; ++row) {
        for (int column = 1; column <= WeekdayRestrictions::Columns; ++column)
            m_grid->setCell(row, column, m_restrictions.cell(row, column));
    }
}

void WeekdayTab::placePair(int row, int column)
{
    // Column 0 holds the day names, never a pair.
    if (column < 1)
        return;
    // Both boxes empty clear the pair: never without asking, as a stray click would lose it unseen.
    if (m_start->text().trimmed().isEmpty() && m_end->text().trimmed().isEmpty() &&
        (!m_restrictions.hasPair(row, column) ||
         m_feedback.cautiousQuestion(QStringLiteral("Clear Restricted Time?"), QStringLiteral("Attention"),
                                     Feedback::Buttons::YesNo, Feedback::Icon::Question) != Feedback::Answer::Yes))
        return;
    // One box may be empty: e.g. a start alone on Wednesday, column 4, writes the start into (4,3)
    // and empties (4,4).
    m_restrictions.place(row, column, m_start->text(), m_end->text());
    m_start->clear();
    m_end->clear();
    // The whole grid is redrawn from the model, not just the pair.
    showGrid();
}

void WeekdayTab::save()
{
    // On failure the model has put the settings back and stays unsaved, so Exit still offers to
    // save.
    if (const int error = m_restrictions.save())
        m_feedback.attention(FileError::notSaved(QStringLiteral("Restricted Times"), error));
}
