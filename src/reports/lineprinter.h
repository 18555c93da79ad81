#pragma once

#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

// Error numbers a printer step can give; the report error handling reacts to each.
namespace PrinterError {
constexpr int None = 0;
constexpr int InvalidArgument = 5;
constexpr int Overflow = 6;
constexpr int Subscript = 9;
constexpr int DivisionByZero = 11;
constexpr int NotAvailable = 68;  // no printer, or the named one is unknown
constexpr int BadFontValue = 380; // a font name or size the printer refuses
constexpr int Failure = 482;      // the printer failed to open, page or end the job
constexpr int DialogCancelled = 32755;
} // namespace PrinterError

// Paints a picture into the area it is given, in the painter's units.
using Painting = std::function<void(QPainter& painter, const QRectF& area)>;

// The printer as the reports use it: a line printer. Vertical positions are in page units, a
// sixtieth of the printable page height; horizontal positions in twips (1440 to the inch) from the
// left edge of the printable area. Printing a line starts at the current position and moves down
// by the line height of the font and back to the left edge. Each step returns 0 or a PrinterError
// number; a failed step may be repeated.
class LinePrinter
{
public:
    static constexpr double PageUnits = 60;
    static constexpr double TwipsPerInch = 1440;

    virtual ~LinePrinter() = default;

    // An empty name clears the font; fontName() is the name of the font the printer really uses.
    virtual int setFontName(const QString& name) = 0;
    virtual QString fontName() const = 0;
    virtual int setFontSize(double points) = 0;
    virtual int setBold(bool bold) = 0;

    // The height of a line in the current font, in page units.
    virtual double lineHeight() const = 0;
    // The width of a text in the current font, in twips.
    virtual double textWidth(const QString& text) const = 0;
    // The printable area of the page, in twips.
    virtual double pageWidth() const = 0;
    virtual double pageHeight() const = 0;

    virtual double position() const = 0;
    // Also returns to the left edge.
    virtual int setPosition(double units) = 0;
    virtual double horizontalPosition() const = 0;

    virtual int printLine(const QString& text) = 0;
    // Prints without ending the line: the horizontal position moves to the end of the text.
    virtual int printText(const QString& text) = 0;
    // An outlined, unfilled rectangle: left and right in twips, top and bottom in page units.
    virtual int drawBox(double left, double top, double right, double bottom) = 0;
    // A picture across the printable width, from top to bottom in page units.
    virtual int drawPicture(double top, double bottom, const Painting& paint) = 0;

    virtual int newPage() = 0;
    // Ends the job so that the last page comes out.
    virtual int endDocument() = 0;
    // Throws away the job begun so far; nothing of it is printed.
    virtual void abandon() = 0;
};
