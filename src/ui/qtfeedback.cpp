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
    default:
        return Feedback::Answer::Cancel;
    }
}
// Messages may carry names read from the files: the text is set only once it is known to be plain.
int runBox(QMessageBox::Icon icon, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
           QWidget* parent)
{
    QMessageBox box(icon, title, QString(), buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    return box.exec();
}
} // namespace

void QtFeedback::message(const QString& text, const QString& title, Icon icon)
{
    runBox(boxIcon(icon), title, text, QMessageBox::Ok, m_parent);
}

Feedback::Answer QtFeedback::question(const QString& text, const QString& title, Buttons buttons, Icon icon)
{
    return answerOf(runBox(boxIcon(icon), title, text, boxButtons(buttons), m_parent));
}

void QtFeedback::pointerNote(const QString& text)
{
    PointerNote::instance().showNote(text);
}

void QtFeedback::beep()
{
    QApplication::beep();
}
