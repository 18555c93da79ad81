/*
 * Turns mouse movement over registered controls into a selected hint, which a repeating one-second
 * timer copies into the status line. The object filters events of the window and of each added
 * control. Entering or moving over a control selects that control's hint, and moving over the bare
 * window selects none. While disabled, select ignores every call, so the line keeps what it last
 * showed.
 */
#include "ui/statushints.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

StatusHints::StatusHints(QWidget* window, QLabel* statusLine, bool enabled)
    : QObject(window)
    , m_statusLine(statusLine)
    , m_window(window)
    , m_enabled(enabled)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &StatusHints::tick);
    window->setMouseTracking(true);
    window->installEventFilter(this);
}

void StatusHints::add(QWidget* control, const QString& hint)
{
    m_hints.insert(control, hint);
    control->setMouseTracking(true);
    control->installEventFilter(this);
    // A control keeps any status tip it already has; only one without a tip gets the trimmed hint.
    if (control->statusTip().isEmpty())
        control->setStatusTip(hint.trimmed());
}

void StatusHints::setEnabled(bool enabled)
{
    if (!enabled)
        select(QString()); // while still enabled, so the line is blanked and the timer stopped
    m_enabled = enabled;
}

void StatusHints::select(const QString& hint)
{
    if (!m_enabled)
        return;
    m_selected = hint;
    if (hint.isEmpty()) {
        m_timer.stop();
        if (m_statusLine)
            m_statusLine->clear();
    } else if (!m_timer.isActive()) {
        m_timer.start();
    }
}

void StatusHints::tick()
{
    if (m_statusLine)
        m_statusLine->setText(m_selected);
}

bool StatusHints::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        const auto hint = m_hints.constFind(watched);
        if (hint != m_hints.constEnd())
            select(*hint);
        else if (watched == m_window)
            select(QString());
    }
    return QObject::eventFilter(watched, event);
}
