#include "reports/reportformat.h"

QString ReportFormat::blankForZero(qint64 value, int width)
{
    if (value == 0)
        return QString(width, u' ');
    return QString::number(value).rightJustified(width, u' ');
}

QString ReportFormat::blankForZero(double value, int width, int decimals)
{
    if (value == 0)
        return QString(width, u' ');
    QString text = QString::number(value, 'f', decimals);
    // The digit places before the point are all optional, so a lone zero there is not written.
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text.rightJustified(width, u' ');
}
