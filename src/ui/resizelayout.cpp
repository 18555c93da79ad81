#include "ui/resizelayout.h"

#include <QListWidget>
#include <QMainWindow>
#include <QWidget>

namespace {
// The area the controls are placed on: a main window's central widget (its menu bar, tool bars and
// status bar are placed by the main window itself), otherwise the window.
QWidget* clientArea(QWidget* window)
{
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget())
        return main->centralWidget();
    return window;
}
} // namespace

ResizeLayout& ResizeLayout::instance()
{
    static ResizeLayout layout;
    return layout;
}

void ResizeLayout::record(QWidget* window)
{
    Window entry;
    entry.window = window;
    QWidget* client = clientArea(window);
    entry.recordedClient = client->size();
    entry.geometry = window->geometry();
    // The controls placed on the client area itself and on its panels; widgets inside a Qt layout
    // are placed by that layout and are left to it.
    const QList<QWidget*> children = client->findChildren<QWidget*>();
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
    const auto found = m_windows.find(window);
    // A window seen for the first time, or a new one where a closed window was, is recorded as it is.
    if (found == m_windows.end() || !found->window) {
        record(window);
        return;
    }
    m_resizing = true;
    Window& entry = *found;
    const QSize client = clientArea(window)->size();
    const int across = entry.recordedClient.width() > 0 ? client.width() * 100 / entry.recordedClient.width() : 100;
    const int down = entry.recordedClient.height() > 0 ? client.height() * 100 / entry.recordedClient.height() : 100;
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
