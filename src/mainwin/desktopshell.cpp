/*
 * Hides the desktop around the main window or brings it back. On Windows the shell's Progman and
 * Shell_TrayWnd windows are hidden and disabled; elsewhere the main window goes full screen.
 * m_hidden records which of the two was called last, and the main window's close handling reads
 * it.
 */
#include "mainwin/desktopshell.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <utility>
#include <windows.h>

namespace {
void setShellWindows(bool visible)
{
    // The taskbar is looked up by its class alone; the null title matches any title.
    for (const auto& [windowClass, title] : {std::pair{L"Progman", L"Program Manager"}, {L"Shell_TrayWnd", nullptr}}) {
        if (HWND shell = FindWindowW(windowClass, title)) {
            ShowWindow(shell, visible ? SW_SHOW : SW_HIDE);
            EnableWindow(shell, visible ? TRUE : FALSE);
        }
    }
}
} // namespace
#endif

DesktopShell::DesktopShell(QWidget* mainWindow)
    : m_window(mainWindow)
{
}

void DesktopShell::hide()
{
#ifdef Q_OS_WIN
    setShellWindows(false);
#else
    // Show leaves full screen only after hide has been called, so a window made full screen in
    // some other way stays full screen.
    if (m_window && !m_window->isFullScreen())
        m_window->showFullScreen();
#endif
    m_hidden = true;
}

void DesktopShell::show()
{
#ifdef Q_OS_WIN
    setShellWindows(true);
#else
    if (m_hidden && m_window && m_window->isFullScreen())
        m_window->showNormal();
#endif
    m_hidden = false;
}
