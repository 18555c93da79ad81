#pragma once

#include <QFrame>
#include <QStringList>

// The framed drawing surface of the calendar. Lines are printed on it in a fixed pitch, one
// character cell per 8 × 15 pixels at the design size, so that the weekday header stands over the
// day buttons; the cells grow and shrink with the area.
class CalendarArea : public QFrame
{
    Q_OBJECT
public:
    explicit CalendarArea(QWidget* parent = nullptr);

    void clear();
    void printLine(const QString& line);
    QStringList lines() const { return m_lines; }

signals:
    void helpRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QStringList m_lines;
};
