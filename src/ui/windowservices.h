#pragma once

#include "ui/helptopic.h"

class QWidget;

// Small services every screen uses while opening.
namespace WindowServices {
// Centres the window on its screen: left = (screen width − width) / 2, top likewise.
void centreWindow(QWidget* window);
// Opens the topic in the program's help window; failures are ignored.
void showHelpTopic(HelpTopic topic);
} // namespace WindowServices
