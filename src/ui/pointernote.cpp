/*
 * Draws a frameless tool-tip window holding one plain-text label, sized to the label and placed
 * just below the pointer each time a text is shown.
 */
#include "ui/pointernote.h"

#include <QCursor>

PointerNote& PointerNote::instance()
{
    static PointerNote* note = new PointerNote; // lives as long as the program
    return *note;
}

PointerNote::PointerNote()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("PointerNote"));
    // Any text appears as written, never as markup.
    m_label->setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette window = palette();
    window.setColor(QPalette::Window, QColor(255, 255, 128));
    setPalette(window);
    setStyleSheet(QStringLiteral("PointerNote { border: 1px solid black; }"));
    m_label->setAutoFillBackground(true);
    QPalette label = m_label->palette();
    label.setColor(QPalette::Window, QColor(255, 255, 224));
    label.setColor(QPalette::WindowText, Qt::black);
    m_label->setPalette(label);
    m_label->move(0, 0);
}

void PointerNote::showNote(const QString& text)
{
    // Hiding first means an empty text ends with the note hidden.
    hide();
    m_label->setText(text);
    if (text.isEmpty())
        return;
    m_label->adjustSize();
    const QPoint pointer = QCursor::pos();
    move(pointer.x() + 2, pointer.y() + 20);
    // The window is 4 px wider and 2 px taller than the label at 0,0, e.g. 84×18 for an 80×16
    // label.
    resize(m_label->width() + 4, m_label->height() + 2);
    raise();
    show();
}
