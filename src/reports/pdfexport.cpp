/*
 * Writes a report to a PDF file by pointing a QtLinePrinter at a PDF-format QPrinter laid out like
 * the default printer's paper, then running the report through the same print path a paper report
 * takes. askPath supplies the file the user picks.
 */
#include "reports/pdfexport.h"

#include "reports/qtlineprinter.h"
#include "reports/reportcommands.h"
#include "store/feedback.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

bool PdfExport::save(const PaperReport& report, const QString& path)
{
    // Asked first, so that a folder without write access is not taken for a printer fault.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // report.feedback must be set, because it is dereferenced both here and for the run below.
        report.feedback->attention(QStringLiteral("The PDF file cannot be written: ") + QDir::toNativeSeparators(path));
        return false;
    }
    file.close();
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    QtLinePrinter::usePaperOf(pdf, QPrinterInfo::defaultPrinter());
    // The PDF's title is the file name without its extension, so report.pdf gets the title report.
    pdf.setDocName(QFileInfo(path).completeBaseName());
    QtLinePrinter pages(&pdf);
    // Returns true once the run is done; printer trouble during the run goes to the user through
    // the report's feedback and is not returned.
    ReportCommands::runReport(ReportTarget::Print, *report.feedback, &pages, report.run);
    return true;
}

QString PdfExport::askPath(QWidget* parent, const QString& fileName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(parent, QStringLiteral("Save as PDF"), QDir(folder).filePath(fileName),
                       QStringLiteral("PDF files (*.pdf)"));
    dialog.setObjectName(QStringLiteral("PdfFileChooser"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}
