#pragma once

#include "reports/lineprinter.h"
#include "reports/paperreport.h"

#include <QString>

// The screen side of report output: a list of lines under a caption. A report sets the caption,
// shows the list and appends its lines; nothing clears what is already there.
class ReportDisplay
{
public:
    virtual ~ReportDisplay() = default;
    virtual void setCaption(const QString& caption) = 0;
    virtual void showList() = 0;
    virtual void appendLine(const QString& text) = 0;
    // A picture beside the lines.
    virtual void showPicture(const Painting& paint) = 0;
    // The report whose lines these are, as it goes on paper: for its preview and its PDF file.
    virtual void offerPaper(const PaperReport& report) = 0;
};
