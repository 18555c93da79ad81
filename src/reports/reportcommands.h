#pragma once

#include "reports/paperreport.h"
#include "reports/reporttarget.h"

#include <QString>

#include <functional>

class Feedback;
class LinePrinter;
class QWidget;
class ReportOutput;
class SelectionWindow;
struct ScreenContext;

// What the main window starts the reports with.
namespace ReportCommands {
// Opens the Selection screen for the membership listing ("C") or the labels ("L") and shows it.
SelectionWindow* openSelection(ScreenContext& context, const QString& mode, QWidget* parent = nullptr);
// The tee-time summary: Display for "DI", Print for "PR". A null printer is the default printer.
void showStatistics(ScreenContext& context, ReportTarget target, LinePrinter* printer = nullptr);
// "&Clear Statistics", with its question.
void clearStatistics(ScreenContext& context);

// Runs one report towards its target: the given printer, or the default one when null, or the
// report list window (the open one, so that the report appends to it).
void runReport(ReportTarget target, Feedback& feedback, LinePrinter* printer,
               const std::function<void(ReportOutput&)>& report);
// The same for a report that can go on paper: the report list window offers its preview and its
// PDF file as well.
void runReport(ReportTarget target, LinePrinter* printer, const PaperReport& report);
// The tee-time summary as it goes on paper.
PaperReport statisticsReport(ScreenContext& context);
} // namespace ReportCommands
