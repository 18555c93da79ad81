#include "reports/reportcommands.h"

#include "reports/qtlineprinter.h"
#include "reports/reportlistwindow.h"
#include "reports/reportoutput.h"
#include "reports/selectionscreen.h"
#include "reports/teetimestatistics.h"
#include "store/clock.h"
#include "ui/screencontext.h"

#include <memory>

SelectionScreen* ReportCommands::openSelection(ScreenContext& context, const QString& mode, QWidget* parent)
{
    auto* screen = new SelectionScreen(context, mode, parent);
    screen->show();
    return screen;
}

PaperReport ReportCommands::statisticsReport(ScreenContext& context)
{
    DataSet& data = context.data;
    Feedback& feedback = context.feedback;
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
    ReportOutput output(target, feedback, printer, display);
    report(output);
}

void ReportCommands::runReport(ReportTarget target, LinePrinter* printer, const PaperReport& report)
{
    runReport(target, *report.feedback, printer, report.run);
    if (target == ReportTarget::Display) {
        if (ReportListWindow* window = ReportListWindow::current())
            window->offerPaper(report);
    }
}
