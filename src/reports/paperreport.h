#pragma once

#include <QDate>
#include <QString>

#include <functional>

class Feedback;
class ReportOutput;

// A report as it goes on paper, to the print preview or into a PDF file: the run that writes its
// pages, the name its PDF file is offered under, and whom the run tells of printer trouble.
struct PaperReport
{
    std::function<void(ReportOutput&)> run;
    QString fileName;
    Feedback* feedback = nullptr;

    // "membership-listing" and a date: "membership-listing-2026-12-13.pdf".
    static QString fileNameOf(const QString& what, const QDate& date)
    {
        return what + u'-' + date.toString(Qt::ISODate) + QStringLiteral(".pdf");
    }
    bool isNull() const { return !run; }
};
