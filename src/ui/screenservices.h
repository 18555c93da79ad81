#pragma once

#include "ui/helptopic.h"

#include <QObject>

#include <optional>

class QLabel;
class QWidget;
struct SettingsRecord;
class StatusHints;

// What every screen has alike: its controls keep their proportions when the window is resized, the
// right mouse button anywhere a control does not take it opens the screen's help topic, and its status
// line shows the hints of its controls while the settings ask for help prompts.
class ScreenServices : public QObject
{
public:
    // Resizing and help; a screen without a help topic only resizes.
    static void install(QWidget* window, std::optional<HelpTopic> help);
    // Resizing, help and the hints written into statusLine; the hints belong to the window.
    static StatusHints* install(QWidget* window, std::optional<HelpTopic> help, QLabel* statusLine,
                                const SettingsRecord& settings);
    // Whether the settings ask for help prompts (the hints in the status lines).
    static bool helpPrompts(const SettingsRecord& settings);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScreenServices(QWidget* window, std::optional<HelpTopic> help);
    ~ScreenServices() override;

    QWidget* m_window;
    std::optional<HelpTopic> m_help;
};
