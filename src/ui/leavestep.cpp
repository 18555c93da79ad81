#include "ui/leavestep.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {
// Eats the next mouse press in one window, for as long as the event being handled lasts.
class ClickCanceller : public QObject
{
public:
    explicit ClickCanceller(QWidget* window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
        // Gone once the press that moved the focus has been handled (or eaten).
        QTimer::singleShot(0, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != m_window)
            return false;
        qApp->removeEventFilter(this);
        return true;
    }

private:
    QPointer<QWidget> m_window;
};
} // namespace

LeaveStep::LeaveStep(QLineEdit* box, Step step)
    : QObject(box)
    , m_box(box)
    , m_step(std::move(step))
{
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this] {
        if (!m_running)
            m_complete = false;
    });
}

void LeaveStep::install(QLineEdit* box, Step step)
{
    new LeaveStep(box, std::move(step));
}

bool LeaveStep::run()
{
    m_running = true;
    const bool stands = m_step();
    m_running = false;
    return stands;
}

bool LeaveStep::completeFocused(const QWidget* window)
{
    QWidget* focused = window ? window->focusWidget() : nullptr;
    auto* step = focused ? focused->findChild<LeaveStep*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!step || step->m_complete || step->m_running)
        return true;
    const bool stands = step->run();
    // A step that moved the focus on has left the box for good; one that kept it there has not.
    step->m_complete = stands && step->m_box->hasFocus();
    return stands;
}

void LeaveStep::cancelClick()
{
    new ClickCanceller(m_box->window());
}

bool LeaveStep::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && !m_running) {
        m_complete = false;
    } else if (event->type() == QEvent::FocusOut && !m_running) {
        // A switch to another window, a popup or a menu is no leaving of the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        if (m_complete) {
            m_complete = false;
            return false;
        }
        if (!run() && reason == Qt::MouseFocusReason)
            cancelClick();
    }
    return QObject::eventFilter(watched, event);
}
