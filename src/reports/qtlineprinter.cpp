/*
 * Implements the line printer with a QPainter on a QPrinter, either one passed in or one built for
 * a named or the default printer when the job begins. Each drawing step calls begin first, which
 * starts the job once and gives NotAvailable or Failure while the printer cannot be reached.
 * endDocument or abandon ends the painter, and finish drops the printer. Vertical positions are in
 * page units over the printable height and horizontal ones are in twips; unitPixels and twipPixels
 * turn them into device pixels.
 */
#include "reports/qtlineprinter.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
// Larger sizes than this are refused as a printer driver refuses them.
constexpr double LargestFontSize = 1638;
} // namespace

QtLinePrinter::QtLinePrinter() = default;

QtLinePrinter::QtLinePrinter(const QString& printerName)
    : m_printerName(printerName)
{
}

QtLinePrinter::QtLinePrinter(QPrinter* device)
    : m_device(device)
{
}

QtLinePrinter::~QtLinePrinter()
{
    if (m_painter.isActive())
        m_painter.end();
}

void QtLinePrinter::usePaperOf(QPrinter& printer, const QPrinterInfo& info)
{
    // Without full page, the page rectangle is the printable area, and every size and position
    // below is measured against it.
    printer.setFullPage(false);
    printer.setResolution(Resolution);
    if (info.isNull())
        return;
    // Asked of the printer itself: a PDF file's printer knows no unprintable edge.
    QPrinter paper(info);
    paper.setPageSize(info.defaultPageSize());
    const QPageLayout layout = paper.pageLayout();
    // The page is portrait, and the printer's minimum margins become the margins, so the printable
    // area is as large as that printer allows.
    printer.setPageLayout(
        QPageLayout(layout.pageSize(), QPageLayout::Portrait, layout.minimumMargins(), layout.units()));
}

int QtLinePrinter::begin()
{
    if (m_painter.isActive())
        return PrinterError::None;
    if (m_device) {
        m_printer = m_device;
    } else {
        const QPrinterInfo info =
            m_printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(m_printerName);
        if (info.isNull())
            return PrinterError::NotAvailable;
        if (info.state() == QPrinter::Error)
            return PrinterError::Failure;
        m_ownPrinter = std::make_unique<QPrinter>(info);
        usePaperOf(*m_ownPrinter, info);
        m_ownPrinter->setDocName(m_documentName);
        m_printer = m_ownPrinter.get();
    }
    // When the painter cannot start, the owned printer is dropped, so the next step looks the
    // printer up again.
    if (!m_painter.begin(m_printer)) {
        finish();
        return PrinterError::Failure;
    }
    // The first page is begun along with the painter, and newPage counts each page after it.
    m_pagesBegun = 1;
    m_painter.setFont(m_font);
    return PrinterError::None;
}

void QtLinePrinter::finish()
{
    m_printer = nullptr;
    m_ownPrinter.reset();
}

double QtLinePrinter::unitPixels() const
{
    return m_printer->pageRect(QPrinter::DevicePixel).height() / PageUnits;
}

double QtLinePrinter::twipPixels() const
{
    return m_printer->resolution() / TwipsPerInch;
}

int QtLinePrinter::setFontName(const QString& name)
{
    m_font.setFamily(name);
    if (m_painter.isActive())
        m_painter.setFont(m_font);
    return PrinterError::None;
}

QString QtLinePrinter::fontName() const
{
    return QFontInfo(m_font).family();
}

int QtLinePrinter::setFontSize(double points)
{
    // A size of zero, a negative size or one above the limit leaves the font as it was and gives
    // BadFontValue.
    if (points <= 0 || points > LargestFontSize)
        return PrinterError::BadFontValue;
    m_font.setPointSizeF(points);
    if (m_painter.isActive())
        m_painter.setFont(m_font);
    return PrinterError::None;
}

int QtLinePrinter::setBold(bool bold)
{
    m_font.setBold(bold);
    if (m_painter.isActive())
        m_painter.setFont(m_font);
    return PrinterError::None;
}

