#pragma once

#include <QPointer>

class QWidget;

// Keeps the desktop out of reach while the main window stands as a members' booking station.
// On Windows the shell's desktop icon window and taskbar are hidden and disabled; elsewhere the main
// window fills the screen as a kiosk, with no way around it but the program's own Exit.
class DesktopShell
{
public:
    explicit DesktopShell(QWidget* mainWindow);

    void hide();
    // Brings the desktop back (the main window leaves full screen). Safe to call at any time.
    void show();
    bool isHidden() const { return m_hidden; }

private:
    QPointer<QWidget> m_window;
    bool m_hidden = false;
};
