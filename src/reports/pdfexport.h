#pragma once

#include "reports/paperreport.h"

class QWidget;

// "Save as PDF…": a report's pages written to a PDF file, on the default printer's paper, so that
// the file holds the pages the printer would get.
namespace PdfExport {
// Writes the report into the file; false (and the user told) when the file cannot be written.
bool save(const PaperReport& report, const QString& path);
// The file chooser, offering the report's file name in the user's documents folder; empty when
// the user cancels.
QString askPath(QWidget* parent, const QString& fileName);
} // namespace PdfExport
