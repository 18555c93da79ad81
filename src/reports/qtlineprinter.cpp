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

QtLinePrinter::~QtLinePrinter()
{
    if (m_painter.isActive())
        m_painter.end();
}

int QtLinePrinter::begin()
{
    if (m_painter.isActive())
        return PrinterError::None;
    const QPrinterInfo info =
        m_printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(m_printerName);
    if (info.isNull())
        return PrinterError::NotAvailable;
    if (info.state() == QPrinter::Error)
        return PrinterError::Failure;
    m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    m_printer->setDocName(m_documentName);
    m_printer->setFullPage(false);
    if (!m_painter.begin(m_printer.get())) {
        m_printer.reset();
        return PrinterError::Failure;
    }
    m_pagesBegun = 1;
    m_painter.setFont(m_font);
    return PrinterError::None;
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

int QtLinePrinter::setPosition(double units)
{
    m_top = units;
    m_left = 0;
    return PrinterError::None;
}

void QtLinePrinter::drawText(const QString& text)
{
    const QFontMetricsF metrics(m_font, m_printer.get());
    const QPointF baseline(m_left * twipPixels(), m_top * unitPixels() + metrics.ascent());
    m_painter.drawText(baseline, text);
    m_left += metrics.horizontalAdvance(text) / twipPixels();
}

int QtLinePrinter::printLine(const QString& text)
{
    if (const int error = begin())
        return error;
    drawText(text);
    m_top += QFontMetricsF(m_font, m_printer.get()).height() / unitPixels();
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
    m_painter.save();
    // A hairline at the printer's resolution would all but vanish: draw half a point wide.
    m_painter.setPen(QPen(Qt::black, m_printer->resolution() / 144.0));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(QRectF(QPointF(left * across, top * down), QPointF(right * across, bottom * down)));
    m_painter.restore();
    return PrinterError::None;
}

int QtLinePrinter::newPage()
{
    if (const int error = begin())
        return error;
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
    m_printer.reset();
    return ended ? PrinterError::None : PrinterError::Failure;
}

void QtLinePrinter::abandon()
{
    if (!m_painter.isActive())
        return;
    m_printer->abort();
    m_painter.end();
    m_printer.reset();
}
