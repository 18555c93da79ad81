#pragma once

#include "reports/reportdisplay.h"

#include <QWidget>

class PaperButtons;
class PictureView;
class QListWidget;

// The report list window: one list of report lines in a fixed-pitch font, filling the window above
// "Preview…" and "Save as PDF…" for the last report shown; a report with a picture shows it beside
// the list. It is modeless; a report run while it is open appends below the lines already there.
// Esc closes it and its lines are gone.
class ReportListWindow : public QWidget, public ReportDisplay
{
    Q_OBJECT
public:
    // The open window, or a new one (centred, not yet shown) when none is open.
    static ReportListWindow* open();
    // The open window, or null.
    static ReportListWindow* current();

    void setCaption(const QString& caption) override;
    void showList() override;
    void appendLine(const QString& text) override;
    void showPicture(const Painting& paint) override;
    void offerPaper(const PaperReport& report) override;
    QStringList lines() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ReportListWindow();

    QListWidget* m_list;
    PictureView* m_picture;
    PaperButtons* m_paperButtons;
    PaperReport m_paper;
};
