#pragma once

#include <QString>
#include <QtGlobal>

// Number fields of the reports and lists: a value of 0 leaves its field blank, any other value is
// right-aligned in it. A value wider than its field is written in full, widening the line, so no
// figure is ever cut.
namespace ReportFormat {
// Decimal digits, a minus sign when negative, no separators, no leading zeros.
QString blankForZero(qint64 value, int width);
// With a fixed number of decimals (1 or 2); no zero before the decimal point (".5").
QString blankForZero(double value, int width, int decimals);
} // namespace ReportFormat
