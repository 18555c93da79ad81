#pragma once

#include <QTableWidget>

// A grid of the Restricted Times screen: a fixed top row (and, for the weekday grid, a fixed left
// column) of headings, cells that are chosen by a click and never edited in place, no scroll bars.
class RestrictGrid : public QTableWidget
{
    Q_OBJECT
public:
    RestrictGrid(int rows, int columns, QWidget* parent);

    // A heading cell of the fixed top row or left column.
    void setHeading(int row, int column, const QString& text);
    void setCell(int row, int column, const QString& text);
    QString cellText(int row, int column) const;

signals:
    // A cell below the headings was clicked, or chosen from the keyboard with the space bar.
    void cellChosen(int row, int column);
    void rightClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(int row, int column);
};
