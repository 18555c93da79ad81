#pragma once

#include "reports/paperreport.h"

#include <QPrintPreviewDialog>

class QPrintPreviewWidget;

// The print preview of a report: its pages on the default printer's paper, with zoom and page
// navigation; printing from here prints the same pages.
class ReportPreview : public QPrintPreviewDialog
{
    Q_OBJECT
public:
    explicit ReportPreview(PaperReport report, QWidget* parent = nullptr);

    int pageCount() const;
    QPrintPreviewWidget* pages() const;

private:
    void paintPages(QPrinter* printer);

    PaperReport m_report;
};
