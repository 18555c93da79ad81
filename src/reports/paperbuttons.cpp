/*
 * Builds the two report buttons in a row with no margins and wires each click to its handler. Both
 * handlers ask the stored function for the report at click time and do nothing when it returns a
 * null report.
 */
#include "reports/paperbuttons.h"

#include "reports/pdfexport.h"
#include "reports/reportpreview.h"

#include <QHBoxLayout>
#include <QPushButton>

PaperButtons::PaperButtons(std::function<PaperReport()> report, QWidget* parent)
    : QWidget(parent)
    , m_report(std::move(report))
    , m_preview(new QPushButton(QStringLiteral("Preview…"), this))
    , m_pdf(new QPushButton(QStringLiteral("Save as PDF…"), this))
{
    m_preview->setObjectName(QStringLiteral("cmdPreview"));
    m_preview->setAccessibleName(QStringLiteral("Print preview"));
    m_pdf->setObjectName(QStringLiteral("cmdPdf"));
    m_pdf->setAccessibleName(QStringLiteral("Save as PDF"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);
    layout->addWidget(m_pdf);
    connect(m_preview, &QPushButton::clicked, this, &PaperButtons::preview);
    connect(m_pdf, &QPushButton::clicked, this, &PaperButtons::saveAsPdf);
}

void PaperButtons::preview()
{
    const PaperReport report = m_report();
    if (report.isNull())
        return;
    // The preview is modal, with the enclosing top-level window as its parent, and exec returns
    // when the preview is closed.
    ReportPreview preview(report, window());
    preview.exec();
}

void PaperButtons::saveAsPdf()
{
    const PaperReport report = m_report();
    if (report.isNull())
        return;
    const QString path = PdfExport::askPath(window(), report.fileName);
    // An empty path means the chooser was cancelled, so nothing is written.
    if (!path.isEmpty())
        PdfExport::save(report, path);
}
