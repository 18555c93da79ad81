/*
 * Tests ReportListWindow, the window that reports write their lines into. open returns the window
 * that already exists while one lives. Its list uses a fixed-pitch 9 point font, Escape closes and
 * deletes it, and the list resizes with the window. One test renders the tee-time summary and
 * measures the pixels of two list lines to check that headings line up with their figures. cleanup
 * deletes the current window after each test, so each test opens a fresh one.
 */
#include "reports/reportlistwindow.h"
#include "reports/teetimestatistics.h"
#include "store/settingsrecord.h"
#include "support/widgetfinder.h"

#include <QFontMetrics>
#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {
// The right ends of the runs of ink across one line of the list, a run ending where a gap of more
// than a few pixels begins.
QList<int> inkRunEnds(const QImage& image, const QRect& line)
{
    QList<int> ends;
    int lastInk = -100;
    // Scans the columns of the line left to right; a column counts as ink if any pixel in it has a
    // gray level below 128.
    for (int x = line.left(); x <= line.right(); ++x) {
        bool ink = false;
        for (int y = line.top(); y <= line.bottom() && !ink; ++y)
            ink = qGray(image.pixel(x, y)) < 128;
        if (!ink)
            continue;
        // A gap of more than 4 pixels closes the run ending at lastInk. For ink at x 10 to 20 and
        // 30 to 40 the ends are 20 and 40. The starting value of -100 keeps the first ink column
        // from closing an empty run.
        if (x - lastInk > 4 && lastInk >= 0)
            ends << lastInk;
        lastInk = x;
    }
    if (lastInk >= 0)
        ends << lastInk;
    return ends;
}
} // namespace

class TestReportListWindow : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { delete ReportListWindow::current(); }

    void oneWindowCollectsTheLinesInAFixedPitchFont()
    {
        ReportListWindow* window = ReportListWindow::open();
        QCOMPARE(window->objectName(), QStringLiteral("shw"));
        QVERIFY(!window->isVisible());
        auto* list = findControl<QListWidget>(window, QStringLiteral("blist1"));
        QVERIFY(list);
        const QFontMetrics metrics(list->font());
        // Equal widths for the narrowest and widest letters show the font is fixed pitch.
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiii")), metrics.horizontalAdvance(QStringLiteral("MMMM")));
        QCOMPARE(list->font().pointSize(), 9);

        window->setCaption(QStringLiteral("Tee-Time Summary "));
        window->showList();
        window->appendLine(QStringLiteral("first"));
        // A second open returns the same window while it lives, so the lines collect in one list.
        QCOMPARE(ReportListWindow::open(), window);
        window->appendLine(QStringLiteral("second"));
        QVERIFY(window->isVisible());
        QVERIFY(!window->isModal());
        QCOMPARE(window->windowTitle(), QStringLiteral("Tee-Time Summary "));
        QCOMPARE(window->lines(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        QCOMPARE(list->count(), 2);
    }

    void theSummarysHeadingsStandOverTheirFigures()
    {
        SettingsRecord settings;
        // Puts 18 in the first entry of each of the six classes, giving the summary a figure in
        // every class column.
        for (int memberClass = 0; memberClass < 6; ++memberClass)
            (*settings.classPlayers(memberClass))[0] = 18;
        ReportListWindow* window = ReportListWindow::open();
        window->showList();
        for (const QString& line : TeeTimeStatistics::summaryLines(settings))
            window->appendLine(line);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* list = findControl<QListWidget>(window, QStringLiteral("blist1"));
        const QImage image = list->viewport()->grab().toImage();

        // The header's six headings and the total's, and January's six figures and its total: each
        // heading ends where the figures under it end.
        const QList<int> headings = inkRunEnds(image, list->visualItemRect(list->item(0)));
        const QList<int> january = inkRunEnds(image, list->visualItemRect(list->item(2)));
        QCOMPARE(headings.size(), 8);
        QCOMPARE(january.size(), 8);
        // Each line gives 8 runs: the line's first run, then six class columns and the total. Only
        // runs 1 to 7 are compared, each within 2 pixels.
        for (int column = 1; column <= 7; ++column)
            QVERIFY2(qAbs(headings.at(column) - january.at(column)) <= 2,
                     qPrintable(QStringLiteral("column %1: heading ends at %2, figures at %3")
                                    .arg(column)
                                    .arg(headings.at(column))
                                    .arg(january.at(column))));
    }

    void escapeClosesTheWindowAndItsLinesAreGone()
    {
        ReportListWindow* window = ReportListWindow::open();
        window->showList();
        window->appendLine(QStringLiteral("old"));
        // The QPointer turns null once the window is deleted, which is checked after deferred
        // deletes are flushed.
        QPointer<ReportListWindow> closing(window);
        QTest::keyClick(findControl<QListWidget>(window, QStringLiteral("blist1")), Qt::Key_Escape);
        QVERIFY(!closing->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!closing);
        QVERIFY(!ReportListWindow::current());
        // With the old window gone, open makes a new one that starts with no lines.
        QVERIFY(ReportListWindow::open()->lines().isEmpty());
    }

    void theListFollowsTheWindowSize()
    {
        ReportListWindow* window = ReportListWindow::open();
        window->showList();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* list = findControl<QListWidget>(window, QStringLiteral("blist1"));
        auto* preview = findControl<QPushButton>(window, QStringLiteral("cmdPreview"));
        QVERIFY(preview);
        // The list fills the window above the row of buttons.
        const auto fills = [&] {
            // The list sits at the window's top-left at full width, ends above the Preview button,
            // and leaves less than 60 pixels below it for the buttons.
            return list->geometry().topLeft() == QPoint(0, 0) && list->width() == window->width() &&
                   list->geometry().bottom() < preview->mapTo(window, QPoint(0, 0)).y() &&
                   window->height() - list->height() < 60;
        };
        QVERIFY(fills());
        const QSize first = window->size();
        window->resize(first.width() * 2, first.height() / 2);
        // QTRY_COMPARE waits until the layout has applied the new size.
        QTRY_COMPARE(list->width(), first.width() * 2);
        QVERIFY(fills());
        window->resize(first);
        QTRY_COMPARE(list->width(), first.width());
        QVERIFY(fills());
    }
};

QTEST_MAIN(TestReportListWindow)
#include "tst_reportlistwindow.moc"
