#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

// Counts the seconds a window goes without keyboard or mouse input and says when it has been idle
// too long. In the last seconds it announces the time left, so that a person still there can touch
// it. A kiosk closes an unattended screen with it.
class IdleTimer : public QObject
{
    Q_OBJECT
public:
    static constexpr int CountdownSeconds = 10;

    // Watches window and everything in it; seconds 0 or less never expires.
    IdleTimer(QWidget* window, int seconds);

    int secondsLeft() const { return m_secondsLeft; }
    bool isActive() const { return m_tick.isActive(); }

signals:
    // Each second of the last CountdownSeconds; 0 just before expired().
    void countdown(int secondsLeft);
    // Input came again during the countdown.
    void countdownStopped();
    void expired();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();
    void restart();

    QWidget* m_window;
    int m_seconds;
    int m_secondsLeft;
    QTimer m_tick;
};
