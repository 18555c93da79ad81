/*
 * Paints the calendar's text lines on a sunken frame and turns a right click into a help request.
 * printLine only stores a line and asks for a repaint. paintEvent draws every stored line one
 * character per cell, with both the cells and the font scaled by the ratio of the frame's current
 * size to its design size.
 */
#include "mainwin/calendararea.h"

#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QPainter>

namespace {
// The area's size and a character cell at the window's design size.
constexpr QSize DesignSize(317, 249);
// At 8 × 15, text rows fall on multiples of 15 pixels and columns on multiples of 8.
constexpr QSize Cell(8, 15);
} // namespace

CalendarArea::CalendarArea(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont font(QStringLiteral("Fixedsys"));
    // Fixedsys is used only when that exact font exists; otherwise the system's fixed-pitch font
    // is taken.
    if (!font.exactMatch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(9);
    font.setBold(true);
    setFont(font);
}

void CalendarArea::clear()
{
    m_lines.clear();
    update();
}

void CalendarArea::printLine(const QString& line)
{
    m_lines.append(line);
    update();
}

void CalendarArea::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const qreal across = qreal(width()) / DesignSize.width();
    const qreal down = qreal(height()) / DesignSize.height();
    QFont scaled = font();
    // The smaller of the two ratios scales the font, so text never outgrows a cell. At 634 × 249
    // the ratios are 2 and 1, and the 9-point font stays at 9 points.
    scaled.setPointSizeF(font().pointSizeF() * qMin(across, down));
    painter.setFont(scaled);
    painter.setPen(QColor(64, 64, 64));
    // Character by character, so any font keeps the pitch of the buttons below.
    for (int row = 0; row < m_lines.size(); ++row) {
        const QString& line = m_lines.at(row);
        for (int column = 0; column < line.size(); ++column) {
            // Each cell scales on its own axis. At twice the design size, column 3 of row 2 sits
            // at 48, 60 with a 16 × 30 cell.
            const QRectF cell(column * Cell.width() * across, row * Cell.height() * down, Cell.width() * across,
                              Cell.height() * down);
            painter.drawText(cell, Qt::AlignCenter, line.at(column));
        }
    }
}

void CalendarArea::contextMenuEvent(QContextMenuEvent* event)
{
    // Any right click asks for help; no menu is shown.
    emit helpRequested();
    event->accept();
}
