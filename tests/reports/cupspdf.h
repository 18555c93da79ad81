#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>
#include <QThread>

// The tests that print for real print on the default printer only when it is a CUPS-PDF printer,
// which writes each job as a PDF file; they read the file back as text.
namespace CupsPdf {
// Why printing for real cannot be tested here, or empty when it can: on the default printer, or on
// the one named (scripts/setup-printer.sh sets up LinkstarPDF-Letter and LinkstarPDF-A4 beside it).
inline QString unavailableReason(const QString& printerName = QString())
{
    const QPrinterInfo printer =
        printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    if (printer.isNull())
        return printerName.isEmpty()
                   ? QStringLiteral("no default printer is configured (scripts/setup-printer.sh sets one up, as root)")
                   : QStringLiteral("no printer %1 (scripts/setup-printer.sh sets it up, as root)").arg(printerName);
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-v"), printer.printerName()});
    if (!lpstat.waitForFinished(10000) ||
        !QString::fromLocal8Bit(lpstat.readAllStandardOutput()).contains(u"cups-pdf:"))
        return QStringLiteral("the printer is not a CUPS-PDF printer; no test pages are printed on it");
    return QString();
}

// The folders CUPS-PDF writes to: its configured output folder for this user, and the one for
// jobs it cannot give a user.
inline QStringList outputFolders()
{
    QString out = QStringLiteral("${HOME}/PDF");
    QFile config(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (config.open(QIODevice::ReadOnly)) {
        const QRegularExpression setting(QStringLiteral("^\\s*Out\\s+(\\S+)"));
        for (const QByteArray& line : config.readAll().split('\n')) {
            const QRegularExpressionMatch match = setting.match(QString::fromLocal8Bit(line));
            if (match.hasMatch())
                out = match.captured(1);
        }
    }
    out.replace(QLatin1String("${HOME}"), QDir::homePath());
    out.replace(QLatin1String("${USER}"), qEnvironmentVariable("USER", QStringLiteral("root")));
    return {out, QStringLiteral("/var/spool/cups-pdf/ANONYMOUS")};
}

// A job title that names the job's file and no other.
inline QString uniqueTitle(const QString& what)
{
    return QStringLiteral("linkstar-%1-%2-%3")
        .arg(what)
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch());
}

// The text of the reports' pages, one column per character: the reports print Courier 12 point,
// whose characters are 7.2 points wide.
inline QString pdfToText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-fixed"),
                                                  QStringLiteral("7.2"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Waits for the PDF of the job with this title and returns its path, or empty after the timeout.
// The file is taken once it reads as a whole document.
inline QString waitForPdf(const QString& title, int timeoutMs = 90000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        for (const QString& folder : outputFolders()) {
            const QStringList files = QDir(folder).entryList({QStringLiteral("*%1*.pdf").arg(title)}, QDir::Files);
            for (const QString& file : files) {
                const QString path = QDir(folder).filePath(file);
                if (!pdfToText(path).isEmpty())
                    return path;
            }
        }
        QThread::msleep(250);
    }
    return QString();
}

struct Word
{
    int page;
    QString text;
    double left;
    double top;
    double right;
    double bottom;
};

// The words of a document with their boxes in points from the page's top left corner, and the size
// of every page in points.
struct Layout
{
    QList<QSizeF> pages;
    QList<Word> words;

    // The first word of this text, on any page or on the one given.
    Word find(const QString& text, int page = 0) const
    {
        for (const Word& word : words) {
            if (word.text == text && (page == 0 || word.page == page))
                return word;
        }
        return Word{};
    }
};

inline Layout layout(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    Layout found;
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return found;
    const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (const QString& line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\n')) {
        const QRegularExpressionMatch pageMatch = page.match(line);
        if (pageMatch.hasMatch())
            found.pages.append(QSizeF(pageMatch.captured(1).toDouble(), pageMatch.captured(2).toDouble()));
        const QRegularExpressionMatch match = word.match(line);
        if (match.hasMatch())
            found.words.append({int(found.pages.size()), match.captured(5), match.captured(1).toDouble(),
                                match.captured(2).toDouble(), match.captured(3).toDouble(),
                                match.captured(4).toDouble()});
    }
    return found;
}

// Every word of the document with its box in points from the page's top left corner.
inline QList<Word> words(const QString& path)
{
    return layout(path).words;
}

// Waits for the PDF of the job with this title, moves it into the folder given and returns its new
// path, or empty when it did not come.
inline QString takePdf(const QString& title, const QString& folder)
{
    const QString pdf = waitForPdf(title);
    if (pdf.isEmpty())
        return QString();
    const QString kept = QDir(folder).filePath(title + QStringLiteral(".pdf"));
    if (QFile::rename(pdf, kept) || (QFile::copy(pdf, kept) && QFile::remove(pdf)))
        return kept;
    return QString();
}

// Renders one page (from 1) as a PNG file at the given resolution; false when it cannot.
inline bool renderPage(const QString& path, int page, int dpi, const QString& pngPath)
{
    QString base = pngPath;
    base.chop(4); // pdftoppm adds ".png"
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                                QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                QString::number(page), QStringLiteral("-singlefile"), path, base});
    return pdftoppm.waitForFinished(60000) && pdftoppm.exitCode() == 0 && QFile::exists(pngPath);
}

// The pages of the text, each as its lines without trailing blanks, empty lines left out.
inline QList<QStringList> pagesOf(const QString& text)
{
    QList<QStringList> pages;
    for (const QString& page : text.split(u'\f')) {
        QStringList lines;
        for (QString line : page.split(u'\n')) {
            while (line.endsWith(u' '))
                line.chop(1);
            if (!line.isEmpty())
                lines << line;
        }
        if (!lines.isEmpty())
            pages << lines;
    }
    return pages;
}

// Takes the page margin off the front of every line: the columns before the first line's text,
// less the blanks that line is known to begin with.
inline void removeMargin(QList<QStringList>& pages, int leadingBlanks)
{
    if (pages.isEmpty() || pages.first().isEmpty())
        return;
    const QString& first = pages.first().first();
    qsizetype margin = 0;
    while (margin < first.size() && first.at(margin) == u' ')
        ++margin;
    margin -= leadingBlanks;
    for (QStringList& page : pages) {
        for (QString& line : page) {
            if (line.left(margin).trimmed().isEmpty())
                line.remove(0, margin);
        }
    }
}
} // namespace CupsPdf
