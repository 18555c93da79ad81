#pragma once

#include "reports/lineprinter.h"

#include <QFont>
#include <QPainter>

#include <memory>

class QPrinter;
class QPrinterInfo;

// The line printer on a real printer through Qt: the system's default printer, or one named, or a
// printer set up elsewhere (the print preview's, a PDF file's). The page is the printer's own paper
// and printable area. The job begins with the first step that puts something on paper; a printer
// that cannot be found gives PrinterError::NotAvailable, one that cannot begin the job
// PrinterError::Failure, and the step may be repeated once the printer is back.
class QtLinePrinter : public LinePrinter
{
public:
    QtLinePrinter();
    explicit QtLinePrinter(const QString& printerName);
    // Paints on this printer, which stays the caller's and keeps the paper it was given.
    explicit QtLinePrinter(QPrinter* device);
    ~QtLinePrinter() override;

    // Gives a printer (the printer itself, the preview's, a PDF file's) the paper that printer
    // holds: its default size, and its printable area as the page, so that nothing is placed where
    // it cannot print; and one resolution, so that the pages come out alike on each.
    static void usePaperOf(QPrinter& printer, const QPrinterInfo& info);
    static constexpr int Resolution = 1200;

    // The job's title in the printer queue.
    void setDocumentName(const QString& name) { m_documentName = name; }
    // Pages begun in this job so far (0 before the job begins).
    int pagesBegun() const { return m_pagesBegun; }

    int setFontName(const QString& name) override;
    QString fontName() const override;
    int setFontSize(double points) override;
    int setBold(bool bold) override;

    double lineHeight() const override;
    double textWidth(const QString& text) const override;
    double pageWidth() const override;
    double pageHeight() const override;

    double position() const override { return m_top; }
    int setPosition(double units) override;
    double horizontalPosition() const override { return m_left; }

    int printLine(const QString& text) override;
    int printText(const QString& text) override;
    int drawBox(double left, double top, double right, double bottom) override;
    int drawPicture(double top, double bottom, const Painting& paint) override;

    int newPage() override;
    int endDocument() override;
    // Qt cannot take back a job it has begun on every platform; where it cannot, the pages begun
    // so far come out.
    void abandon() override;

private:
    int begin();
    void finish();
    void drawText(const QString& text);
    double unitPixels() const;
    double twipPixels() const;

    QString m_printerName; // empty = the default printer
    QString m_documentName = QStringLiteral("Linkstar");
    QPrinter* m_device = nullptr; // a printer set up elsewhere, or null
    std::unique_ptr<QPrinter> m_ownPrinter;
    QPrinter* m_printer = nullptr; // the one painted on while the job runs
    QPainter m_painter;
    QFont m_font;
    double m_top = 0;
    double m_left = 0;
    int m_pagesBegun = 0;
};
