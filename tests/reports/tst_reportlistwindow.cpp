#include "reports/reportlistwindow.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QPointer>
#include <QTest>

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
        auto* list = window->findChild<QListWidget*>(QStringLiteral("blist1"));
        QVERIFY(list);
        const QFontMetrics metrics(list->font());
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiii")), metrics.horizontalAdvance(QStringLiteral("MMMM")));
        QCOMPARE(list->font().pointSize(), 9);

        window->setCaption(QStringLiteral("Tee-Time Summary "));
        window->showList();
        window->appendLine(QStringLiteral("first"));
        QCOMPARE(ReportListWindow::open(), window);
        window->appendLine(QStringLiteral("second"));
        QVERIFY(window->isVisible());
        QVERIFY(!window->isModal());
        QCOMPARE(window->windowTitle(), QStringLiteral("Tee-Time Summary "));
        QCOMPARE(window->lines(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        QCOMPARE(list->count(), 2);
    }

    void escapeClosesTheWindowAndItsLinesAreGone()
    {
        ReportListWindow* window = ReportListWindow::open();
        window->showList();
        window->appendLine(QStringLiteral("old"));
        QPointer<ReportListWindow> closing(window);
        QTest::keyClick(window->findChild<QListWidget*>(QStringLiteral("blist1")), Qt::Key_Escape);
        QVERIFY(!closing->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!closing);
        QVERIFY(!ReportListWindow::current());
        QVERIFY(ReportListWindow::open()->lines().isEmpty());
    }

    void theListFollowsTheWindowSize()
    {
        ReportListWindow* window = ReportListWindow::open();
        window->showList();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* list = window->findChild<QListWidget*>(QStringLiteral("blist1"));
        const QSize first = window->size();
        QCOMPARE(list->size(), first);
        window->resize(first.width() * 2, first.height() / 2);
        QTRY_COMPARE(list->width(), first.width() * 2);
        QCOMPARE(list->height(), first.height() * 50 / 100);
        window->resize(first);
        QTRY_COMPARE(list->size(), first);
    }
};

QTEST_MAIN(TestReportListWindow)
#include "tst_reportlistwindow.moc"