double QtLinePrinter::lineHeight() const
{
    // The font height is given in page units so that it can be added to m_top; the result is 0
    // before the job has a printer.
    return m_printer ? QFontMetricsF(m_font, m_printer).height() / unitPixels() : 0;
}

double QtLinePrinter::textWidth(const QString& text) const
{
    return m_printer ? QFontMetricsF(m_font, m_printer).horizontalAdvance(text) / twipPixels() : 0;
}

double QtLinePrinter::pageWidth() const
{
    return m_printer ? m_printer->pageRect(QPrinter::DevicePixel).width() / twipPixels() : 0;
}

double QtLinePrinter::pageHeight() const
{
    return m_printer ? m_printer->pageRect(QPrinter::DevicePixel).height() / twipPixels() : 0;
}

int QtLinePrinter::setPosition(double units)
{
    m_top = units;
    m_left = 0;
    return PrinterError::None;
}

void QtLinePrinter::drawText(const QString& text)
{
    const QFontMetricsF metrics(m_font, m_printer);
    // QPainter draws text at its baseline, so the ascent is added to put the top of the text at
    // m_top.
    const QPointF baseline(m_left * twipPixels(), m_top * unitPixels() + metrics.ascent());
    m_painter.drawText(baseline, text);
    // The advance is kept in twips, so that printText continues the line where this text ends.
    m_left += metrics.horizontalAdvance(text) / twipPixels();
}

int QtLinePrinter::printLine(const QString& text)
{
    if (const int error = begin())
        return error;
    drawText(text);
    m_top += lineHeight();
    m_left = 0;
    return PrinterError::None;
}

int QtLinePrinter::printText(const QString& text)
{
    if (const int error = begin())
        return error;
    drawText(text);
    return PrinterError::None;
}

int QtLinePrinter::drawBox(double left, double top, double right, double bottom)
{
    if (const int error = begin())
        return error;
    const double across = twipPixels();
    const double down = unitPixels();
    // At 1200 dots per inch the pen below is 1200 / 144, about 8.3 pixels; save and restore keep
    // that pen away from later drawing.
    m_painter.save();
    // A hairline at the printer's resolution would all but vanish: draw half a point wide.
    m_painter.setPen(QPen(Qt::black, m_printer->resolution() / 144.0));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(QRectF(QPointF(left * across, top * down), QPointF(right * across, bottom * down)));
    m_painter.restore();
    return PrinterError::None;
}

int QtLinePrinter::drawPicture(double top, double bottom, const Painting& paint)
{
    if (const int error = begin())
        return error;
    const double down = unitPixels();
    m_painter.save();
    // The painting gets a strip the full printable width from top to bottom; afterwards restore
    // undoes its painter changes and the text font is set again.
    paint(m_painter, QRectF(0, top * down, m_printer->pageRect(QPrinter::DevicePixel).width(), (bottom - top) * down));
    m_painter.restore();
    m_painter.setFont(m_font);
    return PrinterError::None;
}

int QtLinePrinter::newPage()
{
    if (const int error = begin())
        return error;
    // begin runs first, so a newPage call before anything is printed starts the job and then moves
    // to page 2. After begin and two newPage calls, pagesBegun is 3.
    if (!m_printer->newPage())
        return PrinterError::Failure;
    ++m_pagesBegun;
    m_top = 0;
    m_left = 0;
    return PrinterError::None;
}

int QtLinePrinter::endDocument()
{
    if (!m_painter.isActive())
        return PrinterError::None;
    const bool ended = m_painter.end();
    finish();
    return ended ? PrinterError::None : PrinterError::Failure;
}

void QtLinePrinter::abandon()
{
    if (!m_painter.isActive())
        return;
    // A printer set up elsewhere is its owner's to throw away.
    if (m_ownPrinter)
        m_ownPrinter->abort();
    m_painter.end();
    finish();
}
