/*
 * Carries a report's lines either to a line printer or to the report display, chosen by the
 * target. Each printer step goes through run, which retries after the user answers Ok to a printer
 * question and otherwise stops the report. Once the report is stopped, later writes are skipped. A
 * busy pointer follows m_busy from construction until printEnd or destruction.
 */
#include "reports/reportoutput.h"

#include "reports/lineprinter.h"
#include "reports/reportdisplay.h"
#include "store/feedback.h"

ReportOutput::ReportOutput(ReportTarget target, Feedback& feedback, LinePrinter* printer, ReportDisplay* display)
    : m_target(target)
    , m_feedback(feedback)
    , m_printer(printer)
    , m_display(display)
{
    setBusy(true);
}

ReportOutput::~ReportOutput()
{
    setBusy(false);
}

// The pointer is called with the current state at once, because the constructor set busy before
// any pointer was attached.
void ReportOutput::setPointer(std::function<void(bool busy)> pointer)
{
    m_pointer = std::move(pointer);
    if (m_pointer)
        m_pointer(m_busy);
}

void ReportOutput::setBusy(bool busy)
{
    // Only a change of state reaches the pointer, so repeated calls with the same state do
    // nothing.
    if (busy != m_busy && m_pointer)
        m_pointer(busy);
    m_busy = busy;
}

// Returns true when the step succeeds. An ignored error returns false but leaves the report
// running. Any other error goes to fail, and the loop repeats the step until it succeeds or fail
// has stopped the report.
bool ReportOutput::run(const std::function<int()>& step)
{
    while (!m_stopped) {
        const int error = step();
        if (error == PrinterError::None)
            return true;
        if (m_ignored.contains(error))
            return false;
        fail(error);
    }
    return false;
}

void ReportOutput::fail(int error)
{
    // After the report has stopped, a further failure asks the user nothing more.
    if (m_stopped)
        return;
    switch (error) {
    case PrinterError::NotAvailable:
    case PrinterError::Failure: {
        // The box waits for the user: the normal pointer meanwhile, the busy one again for a retry.
        setBusy(false);
        const Feedback::Answer answer = m_feedback.question(QString(), QStringLiteral(" Check Printer! "),
                                                            Feedback::Buttons::OkCancel, Feedback::Icon::None);
        if (answer == Feedback::Answer::Ok) {
            setBusy(true);
            return;
        }
        break;
    }
    case PrinterError::BadFontValue:
        m_feedback.attention(QStringLiteral("No Font Selected"));
        break;
    case PrinterError::DialogCancelled:
        break;
    // An unknown code is shown by its number, and the report then stops like the others.
    default:
        m_feedback.message(QString(), QStringLiteral(" Error Number ") + u' ' + QString::number(error),
                           Feedback::Icon::Warning);
        break;
    }
    stop();
}

void ReportOutput::stop()
{
    m_stopped = true;
    if (printing() && m_printer)
        m_printer->abandon();
    setBusy(false);
}

void ReportOutput::showDisplay(const QString& caption)
{
    if (printing() || m_stopped)
        return;
    m_display->setCaption(caption);
    m_display->showList();
}

void ReportOutput::pageSetUp(double firstPosition)
{
    if (!printing())
        return;
    // A blank first line makes the printer begin its job before the font is chosen.
    run([this] { return m_printer->printLine(QString()); });
    // The printer may put another font in place of the one asked for; later pages ask for that one.
    run([this] { return m_printer->setFontName(QString()); });
    run([this] { return m_printer->setFontName(QStringLiteral("Courier New")); });
    m_fontName = m_printer->fontName();
    run([this] { return m_printer->setFontSize(FontSize); });
    setPosition(firstPosition);
}

void ReportOutput::WriteReportLine(const QString& text)
{
    if (m_stopped)
        return;
    if (printing()) {
        // The line moves to a new page first when it would cross the bottom of the current one.
        keepOnPage(lineHeight());
        run([this, &text] { return m_printer->printLine(text); });
    } else {
        m_display->appendLine(text);
    }
}

void ReportOutput::pageCheck(double threshold)
{
    // A new page starts once the position has reached the threshold; for example, position 80 with
    // a threshold of 80 starts one.
    if (!printing() || m_stopped || m_printer->position() < threshold)
        return;
    continueOnNewPage();
}

void ReportOutput::keepOnPage(double height)
{
    // Rounding of the font's metrics must not push a line that ends at the bottom onto a new page.
    constexpr double Tolerance = 1e-6;
    if (!printing() || m_stopped || m_printer->position() + height <= LinePrinter::PageUnits + Tolerance)
        return;
    continueOnNewPage();
}

void ReportOutput::continueOnNewPage()
{
    newPage();
    setPosition(FirstLine);
    // The new page opens at FirstLine with a blank line, and then the font that pageSetUp recorded
    // is restored.
    WriteReportLine(QString());
    restoreFont();
}

double ReportOutput::lineHeight() const
{
    return printing() ? m_printer->lineHeight() : 0;
}

bool ReportOutput::fitsAcross(const QString& text) const
{
    // Any text fits on the display, since it has no page width.
    return !printing() || m_printer->textWidth(text) <= m_printer->pageWidth();
}

double ReportOutput::unitsPerInch() const
{
    // Zero is returned when there is no page to measure, so the division below is never by zero.
    if (!printing() || m_printer->pageHeight() <= 0)
        return 0;
    return LinePrinter::PageUnits * LinePrinter::TwipsPerInch / m_printer->pageHeight();
}

void ReportOutput::newPage()
{
    if (printing())
        run([this] { return m_printer->newPage(); });
}

void ReportOutput::restoreFont()
{
    if (!printing())
        return;
    run([this] { return m_printer->setFontName(m_fontName); });
    run([this] { return m_printer->setFontSize(FontSize); });
}

void ReportOutput::setBold(bool bold)
{
    if (printing())
        run([this, bold] { return m_printer->setBold(bold); });
}

void ReportOutput::setPosition(double units)
{
    if (printing())
        run([this, units] { return m_printer->setPosition(units); });
}

double ReportOutput::position() const
{
    return printing() ? m_printer->position() : 0;
}

void ReportOutput::printText(const QString& text)
{
    if (printing())
        run([this, &text] { return m_printer->printText(text); });
}

double ReportOutput::horizontalPosition() const
{
    return printing() ? m_printer->horizontalPosition() : 0;
}

void ReportOutput::drawBox(double left, double top, double right, double bottom)
{
    if (printing())
        run([=, this] { return m_printer->drawBox(left, top, right, bottom); });
}

void ReportOutput::picture(double height, const Painting& paint)
{
    if (m_stopped)
        return;
    if (!printing()) {
        m_display->showPicture(paint);
        return;
    }
    keepOnPage(height);
    const double top = position();
    // The position moves below the picture only when drawing it succeeded.
    if (run([=, this] { return m_printer->drawPicture(top, top + height, paint); }))
        setPosition(top + height);
}

void ReportOutput::printEnd()
{
    if (printing())
        run([this] { return m_printer->endDocument(); });
    setBusy(false);
}
