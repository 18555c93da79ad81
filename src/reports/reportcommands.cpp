#include "reports/reportcommands.h"

#include "reports/qtlineprinter.h"
#include "reports/reportlistwindow.h"
#include "reports/reportoutput.h"
#include "reports/selectionwindow.h"
#include "reports/teetimestatistics.h"
#include "ui/busypointer.h"
#include "ui/screencontext.h"

#include <memory>

SelectionWindow* ReportCommands::openSelection(ScreenContext& context, const QString& mode, QWidget* parent)
{
    auto* screen = new SelectionWindow(context, mode, parent);
    screen->show();
    return screen;
}

void ReportCommands::showStatistics(ScreenContext& context, ReportTarget target, LinePrinter* printer)
{
    runReport(target, context.feedback, printer, [&context](ReportOutput& output) {
        TeeTimeStatistics(context.data, context.feedback).StatisticsSummary(output);
    });
}

void ReportCommands::clearStatistics(ScreenContext& context)
{
    TeeTimeStatistics(context.data, context.feedback).ClearStatistics();
}

void ReportCommands::runReport(ReportTarget target, Feedback& feedback, LinePrinter* printer,
                               const std::function<void(ReportOutput&)>& report)
{
    std::unique_ptr<QtLinePrinter> defaultPrinter;
    ReportDisplay* display = nullptr;
    if (target == ReportTarget::Print && !printer) {
        defaultPrinter = std::make_unique<QtLinePrinter>();
        printer = defaultPrinter.get();
    }
    if (target == ReportTarget::Display)
        display = ReportListWindow::open();
    BusyPointer pointer;
    ReportOutput output(target, feedback, printer, display);
    output.setPointer(pointer.follower());
    report(output);
}
