#pragma once

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

// Proportional resizing: when a window is resized, every control keeps its place and size in
// proportion to the window's client area as first recorded. Factors are always taken against the
// first recorded size, so errors do not accumulate. The controls are those placed by hand on the client
// area (a main window's central widget, otherwise the window) and on its panels.
class ResizeLayout
{
public:
    static ResizeLayout& instance();

    // Called from a window's resize event.
    void resizeLayout(QWidget* window);
    // Forgets a window (it closed).
    void forget(QWidget* window);

    // A control whose left edge was negative when recorded (parked out of sight) is stored with this added.
    static constexpr int ParkedOffset = 75000;

private:
    struct Control
    {
        QPointer<QWidget> widget;
        QRect recorded; // left carries ParkedOffset for parked controls
    };
    struct Window
    {
        QPointer<QWidget> window;
        QSize recordedClient;
        QRect geometry;
        QList<Control> controls;
    };
    void record(QWidget* window);

    QHash<QWidget*, Window> m_windows;
    bool m_resizing = false;
};
