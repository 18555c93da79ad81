/*
 * Implements Feedback with Qt: messages and questions become modal message boxes on the parent
 * window, mapping the program's icon and button sets to Qt's and the pressed button back to an
 * answer; notes go to the shared pointer note and beeps to the system.
 */
#include "ui/qtfeedback.h"

#include "ui/pointernote.h"

#include <QApplication>
#include <QMessageBox>

namespace {
QMessageBox::Icon boxIcon(Feedback::Icon icon)
{
    switch (icon) {
    case Feedback::Icon::Information:
        return QMessageBox::Information;
    case Feedback::Icon::Warning:
        return QMessageBox::Warning;
    case Feedback::Icon::Critical:
        return QMessageBox::Critical;
    case Feedback::Icon::Question:
        return QMessageBox::Question;
    // None, and any value outside the enum, gives a box without an icon.
    case Feedback::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(Feedback::Buttons buttons)
{
    switch (buttons) {
    case Feedback::Buttons::Ok:
        return QMessageBox::Ok;
    case Feedback::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Feedback::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Feedback::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Feedback::Buttons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // A value outside the enum falls back to a single Ok button.
    return QMessageBox::Ok;
}

Feedback::Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return Feedback::Answer::Ok;
    case QMessageBox::Yes:
        return Feedback::Answer::Yes;
    case QMessageBox::No:
        return Feedback::Answer::No;
    case QMessageBox::Retry:
        return Feedback::Answer::Retry;
    // Cancel and any button not listed above answer Cancel.
    default:
        return Feedback::Answer::Cancel;
    }
}

// Messages may carry names read from the files: the text is set only once it is known to be plain
// (the box's constructor would take it for markup).
void setPlainText(QMessageBox& box, const QString& text)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
}
} // namespace

void QtFeedback::message(const QString& text, const QString& title, Icon icon)
{
    // The text is left empty here and set afterwards as plain text.
    QMessageBox box(boxIcon(icon), title, QString(), QMessageBox::Ok, m_parent);
    setPlainText(box, text);
    box.exec();
}

Feedback::Answer QtFeedback::ask(const QString& text, const QString& title, Buttons buttons, Icon icon, Default button)
{
    QMessageBox box(boxIcon(icon), title, QString(), boxButtons(buttons), m_parent);
    setPlainText(box, text);
    if (button == Default::Safe)
        box.setDefaultButton(box.button(QMessageBox::No) ? QMessageBox::No : QMessageBox::Cancel);
    return answerOf(box.exec());
}

void QtFeedback::pointerNote(const QString& text)
{
    PointerNote::instance().showNote(text);
}

void QtFeedback::beep()
{
    QApplication::beep();
}
