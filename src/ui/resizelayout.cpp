#include "ui/resizelayout.h"

#include <QListWidget>
#include <QMainWindow>
#include <QTabWidget>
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

// Controls made of inner widgets of their own (a list's scroll bars, a combo box's line edit) are
// scaled as one piece; panels and tab pages are descended into.
bool isCompositeControl(const QWidget* w)
{
    for (const char* kind : {"QAbstractScrollArea", "QComboBox", "QAbstractSpinBox", "QAbstractButton", "QLineEdit",
                             "QTabBar", "QLabel", "QCalendarWidget", "QDialogButtonBox", "QMenuBar", "QStatusBar",
                             "QToolBar", "QProgressBar", "QAbstractSlider"}) {
        if (w->inherits(kind))
            return true;
    }
    return false;
}

// The controls placed by hand on a container; widgets inside a Qt layout are left to that layout.
void collectControls(QWidget* container, QList<QWidget*>& controls)
{
    if (container->layout())
        return;
    for (QObject* object : container->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow())
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(child)) {
            controls.append(tabs);
            for (int i = 0; i < tabs->count(); ++i)
                collectControls(tabs->widget(i), controls);
            continue;
        }
        controls.append(child);
        if (!isCompositeControl(child))
            collectControls(child, controls);
    }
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
    QList<QWidget*> children;
    collectControls(client, children);
    for (QWidget* child : std::as_const(children)) {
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
