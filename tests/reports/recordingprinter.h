/*
 * Fakes a LinePrinter for the report tests. Each call that can fail first takes an error code from
 * that step's queue. If none is queued, it records its effect in the public lists and counters
 * that tests read afterwards. Text gathers through printText until printLine or newPage closes it
 * into a Line, stamped with its page, the top where it began, and the bold, font and size in
 * force. Pages are counted lazily: the first drawing call opens page 1, while setPosition,
 * endDocument and abandon open none. Each call that has a Step is appended to steps, failed or
 * not.
 */
#pragma once

#include "reports/lineprinter.h"

#include <QList>
#include <QStringList>

#include <map>

// A line printer that keeps what it is given: lines with their page, position and font, boxes and
// pages. Each line is one unit high and each character 144 twips wide, on a printable area of 8 by
// 10.5 inches, unless a test says otherwise.
// Steps can be made to fail with an error number a given number of times.
class RecordingPrinter : public LinePrinter
{
public:
    // One value per call that can fail; these are the keys for failNext queues and the entries of
    // steps.
    enum class Step { FontName, FontSize, Bold, Position, PrintLine, PrintText, Box, Picture, NewPage, EndDocument };

    struct Line
    {
        QString text;
        // Counted from 1; begin runs before every append, so 0 never appears here.
        int page;
        // The top where the line's first piece of text was begun, which can be earlier than the
        // printLine call that closed it.
        double position;
        bool bold;
        QString font;
        double size;
    };
    struct Picture
    {
        int page;
        double top;
        double bottom;
    };
    struct Box
    {
        int page;
        double left;
        double top;
        double right;
        double bottom;
    };

    // Also how far printLine advances the position, so a test can change it and check that a
    // layout does not follow it.
    double lineUnits = 1;
    double charWidth = 144;
    double widthTwips = 8 * TwipsPerInch;
    double heightTwips = 10.5 * TwipsPerInch;
    // The font the printer puts in place of the one asked for.
    QString substituteFont = QStringLiteral("Liberation Mono");

    QList<Line> lines;
    QList<Box> boxes;
    QList<Picture> pictures;
    // Zero until the first drawing call, then one more for each successful newPage.
    int pages = 0;
    int ended = 0;
    // ended counts successful endDocument calls; abandoned counts abandon calls, which cannot
    // fail.
    int abandoned = 0;
    QList<Step> steps;

    // Queues error `times` times for this step only. failure hands the codes out first in, first
    // out, so failNext(Step::PrintLine, 5, 2) fails the next two printLine calls and lets the
    // third through.
    void failNext(Step step, int error, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            m_failures[step].append(error);
    }

    QStringList texts() const
    {
        QStringList all;
        for (const Line& line : lines)
            all << line.text;
        return all;
    }
    QStringList textsOfPage(int page) const
    {
        QStringList all;
        for (const Line& line : lines) {
            if (line.page == page)
                all << line.text;
        }
        return all;
    }

    int setFontName(const QString& name) override
    {
        if (const int error = failure(Step::FontName))
            return error;
        // Only this one name is swapped for substituteFont; any other name is kept, and fontName
        // reports what was stored.
        m_font = name == QLatin1String("Courier New") ? substituteFont : name;
        return 0;
    }
    QString fontName() const override { return m_font; }
    int setFontSize(double points) override
    {
        if (const int error = failure(Step::FontSize))
            return error;
        m_size = points;
        return 0;
    }
    int setBold(bool bold) override
    {
        if (const int error = failure(Step::Bold))
            return error;
        m_bold = bold;
        return 0;
    }
    double lineHeight() const override { return lineUnits; }
    // Ignores the font: "AB" measures 288 twips with the default charWidth.
    double textWidth(const QString& text) const override { return text.size() * charWidth; }
    double pageWidth() const override { return widthTwips; }
    double pageHeight() const override { return heightTwips; }
    double position() const override { return m_top; }
    // Moves to the top of a line at the left margin. It neither opens a page nor flushes text
    // pending from printText.
    int setPosition(double units) override
    {
        if (const int error = failure(Step::Position))
            return error;
        m_top = units;
        m_left = 0;
        return 0;
    }
    double horizontalPosition() const override { return m_left; }
    int printLine(const QString& text) override
    {
        if (const int error = failure(Step::PrintLine))
            return error;
        begin();
        // Pending printText output goes first, placed at the top where it began.
        lines.append({m_pending + text, pages, m_lineTop, m_bold, m_font, m_size});
        m_pending.clear();
        // The next line starts one lineUnits below this line's top; a line begun at 3 leaves the
        // position at 4 with the default height.
        m_top = m_lineTop + lineUnits;
        m_lineTop = m_top;
        m_left = 0;
        return 0;
    }
    int printText(const QString& text) override
    {
        if (const int error = failure(Step::PrintText))
            return error;
        begin();
        m_pending += text;
        // Advances by the text's width, so "AB" moves the horizontal position 288 twips.
        m_left += text.size() * charWidth;
        return 0;
    }
    int drawBox(double left, double top, double right, double bottom) override
    {
        if (const int error = failure(Step::Box))
            return error;
        begin();
        boxes.append({pages, left, top, right, bottom});
        return 0;
    }
    int drawPicture(double top, double bottom, const Painting&) override
    {
        if (const int error = failure(Step::Picture))
            return error;
        begin();
        pictures.append({pages, top, bottom});
        return 0;
    }
    int newPage() override
    {
        if (const int error = failure(Step::NewPage))
            return error;
        // On a first call, begin opens page 1 and the increment below makes it 2, so a leading
        // newPage leaves an empty page 1.
        begin();
        // A line begun and not ended stays on the page it was begun on.
        if (!m_pending.isEmpty()) {
            lines.append({m_pending, pages, m_lineTop, m_bold, m_font, m_size});
            m_pending.clear();
        }
        ++pages;
        m_top = 0;
        m_left = 0;
        return 0;
    }
    int endDocument() override
    {
        // No begin here, so ending a document with no output leaves pages at 0.
        if (const int error = failure(Step::EndDocument))
            return error;
        ++ended;
        return 0;
    }
    void abandon() override { ++abandoned; }

private:
    // Logs the step before deciding, so failed calls appear in steps too. Returns the oldest
    // queued code, or 0 for success.
    int failure(Step step)
    {
        steps.append(step);
        QList<int>& queued = m_failures[step];
        return queued.isEmpty() ? 0 : queued.takeFirst();
    }
    // Run by every drawing call. It opens page 1 on the first one, and when no text is pending it
    // takes the current position as the top of the line about to be built.
    void begin()
    {
        if (pages == 0)
            pages = 1;
        if (m_pending.isEmpty())
            m_lineTop = m_top;
    }

    std::map<Step, QList<int>> m_failures;
    QString m_font;
    QString m_pending;
    // Stays 10 until setFontSize succeeds.
    double m_size = 10;
    bool m_bold = false;
    double m_top = 0;
    double m_lineTop = 0;
    double m_left = 0;
};
