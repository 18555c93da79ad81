#pragma once

#include "ui/screencontext.h"

#include <QString>

class QWidget;

// The main window's purge commands, told apart by its mode mark: "M" ("&Member Records") opens the
// Purge Records screen, "R" ("&RestrictedTimes") and "T" ("&Tee Times") purge old dated restrictions
// or old tee times after their question. The main window clears its mark when this returns.
namespace PurgeCommand {
void run(const ScreenContext& context, const QString& mode, QWidget* parent = nullptr);
} // namespace PurgeCommand
