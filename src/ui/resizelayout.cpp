#include "ui/resizelayout.h"

#include <QListWidget>
#include <QWidget>

ResizeLayout& ResizeLayout::instance()
{
    static ResizeLayout layout;
    return layout;
}

void ResizeLayout::record(QWidget* window)
{
    Window entry;
    entry.recordedClient = window->size();
    entry.geometry = window->geometry();
    // The controls placed on the window itself and on its panels; widgets inside a Qt layout are
    // placed by that layout and are left to it.
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (child->isWindow() || (child->parentWidget() && child->parentWidget()->layout()))
            continue;
        if (auto* list = qobject_cast<QListWidget*>(child))
            list->setUniformItemSizes(false); // a list may take any height
        QRect place = child->geometry();
        if (place.left() < 0)
            place.moveLeft(place.left() + ParkedOffset);
        entry.controls.append({child, place});
    }
    m_windows.insert(window, entry);
}

void ResizeLayout::resizeLayout(QWidget* window)
{
    if (m_resizing || !window || window->isMinimized())
        return;
    if (!m_windows.contains(window)) {
        record(window);
        return;
    }
    m_resizing = true;
    Window& entry = m_windows[window];
    const int across = entry.recordedClient.width() > 0 ? window->width() * 100 / entry.recordedClient.width() : 100;
    const int down = entry.recordedClient.height() > 0 ? window->height() * 100 / entry.recordedClient.height() : 100;
    for (const Control& control : std::as_const(entry.controls)) {
        if (!control.widget)
            continue;
        int left = across * control.recorded.left() / 100;
        if (control.widget->x() < 0)
            left = across * control.recorded.left() / 100 - ParkedOffset;
        control.widget->setGeometry(left, down * control.recorded.top() / 100, across * control.recorded.width() / 100,
                                    down * control.recorded.height() / 100);
    }
    entry.geometry = window->geometry();
    m_resizing = false;
}

void ResizeLayout::forget(QWidget* window)
{
    m_windows.remove(window);
}
