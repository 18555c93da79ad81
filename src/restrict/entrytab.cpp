/*
 * Builds the layout that the Tournaments and Seasonal tabs share, and wires its leave steps.
 * Leaving the date box first calls clearForLookup, then hands the text to entries().lookUp, writes
 * the converted date back and redraws the list from the rows the lookup left. Choosing a list row
 * copies that row into the five boxes through entries().click. Each box's textChanged goes to
 * RestrictTab::changed. Positions and sizes are fixed pixel values.
 */
#include "restrict/entrytab.h"

#include "restrict/entryconversion.h"
#include "restrict/restrictgrid.h"
#include "store/conversions.h"
#include "store/feedback.h"
#include "ui/busypointer.h"
#include "ui/fieldvalidator.h"
#include "ui/keyfilter.h"
#include "ui/leavestep.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int Left = 10;
constexpr int ListTop = 76;
// Column widths 850, 850, 4000 and 600 twips; the carts column takes the rest of the list, so that
// its heading "Crts" stays in view. Rows of 250 twips.
constexpr int ColumnWidths[5] = {71, 71, 333, 50, 125};
constexpr int RowHeight = 21;
// Two more than the sum of the column widths, 650.
constexpr int ListWidth = 652;
// The list starts at 76 and is 5 × 21 + 2 = 107 high, so it ends at 183; the caption sits at 191
// and the boxes at 211.
constexpr int CaptionTop = ListTop + 5 * RowHeight + 10;
constexpr int BoxesTop = CaptionTop + 20;
} // namespace

EntryTab::EntryTab(const ScreenContext& context, const QString& prefix, const QString& title,
                   Conversions::KeyFilterMode playersKeyFilter, bool rightClickHelp, QWidget* parent)
    : RestrictTab(rightClickHelp, parent)
    , m_context(context)
{
    build(prefix, title, playersKeyFilter);
    connect(m_view, &RestrictGrid::cellChosen, this, &EntryTab::rowChosen);
    for (QLineEdit* box : {m_date, m_start, m_end, m_name, m_players, m_carts})
        connect(box, &QLineEdit::textChanged, this, &RestrictTab::changed);
}

QLineEdit* EntryTab::addBox(const QString& name, const QString& caption, QRect place,
                            Conversions::KeyFilterMode keyFilter)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setAccessibleName(caption);
    box->setGeometry(place);
    KeyFilter::install(box, keyFilter);
    return box;
}

QPushButton* EntryTab::addButton(const QString& caption, const QString& name, int left)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAccessibleName(QString(caption).remove(u'&'));
    button->setGeometry(left, BelowBoxes + 40, 100, 28);
    button->setAutoDefault(false); // Enter moves on in the boxes; it never presses a button
    return button;
}

void EntryTab::build(const QString& prefix, const QString& title, Conversions::KeyFilterMode playersKeyFilter)
{
    auto* heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    heading->setFrameStyle(QFrame::Panel | QFrame::Raised);
    heading->setAlignment(Qt::AlignCenter);
    heading->setGeometry(Left, 8, ListWidth, 26);

    auto* dateLabel = new QLabel(QStringLiteral("Date"), this);
    dateLabel->setTextFormat(Qt::PlainText);
    dateLabel->setGeometry(Left, 46, 40, 20);
    m_date = addBox(prefix + QStringLiteral("Date"), QStringLiteral("Date"), QRect(Left + 40, 44, 90, 22),
                    Conversions::KeyFilterMode::Capitals);
    dateLabel->setBuddy(m_date);

    // One heading row sits above the four entry rows, so list row i (1..4) is grid row i, as
    // showList and rowChosen use it.
    m_view = new RestrictGrid(1 + DatedEntries::Rows, 5, this);
    m_view->setObjectName(prefix + QStringLiteral("List"));
    m_view->setAccessibleName(title);
    grdsize2();

    auto* caption = new QLabel(
        QStringLiteral("Start Time    End Time     Tournament                                           Players/Carts"),
        this);
    caption->setTextFormat(Qt::PlainText);
    caption->setGeometry(Left, CaptionTop, ListWidth, 18);
    m_start = addBox(prefix + QStringLiteral("Start"), QStringLiteral("Start Time"), QRect(Left, BoxesTop, 64, 22),
                     Conversions::KeyFilterMode::Digits);
    m_end = addBox(prefix + QStringLiteral("End"), QStringLiteral("End Time"), QRect(Left + 72, BoxesTop, 64, 22),
                   Conversions::KeyFilterMode::Digits);
    m_name = addBox(prefix + QStringLiteral("Name"), QStringLiteral("Tournament"), QRect(Left + 144, BoxesTop, 300, 22),
                    Conversions::KeyFilterMode::Capitals);
    m_players = addBox(prefix + QStringLiteral("Players"), QStringLiteral("Players"),
                       QRect(Left + 452, BoxesTop, 50, 22), playersKeyFilter);
    m_carts = addBox(prefix + QStringLiteral("Carts"), QStringLiteral("Carts"), QRect(Left + 510, BoxesTop, 50, 22),
                     Conversions::KeyFilterMode::Digits);
    for (QLineEdit* number : {m_players, m_carts})
        number->setValidator(new FieldValidator(m_context.feedback, &Conversions::fitsWholeNumber, number));
    LeaveStep::install(m_date, [this] { return dateLeft(); });
    LeaveStep::install(m_start, [this] { return startLeft(); });
    // The end box never refuses; a time above 0 is shown again as HH:MM.
    LeaveStep::install(m_end, [this] {
        m_end->setText(EntryConversion::timeEntry(m_end->text()));
        return true;
    });
}

