/*
 * Counts down once a second and resets the count on input to the watched window; signals report
 * the final countdown, its interruption by input, and expiry, after which ticking stops.
 */
#include "ui/idletimer.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

IdleTimer::IdleTimer(QWidget* window, int seconds)
    : QObject(window)
    , m_window(window)
    , m_seconds(seconds)
    , m_secondsLeft(seconds)
{
    setObjectName(QStringLiteral("idleTimer"));
    if (seconds <= 0)
        return;
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, &IdleTimer::tick);
    // Input reaches the control under the pointer or with the focus first, so the whole application
    // is watched and input inside the window counts.
    qApp->installEventFilter(this);
    m_tick.start();
}

bool IdleTimer::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin: {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only widgets within the same window count, so input in a separate top-level dialog does
        // not restart it.
        if (widget && (widget == m_window || m_window->isAncestorOf(widget)))
            restart();
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void IdleTimer::restart()
{
    // countdownStopped fires only once the countdown has begun: with 60 seconds, input at 8 left
    // stops it and the count returns to 60.
    if (m_secondsLeft <= CountdownSeconds)
        emit countdownStopped();
    m_secondsLeft = m_seconds;
}

void IdleTimer::tick()
{
    --m_secondsLeft;
    // With CountdownSeconds 10 this emits 10, 9, … down to 0.
    if (m_secondsLeft <= CountdownSeconds)
        emit countdown(std::max(m_secondsLeft, 0));
    if (m_secondsLeft <= 0) {
        m_tick.stop();
        emit expired();
    }
}
