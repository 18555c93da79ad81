/*
 * Attaches to one window as its child and event filter: resizes go to the shared ResizeLayout, a
 * context-menu request opens the window's help topic, and destruction with the window makes the
 * layout forget it.
 */
#include "ui/screenservices.h"

#include "store/settingsrecord.h"
#include "ui/resizelayout.h"
#include "ui/statushints.h"
#include "ui/windowservices.h"

#include <QEvent>
#include <QWidget>

ScreenServices::ScreenServices(QWidget* window, std::optional<HelpTopic> help)
    : QObject(window)
    , m_window(window)
    , m_help(help)
{
    window->installEventFilter(this);
}

ScreenServices::~ScreenServices()
{
    // Being the window's child, this runs as the window is destroyed, so its layout entry goes
    // with it.
    ResizeLayout::instance().forget(m_window);
}

void ScreenServices::install(QWidget* window, std::optional<HelpTopic> help)
{
    new ScreenServices(window, help);
}

StatusHints* ScreenServices::install(QWidget* window, std::optional<HelpTopic> help, QLabel* statusLine,
                                     const SettingsRecord& settings)
{
    install(window, help);
    return new StatusHints(window, statusLine, helpPrompts(settings));
}

bool ScreenServices::helpPrompts(const SettingsRecord& settings)
{
    return SettingsRecord::isSet(settings.HelpPrompts);
}

bool ScreenServices::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::Resize) {
        ResizeLayout::instance().resizeLayout(m_window);
    } else if (event->type() == QEvent::ContextMenu && m_help) {
        WindowServices::showHelpTopic(*m_help);
        // Accepting and returning true end the context-menu event here, so no menu appears as
        // well.
        event->accept();
        return true;
    }
    return false;
}
