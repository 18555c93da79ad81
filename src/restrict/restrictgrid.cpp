/*
 * A QTableWidget made into a fixed grid that cannot be edited. Every cell gets an item at
 * construction. Heading items are enabled but not selectable, and choose turns a click or the
 * space bar on a selectable cell below row 0 into cellChosen. Right clicks are swallowed and
 * reported as rightClicked.
 */
#include "restrict/restrictgrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

RestrictGrid::RestrictGrid(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false); // Tab leaves the grid; the arrow keys move within it
    // Every cell gets an item now, so later setCell calls only change text and choose can tell
    // cells from headings by their flags.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            setCell(row, column, QString());
    }
    connect(this, &QTableWidget::cellClicked, this, &RestrictGrid::choose);
}

void RestrictGrid::setHeading(int row, int column, const QString& text)
{
    auto* heading = new QTableWidgetItem(text);
    // Not selectable, so choose ignores headings, the day column included.
    heading->setFlags(Qt::ItemIsEnabled);
    heading->setBackground(palette().button());
    heading->setForeground(palette().buttonText());
    heading->setTextAlignment(Qt::AlignCenter);
    setItem(row, column, heading);
}

void RestrictGrid::setCell(int row, int column, const QString& text)
{
    // An existing item keeps its flags, so setCell over a heading never makes it choosable.
    if (QTableWidgetItem* cell = item(row, column)) {
        cell->setText(text);
        return;
    }
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(row, column, cell);
}

QString RestrictGrid::cellText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void RestrictGrid::choose(int row, int column)
{
    // Row 0 is always headings; column 0 passes here and is stopped by the flags check.
    if (row >= 1 && column >= 0 && item(row, column) && (item(row, column)->flags() & Qt::ItemIsSelectable))
        emit cellChosen(row, column);
}

void RestrictGrid::mousePressEvent(QMouseEvent* event)
{
    // The right button asks for help; it never chooses a cell.
    if (event->button() == Qt::RightButton) {
        emit rightClicked();
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void RestrictGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // The release is swallowed too, so the table never gets a release without its press.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTableWidget::mouseReleaseEvent(event);
}

void RestrictGrid::keyPressEvent(QKeyEvent* event)
{
    // Space chooses only when there is a current cell; arrows and other keys go to the table.
    if (event->key() == Qt::Key_Space && currentItem()) {
        choose(currentRow(), currentColumn());
        return;
    }
    QTableWidget::keyPressEvent(event);
}