void EntryTab::grdsize2()
{
    static const char* const headings[5] = {"Start", "End", "Tournament", "Plyrs", "Crts"};
    for (int column = 0; column < 5; ++column) {
        m_view->setHeading(0, column, QLatin1String(headings[column]));
        m_view->setColumnWidth(column, ColumnWidths[column]);
    }
    for (int row = 0; row <= DatedEntries::Rows; ++row)
        m_view->setRowHeight(row, RowHeight);
    m_view->setGeometry(Left, ListTop, ListWidth, 5 * RowHeight + 2);
}

DatedEntries::Row EntryTab::boxes() const
{
    return {m_start->text(), m_end->text(), m_name->text(), m_players->text(), m_carts->text()};
}

void EntryTab::clearBoxes()
{
    // Clears only the five entry boxes; the date box and the list keep what they hold.
    for (QLineEdit* box : entryBoxes())
        box->clear();
}

void EntryTab::showList()
{
    // Grid rows 1 to 4 take rows 1 to 4 of the list, cell for cell; row 0 keeps the headings.
    for (int i = 1; i <= DatedEntries::Rows; ++i) {
        const DatedEntries::Row& row = entries().row(i);
        const QString cells[5] = {row.start, row.end, row.name, row.players, row.carts};
        for (int column = 0; column < 5; ++column)
            m_view->setCell(i, column, cells[column]);
    }
}

bool EntryTab::dateLeft()
{
    // A subclass may empty more than the boxes before the lookup replaces the list.
    clearForLookup();
    const bool typed = !m_date->text().trimmed().isEmpty();
    {
        // The busy pointer shows only for a typed date, because an empty box is not looked up and
        // the list is only emptied. Its scope ends before the focus moves.
        const BusyPointer busy(typed);
        const QString shown = entries().lookUp(m_date->text());
        // The box is written back only when the date entry conversion changed the text, for
        // example when a short entry was filled out or a refused date became eight spaces.
        if (shown != m_date->text())
            m_date->setText(shown);
        showList();
    }
    // A typed date moves the focus on to the start box even when it was refused; the step returns
    // true in both cases.
    if (typed)
        m_start->setFocus();
    return true;
}

bool EntryTab::startLeft()
{
    // A start time needs a date: without one the focus goes back to the date box and the step
    // returns false.
    if (m_date->text().trimmed().isEmpty()) {
        m_context.feedback.attention(QStringLiteral("Enter Date"));
        m_date->setFocus();
        return false;
    }
    m_start->setText(EntryConversion::timeEntry(m_start->text()));
    return true;
}

void EntryTab::rowChosen(int row)
{
    // click sets the editing mark when the row has a start; each setText below also reaches
    // RestrictTab::changed.
    const DatedEntries::Row cells = entries().click(row);
    m_start->setText(cells.start);
    m_end->setText(cells.end);
    m_name->setText(cells.name);
    m_players->setText(cells.players);
    m_carts->setText(cells.carts);
}
