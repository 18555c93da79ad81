/*
 * Tests the help windows: topics 10 and 150 have files and open in a visible window with the
 * expected titles, a second topic reuses the same window, an unknown topic opens nothing, and
 * closeAll hides the window and resets the current topic to 0.
 */
#include "ui/htmlhelp.h"
#include "ui/windowservices.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTextBrowser>

namespace {
QTextBrowser* helpWindow()
{
    // Only a visible top-level widget named HelpWindow counts, so a closed or hidden help window
    // reads as none.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("HelpWindow") && window->isVisible())
            return qobject_cast<QTextBrowser*>(window);
    return nullptr;
}
} // namespace

class TestHTMLHelp : public QObject
{
    Q_OBJECT
private slots:
    // Closing after every test function keeps one test's help window from being found by the next.
    void cleanup() { HTMLHelp::instance().closeAll(); }
    void mainWindowTopicsAreBuiltIn_data();
    void mainWindowTopicsAreBuiltIn();
    void oneWindowShowsTheTopic();
    void missingTopicIsIgnored();
    void closeAllClosesTheWindow();
};

void TestHTMLHelp::mainWindowTopicsAreBuiltIn_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("title");
    QTest::newRow("main window") << 10 << QStringLiteral("Linkstar - The Main Window");
    QTest::newRow("calendar") << 150 << QStringLiteral("Linkstar - Using the Calendar");
}

void TestHTMLHelp::mainWindowTopicsAreBuiltIn()
{
    QFETCH(int, topic);
    QFETCH(QString, title);
    QVERIFY(QFile::exists(HTMLHelp::topicPath(topic)));
    // The topic is shown through WindowServices, not HTMLHelp directly, and HTMLHelp must still
    // report it as current.
    WindowServices::showHelpTopic(HelpTopic(topic));
    QCOMPARE(HTMLHelp::instance().currentTopic(), topic);
    QTextBrowser* browser = helpWindow();
    QVERIFY(browser);
    // Both the page's own title and the window's title must equal the row's title.
    QCOMPARE(browser->documentTitle(), title);
    QCOMPARE(browser->windowTitle(), title);
}

void TestHTMLHelp::oneWindowShowsTheTopic()
{
    HTMLHelp::instance().showTopic(10);
    QTextBrowser* first = helpWindow();
    HTMLHelp::instance().showTopic(150);
    // Getting the same pointer back shows the second topic replaced the first in one window.
    QCOMPARE(helpWindow(), first);
    QCOMPARE(HTMLHelp::instance().currentTopic(), 150);
}

void TestHTMLHelp::missingTopicIsIgnored()
{
    // Topic 99999 has no page, so the current topic must stay 0 and no window may appear.
    HTMLHelp::instance().showTopic(99999);
    QCOMPARE(HTMLHelp::instance().currentTopic(), 0);
    QVERIFY(!helpWindow());
}

void TestHTMLHelp::closeAllClosesTheWindow()
{
    HTMLHelp::instance().showTopic(10);
    QVERIFY(helpWindow());
    HTMLHelp::instance().closeAll();
    QCOMPARE(HTMLHelp::instance().currentTopic(), 0);
    QVERIFY(!helpWindow());
    HTMLHelp::instance().closeAll(); // nothing left to close
}

QTEST_MAIN(TestHTMLHelp)
#include "tst_htmlhelp.moc"
