#pragma once

#include <QLabel>
#include <QWidget>

// The one note window of the program: borderless, light yellow, shown next to the mouse pointer
// without taking the focus.
class PointerNote : public QWidget
{
    Q_OBJECT
public:
    static PointerNote& instance();
    // Shows the text 20 px below and 2 px right of the pointer; an empty text hides the note.
    void showNote(const QString& text);
    QString text() const { return m_label->text(); }

private:
    PointerNote();
    QLabel* m_label;
};
