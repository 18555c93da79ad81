/*
 * Builds report runs for the main window and sends them to a printer or to the report list window.
 * Each run goes through runReport, which sets up the target, the busy pointer and a ReportOutput,
 * then calls the report with that output.
 */
#include "reports/reportcommands.h"

#include "reports/qtlineprinter.h"
#include "reports/reportlistwindow.h"
#include "reports/reportoutput.h"
#include "reports/selectionwindow.h"
#include "reports/teetimestatistics.h"
#include "store/clock.h"
#include "ui/busypointer.h"
#include "ui/screencontext.h"

#include <memory>

SelectionWindow* ReportCommands::openSelection(ScreenContext& context, const QString& mode, QWidget* parent)
{
    auto* screen = new SelectionWindow(context, mode, parent);
    screen->show();
    return screen;
}

PaperReport ReportCommands::statisticsReport(ScreenContext& context)
{
    DataSet& data = context.data;
    Feedback& feedback = context.feedback;
    // The run keeps references to the context's data and feedback, so both must outlive the
    // report, including the copy the list window holds for its preview and PDF.
    return {[&data, &feedback](ReportOutput& output) { TeeTimeStatistics(data, feedback).StatisticsSummary(output); },
            PaperReport::fileNameOf(QStringLiteral("tee-time-summary"), context.clock.today()), &feedback};
}

void ReportCommands::showStatistics(ScreenContext& context, ReportTarget target, LinePrinter* printer)
{
    runReport(target, printer, statisticsReport(context));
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
    // The pointer is declared before the output, so the output's destructor can still reset the
    // pointer through it.
    BusyPointer pointer;
    ReportOutput output(target, feedback, printer, display);
    output.setPointer(pointer.follower());
    report(output);
}

void ReportCommands::runReport(ReportTarget target, LinePrinter* printer, const PaperReport& report)
{
    runReport(target, *report.feedback, printer, report.run);
    if (target == ReportTarget::Display) {
        // current() is null when the user closed the window during the run, and then nothing is
        // offered.
        if (ReportListWindow* window = ReportListWindow::current())
            window->offerPaper(report);
    }
}
