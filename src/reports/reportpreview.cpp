/*
 * Previews a report: whenever the dialog asks for pages, paintPages runs the report's stored run
 * function as a Print run on a line printer that wraps the dialog's own printer, so that zooming,
 * paging and printing all redraw the same report.
 */
#include "reports/reportpreview.h"

#include "reports/qtlineprinter.h"
#include "reports/reportcommands.h"

#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

ReportPreview::ReportPreview(PaperReport report, QWidget* parent)
    : QPrintPreviewDialog(parent)
    , m_report(std::move(report))
{
    setObjectName(QStringLiteral("ReportPreview"));
    // The preview's printer takes the default printer's paper before any page is painted.
    QtLinePrinter::usePaperOf(*printer(), QPrinterInfo::defaultPrinter());
    printer()->setDocName(QFileInfo(m_report.fileName).completeBaseName());
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paintPages);
}

QPrintPreviewWidget* ReportPreview::pages() const
{
    return findChild<QPrintPreviewWidget*>();
}

int ReportPreview::pageCount() const
{
    return pages()->pageCount();
}

void ReportPreview::paintPages(QPrinter* printer)
{
    QtLinePrinter pages(printer);
    ReportCommands::runReport(ReportTarget::Print, *m_report.feedback, &pages, m_report.run);
}
