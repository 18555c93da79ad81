#pragma once

#include "reports/paperreport.h"

#include <QWidget>

#include <functional>

class QPushButton;

// "Preview…" and "Save as PDF…" side by side, for the report a window has to offer. The report is
// asked for when a button is clicked, so that it is the window's report as it is then.
class PaperButtons : public QWidget
{
    Q_OBJECT
public:
    PaperButtons(std::function<PaperReport()> report, QWidget* parent);

    QPushButton* previewButton() const { return m_preview; }
    QPushButton* pdfButton() const { return m_pdf; }

private:
    void preview();
    void saveAsPdf();

    std::function<PaperReport()> m_report;
    QPushButton* m_preview;
    QPushButton* m_pdf;
};
