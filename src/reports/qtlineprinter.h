#pragma once

#include "reports/lineprinter.h"

#include <QFont>
#include <QPainter>

#include <memory>

class QPrinter;

// The line printer on a real printer through Qt: the system's default printer, or one named. The
// job begins with the first step that puts something on paper; a printer that cannot be found
// gives PrinterError::NotAvailable, one that cannot begin the job PrinterError::Failure, and the
// step may be repeated once the printer is back.
class QtLinePrinter : public LinePrinter
{
public:
    QtLinePrinter();
    explicit QtLinePrinter(const QString& printerName);
    ~QtLinePrinter() override;

    // The job's title in the printer queue.
    void setDocumentName(const QString& name) { m_documentName = name; }
    // Pages begun in this job so far (0 before the job begins).
    int pagesBegun() const { return m_pagesBegun; }

    int setFontName(const QString& name) override;
    QString fontName() const override;
    int setFontSize(double points) override;
    int setBold(bool bold) override;

    double position() const override { return m_top; }
    int setPosition(double units) override;
    double horizontalPosition() const override { return m_left; }

    int printLine(const QString& text) override;
    int printText(const QString& text) override;
    int drawBox(double left, double top, double right, double bottom) override;

    int newPage() override;
    int endDocument() override;
    // Qt cannot take back a job it has begun on every platform; where it cannot, the pages begun
    // so far come out.
    void abandon() override;

private:
    int begin();
    void drawText(const QString& text);
    double unitPixels() const;
    double twipPixels() const;

    QString m_printerName; // empty = the default printer
    QString m_documentName = QStringLiteral("Linkstar");
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    QFont m_font;
    double m_top = 0;
    double m_left = 0;
    int m_pagesBegun = 0;
};
