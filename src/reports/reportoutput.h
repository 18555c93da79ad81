#pragma once

#include "reports/lineprinter.h"
#include "reports/reporttarget.h"

#include <QList>
#include <QString>

#include <functional>

class Feedback;
class LinePrinter;
class ReportDisplay;

// One run of a report: its lines go to the report list window or to the printer, by the page model
// every report shares (Courier New 12 point, a page 60 units high, first line at 3, page check at
// 58). The run is busy from start to end, except while a box waits for the user; setPointer lets the
// caller show it.
//
// Every printer step runs under the report error handler: no printer or a failing printer asks
// " Check Printer! " (OK repeats the step, Cancel abandons the run); a font the printer refuses
// stops the run with "No Font Selected"; any other error stops it under " Error Number ". Once the
// run has stopped, every further step does nothing; long reports ask stopped() to end early.
class ReportOutput
{
public:
    static constexpr double FirstLine = 3;
    static constexpr double PageCheckAt = 58;
    static constexpr double FontSize = 12;

    // Print needs the printer, Display the display; the other may be null.
    ReportOutput(ReportTarget target, Feedback& feedback, LinePrinter* printer, ReportDisplay* display);
    ~ReportOutput();
    ReportOutput(const ReportOutput&) = delete;
    ReportOutput& operator=(const ReportOutput&) = delete;

    // Called with true while the run works and false while it waits for the user or has ended.
    void setPointer(std::function<void(bool busy)> pointer);

    ReportTarget target() const { return m_target; }
    bool printing() const { return m_target == ReportTarget::Print; }
    bool stopped() const { return m_stopped; }
    // Errors of these numbers skip the failing step and the report goes on.
    void ignoreErrors(const QList<int>& errors) { m_ignored = errors; }

    // Display: the list window takes the caption and shows.
    void showDisplay(const QString& caption);
    // Print: opens the job with an empty line, chooses the font and sets the first position.
    void pageSetUp(double firstPosition = FirstLine);
    // Print: a line that would reach below the printable area goes on a new page (as a page check's).
    void WriteReportLine(const QString& text);
    // Print: at or beyond the threshold, a new page that begins with an empty line; no heading.
    void pageCheck(double threshold = PageCheckAt);
    // Print: the page check's new page when what is to be printed next, this many units high,
    // would reach below the printable area.
    void keepOnPage(double height);
    // Print: the height of a line in page units; whether a line fits across the printable area;
    // how many page units make an inch down the page. Display: 0, true and 0.
    double lineHeight() const;
    bool fitsAcross(const QString& text) const;
    double unitsPerInch() const;
    // Print: a new page, without anything on it yet.
    void newPage();
    // Print: the font name the printer reported at page set-up, at 12 points. Bold is left as is.
    void restoreFont();
    void setBold(bool bold);
    void setPosition(double units);
    double position() const;
    // Print: text without ending the line, and outlined boxes beside it.
    void printText(const QString& text);
    double horizontalPosition() const;
    void drawBox(double left, double top, double right, double bottom);
    // Print: a picture across the page, this many units high, below the last line (on a new page
    // when it would reach below the printable area). Display: the picture beside the lines.
    void picture(double height, const Painting& paint);
    // Print: ends the job so that the last page comes out. Ends the run's busy pointer.
    void printEnd();

private:
    // The reaction to a failed step: asks to repeat it, or stops the run.
    void fail(int error);
    void continueOnNewPage();
    // Runs one printer step under the error handler; false when it did not succeed.
    bool run(const std::function<int()>& step);
    void stop();
    void setBusy(bool busy);

    ReportTarget m_target;
    Feedback& m_feedback;
    LinePrinter* m_printer;
    ReportDisplay* m_display;
    QList<int> m_ignored;
    QString m_fontName;
    bool m_stopped = false;
    bool m_busy = false;
    std::function<void(bool)> m_pointer;
};
