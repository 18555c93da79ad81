/*
 * Tests KeyFilter on single controls. Typing into a line edit under each mode must give the
 * filtered text. Enter in a filtered box must move focus on like Tab without adding text. A
 * filtered button must still click with Space.
 */
#include "ui/keyfilter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

class TestKeyFilter : public QObject
{
    Q_OBJECT
private slots:
    void typing_data();
    void typing();
    void enterMovesOnLikeTab();
    void filteredButtonStillPressesWithSpace();
};

void TestKeyFilter::typing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Mode 0 upper-cases letters and keeps spaces and digits, so "smith 2b" shows as "SMITH 2B".
    QTest::newRow("capitals") << 0 << QStringLiteral("smith 2b") << QStringLiteral("SMITH 2B");
    // Mode 1 keeps digits only, so "1a2-3." loses its letter, minus and point.
    QTest::newRow("digits") << 1 << QStringLiteral("1a2-3.") << QStringLiteral("123");
    // Mode 2 also lets a minus and a decimal point through, so only the x is dropped.
    QTest::newRow("signed decimal") << 2 << QStringLiteral("-7.5x") << QStringLiteral("-7.5");
    // Mode 3 drops digits and upper-cases letters, so "a1b2" shows "AB".
    QTest::newRow("no digits") << 3 << QStringLiteral("a1b2") << QStringLiteral("AB");
}

void TestKeyFilter::typing()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QLineEdit box;
    // The int column is cast to the enum, so each row depends on the enum's numeric order.
    KeyFilter::install(&box, Conversions::KeyFilterMode(mode));
    QTest::keyClicks(&box, typed);
    QCOMPARE(box.text(), shown);
}

void TestKeyFilter::enterMovesOnLikeTab()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    layout->addWidget(first);
    layout->addWidget(second);
    KeyFilter::install(first, Conversions::KeyFilterMode::Digits);
    window.show();
    window.activateWindow();
    // Focus only moves between boxes of an active window, so the test waits for activation before
    // pressing Return.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QVERIFY(second->hasFocus());
    // Return must not leave any character behind in the box.
    QCOMPARE(first->text(), QString());
}

void TestKeyFilter::filteredButtonStillPressesWithSpace()
{
    QPushButton button(QStringLiteral("15"));
    KeyFilter::install(&button, Conversions::KeyFilterMode::Digits);
    QSignalSpy clicked(&button, &QPushButton::clicked);
    QTest::keyClick(&button, Qt::Key_Space);
    QCOMPARE(clicked.size(), 1);
    // A letter key must add no click.
    QTest::keyClick(&button, Qt::Key_A);
    QCOMPARE(clicked.size(), 1);
}

QTEST_MAIN(TestKeyFilter)
#include "tst_keyfilter.moc"
