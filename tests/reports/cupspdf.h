#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

// The tests that print for real print on the default printer only when it is a CUPS-PDF printer,
// which writes each job as a PDF file; they read the file back as text.
namespace CupsPdf {
// Why printing for real cannot be tested here, or empty when it can.
inline QString unavailableReason()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return QStringLiteral("no default printer is configured (scripts/setup-printer.sh sets one up, as root)");
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-v"), printer.printerName()});
    if (!lpstat.waitForFinished(10000) ||
        !QString::fromLocal8Bit(lpstat.readAllStandardOutput()).contains(u"cups-pdf:"))
        return QStringLiteral("the default printer is not a CUPS-PDF printer; no test pages are printed on it");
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

// Every word of the document with its box in points from the page's top left corner.
inline QList<Word> words(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    QList<Word> found;
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return found;
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    int page = 0;
    for (const QString& line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\n')) {
        if (line.contains(QLatin1String("<page ")))
            ++page;
        const QRegularExpressionMatch match = word.match(line);
        if (match.hasMatch())
            found.append({page, match.captured(5), match.captured(1).toDouble(), match.captured(2).toDouble(),
                          match.captured(3).toDouble(), match.captured(4).toDouble()});
    }
    return found;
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
