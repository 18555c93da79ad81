/*
 * Qt Test suite for the selection screen that ReportCommands::openSelection opens in mode "C"
 * (membership listing) or "L" (labels). Each test builds a Screen, which holds a report fixture
 * with three members, a clock fixed at 2025-03-07, a screen context and a recording printer
 * attached to the window. The test then drives the window's controls by object name and checks
 * four things: which controls are visible, what the lists hold, what reaches the report list
 * window or the printer, and how many beeps the feedback counted. cleanup runs after every test
 * and removes the shared list window and help windows, so no state carries over from one test to
 * the next.
 */
#include "recordingprinter.h"
#include "reportfixture.h"
#include "reports/reportcommands.h"
#include "reports/reportlistwindow.h"
#include "reports/selectionwindow.h"
#include "support/fixedclock.h"
#include "support/widgetfinder.h"
#include "ui/htmlhelp.h"
#include "ui/screencontext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

class TestSelectionWindow : public QObject
{
    Q_OBJECT
private:
    // Holds everything one test needs. Members are built in declaration order, so fixture and
    // clock exist before context is built from them.
    struct Screen
    {
        explicit Screen(const QString& mode)
            : context{*fixture.data, clock, fixture.feedback}
        {
            // The fourth argument puts SMALL in a different class from the other two: the Ladies
            // listing shows only 124, and the Men labels show JONES and SMITH.
            fixture.addAddressed(123, QStringLiteral("SMITH"), QStringLiteral("JOHN"));
            fixture.addAddressed(124, QStringLiteral("SMALL"), QStringLiteral("SAM"), 1);
            fixture.addAddressed(200, QStringLiteral("JONES"), QStringLiteral("JIM"));
            screen = ReportCommands::openSelection(context, mode);
            // Routes printing into printer, where tests read lines, texts, positions and the count
            // of finished documents.
            screen->setPrinter(&printer);
        }
        // The QPointer is null if the window has already been destroyed, and deleting a null
        // pointer does nothing.
        ~Screen() { delete screen; }
        template <typename T> T* control(const char* name) const { return findControl<T>(screen, name); }
        QComboBox* combo(const char* name) const { return control<QComboBox>(name); }
        // QWidget::isVisible is true only when the widget and all its parents are shown, so this
        // also needs the screen itself to be visible.
        bool shown(const char* name) const { return control<QWidget>(name)->isVisible(); }
        // Types into the member box and leaves it, as Tab does.
        void findMember(const QString& text)
        {
            // Focus first goes into the box and then moves to cmd1, so the box loses focus the way
            // it does when Tab is pressed. Focus changes only take effect in an active window,
            // which is why the callers wait for activation first.
            control<QLineEdit>("Text1")->setFocus();
            control<QLineEdit>("Text1")->setText(text);
            control<QPushButton>("cmd1")->setFocus();
        }

        ReportFixture fixture;
        // The listing header in listingPrints shows this date as 03-07-2025.
        FixedClock clock{QDate(2025, 3, 7)};
        ScreenContext context;
        RecordingPrinter printer;
        QPointer<SelectionWindow> screen;
    };

    // Collects the item texts in order, so that a whole combo list can be compared in one
    // QCOMPARE.
    static QStringList items(const QComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

private slots:
    // Qt Test calls this after each test function. Deleting the current list window keeps
    // ReportListWindow::current() from returning a window left by an earlier test.
    void cleanup()
    {
        delete ReportListWindow::current();
        HTMLHelp::instance().closeAll();
    }

    // With scope Total, every control tied to classes, sizes or a single member stays hidden. The
    // class list already defaults to Men even though it is not shown.
    void listingOpensForTotalOnDisplay()
    {
        Screen s(QStringLiteral("C"));
        QCOMPARE(s.screen->objectName(), QStringLiteral("sel"));
        QCOMPARE(s.screen->windowTitle(), QStringLiteral("Selection"));
        QVERIFY(s.screen->isVisible());
        QCOMPARE(items(s.combo("Combo1")), (QStringList{"Total", "By Class"}));
        QCOMPARE(s.combo("Combo1")->currentText(), QStringLiteral("Total"));
        QVERIFY(s.control<QRadioButton>("Opt1")->isChecked());
        QCOMPARE(s.control<QRadioButton>("Opt1")->text(), QStringLiteral("&Display"));
        QCOMPARE(s.control<QRadioButton>("Opt2")->text(), QStringLiteral("&Print"));
        QCOMPARE(items(s.combo("Combo2")), (QStringList{"Men", "Ladies", "Juniors", "Seniors", "A Class", "B Class"}));
        QCOMPARE(s.combo("Combo2")->currentText(), QStringLiteral("Men"));
        for (const char* hidden : {"Combo2", "Label2", "Label3", "Combo3", "Text1", "Frame2", "Combo4"})
            QVERIFY2(!s.shown(hidden), hidden);
        QCOMPARE(s.control<QPushButton>("cmd1")->text(), QStringLiteral("&Continue"));
        QCOMPARE(s.control<QPushButton>("cmd2")->text(), QStringLiteral("E&xit"));
    }

    // Label mode adds a Single scope, starts on Print, and shows the label sizes with the first
    // size selected.
    void labelsOpenForTotalOnPaperWithTheSizes()
    {
        Screen s(QStringLiteral("L"));
        QCOMPARE(items(s.combo("Combo1")), (QStringList{"Total", "By Class", "Single"}));
        QVERIFY(s.control<QRadioButton>("Opt2")->isChecked());
        QVERIFY(s.shown("Label3"));
        QCOMPARE(s.control<QLabel>("Label3")->text(), QStringLiteral("Label Sizes"));
        QCOMPARE(items(s.combo("Combo3")), (QStringList{"4\"x1\"x2 Page", "4\"x1.33\"x2 Page", "4\"x1.5\"x2 Page"}));
        QCOMPARE(s.combo("Combo3")->currentIndex(), 0);
    }

    void scopeShowsWhatItNeeds()
    {
        Screen s(QStringLiteral("L"));
        // Both lists carry a visible caption that leads to them.
        QVERIFY(s.shown("scopeCaption"));
        QCOMPARE(s.control<QLabel>("scopeCaption")->buddy(), s.combo("Combo1"));
        QCOMPARE(s.control<QLabel>("classCaption")->buddy(), s.combo("Combo2"));
        QVERIFY(!s.shown("classCaption"));
        // By Class (index 1) shows the class list and its caption, but not Label2.
        s.combo("Combo1")->setCurrentIndex(1);
        QVERIFY(s.shown("Combo2"));
        QVERIFY(s.shown("classCaption"));
        QVERIFY(!s.shown("Label2"));
        // Display is chosen first, so the Opt2 check below shows that choosing Single switches the
        // output back to Print.
        s.control<QRadioButton>("Opt1")->setChecked(true);
        s.combo("Combo1")->setCurrentIndex(2);
        QVERIFY(!s.shown("Combo2"));
        QVERIFY(!s.shown("classCaption"));
        for (const char* shown : {"Combo4", "Text1", "Frame2", "Label2"})
            QVERIFY2(s.shown(shown), shown);
        // A single label is printed.
        QVERIFY(s.control<QRadioButton>("Opt2")->isChecked());
        // Going back to Total hides both the class controls and the member controls again.
        s.combo("Combo1")->setCurrentIndex(0);
        QVERIFY(!s.shown("Combo2"));
        QVERIFY(!s.shown("Label2"));
    }

    // The size picked before switching to Display is not kept: printing comes back at size 0.
    void displayHidesTheSizesAndPrintBringsThemBack()
    {
        Screen s(QStringLiteral("L"));
        s.combo("Combo3")->setCurrentIndex(2);
        s.control<QRadioButton>("Opt1")->setChecked(true);
        QVERIFY(!s.shown("Combo3"));
        QVERIFY(!s.shown("Label3"));
        s.control<QRadioButton>("Opt2")->setChecked(true);
        QVERIFY(s.shown("Combo3"));
        QCOMPARE(s.combo("Combo3")->currentIndex(), 0);

        // In Single scope, clicking Display has no effect. Print stays checked and the sizes stay
        // visible.
        s.combo("Combo1")->setCurrentIndex(2);
        s.control<QRadioButton>("Opt1")->setChecked(true);
        QVERIFY(s.control<QRadioButton>("Opt2")->isChecked());
        QVERIFY(s.shown("Combo3"));
    }

    void aMemberNumberChoosesThatMember()
    {
        Screen s(QStringLiteral("L"));
        // The window must be active before findMember can move focus and before the focus check at
        // 151 can hold.
        s.screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.screen));
        s.combo("Combo1")->setCurrentIndex(2);
        s.findMember(QStringLiteral("123"));
        // An exact member number gives one entry, already selected, and focus moves to the member
        // list.
        QCOMPARE(s.combo("Combo4")->count(), 1);
        QCOMPARE(s.combo("Combo4")->currentIndex(), 0);
        QVERIFY(s.combo("Combo4")->hasFocus());
        QCOMPARE(s.control<QLineEdit>("Text1")->text(), QStringLiteral("123"));
        QCOMPARE(s.screen->currentMember().LastName.trimmed(), QStringLiteral("SMITH"));
    }

    void lettersListTheMembersToChooseFrom()
    {
        Screen s(QStringLiteral("L"));
        s.screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.screen));
        s.combo("Combo1")->setCurrentIndex(2);
        // "SM" matches SMALL and SMITH. Nothing is preselected, SMALL SAM is listed first, and
        // picking it writes its number 124 into the text box.
        s.findMember(QStringLiteral("SM"));
        QCOMPARE(s.combo("Combo4")->count(), 2);
        QCOMPARE(s.combo("Combo4")->currentIndex(), -1);
        QVERIFY(s.combo("Combo4")->itemText(0).startsWith(QLatin1String("SMALL SAM")));
        s.combo("Combo4")->setCurrentIndex(0);
        QCOMPARE(s.control<QLineEdit>("Text1")->text(), QStringLiteral("124"));
        QCOMPARE(s.screen->currentMember().MemberCode, qint16(124));
    }

    void anUnknownNumberBeepsAndFindsNobody()
    {
        Screen s(QStringLiteral("L"));
        s.screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.screen));
        s.combo("Combo1")->setCurrentIndex(2);
        // No member has number 777, so the list stays empty and exactly one beep is counted.
        s.findMember(QStringLiteral("777"));
        QCOMPARE(s.combo("Combo4")->count(), 0);
        QCOMPARE(s.fixture.feedback.beeps, 1);
    }

    void listingContinuesOnDisplayAndTheScreenStays()
    {
        Screen s(QStringLiteral("C"));
        // Index 1 of each list means By Class and Ladies. Continue puts a title and one member
        // line, 124 SMALL, into the list window. The selection screen stays open and nothing is
        // printed.
        s.combo("Combo1")->setCurrentIndex(1);
        s.combo("Combo2")->setCurrentIndex(1);
        s.control<QPushButton>("cmd1")->click();
        ReportListWindow* window = ReportListWindow::current();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Membership Listing LADIES"));
        QCOMPARE(window->lines().size(), 2);
        QVERIFY(window->lines().at(1).startsWith(QLatin1String("    124  SMALL")));
        QVERIFY(s.screen->isVisible());
        QVERIFY(s.printer.lines.isEmpty());
    }

    void listingPrints()
    {
        Screen s(QStringLiteral("C"));
        // Printing Total sends 3 + 4 texts. Text 1 is the header, with the fixed clock's date
        // shown as MM-DD-YYYY. The printer finishes exactly one document.
        s.control<QRadioButton>("Opt2")->setChecked(true);
        s.control<QPushButton>("cmd1")->click();
        QCOMPARE(s.printer.texts().size(), 3 + 4);
        QCOMPARE(s.printer.texts().at(1), QStringLiteral("   MEMBERSHIP LISTING:  TOTAL    03-07-2025"));
        QCOMPARE(s.printer.ended, 1);
    }

    void labelsCloseTheScreenAndPrint()
    {
        Screen s(QStringLiteral("L"));
        // By Class with the default Men class, and size index 1, the 1.33" sheet.
        s.combo("Combo1")->setCurrentIndex(1);
        s.combo("Combo3")->setCurrentIndex(1);
        s.control<QPushButton>("cmd1")->click();
        // The QPointer lets this check pass whether the screen was hidden or destroyed.
        QVERIFY(!s.screen || !s.screen->isVisible());
        // Class Men: JONES and SMITH on one row of the 1.33" sheet, which starts at 2.
        QCOMPARE(s.printer.lines.at(1).position, 2.0);
        QVERIFY(s.printer.texts().at(2).startsWith(QLatin1String("  JIM JONES")));
        QVERIFY(s.printer.texts().at(2).endsWith(QLatin1String("JOHN SMITH")));
        QCOMPARE(s.printer.ended, 1);
    }

    void singleLabelPrintsTheChosenMember()
    {
        Screen s(QStringLiteral("L"));
        s.screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.screen));
        s.combo("Combo1")->setCurrentIndex(2);
        s.findMember(QStringLiteral("200"));
        s.control<QPushButton>("cmd1")->click();
        // The label holds four lines: the name, two address lines padded with blanks, and a last
        // line carrying the member number.
        QCOMPARE(s.printer.texts().mid(2), (QStringList{"   JIM JONES", "   JONES STREET 1" + QString(18, u' '),
                                                        "   TOWN OF JONES" + QString(19, u' '), "   Z200      "}));
    }

    void singleLabelWithoutAMemberBeeps()
    {
        Screen s(QStringLiteral("L"));
        // Single scope with no member looked up: Continue only beeps, the screen stays open, and
        // nothing is printed.
        s.combo("Combo1")->setCurrentIndex(2);
        s.control<QPushButton>("cmd1")->click();
        QCOMPARE(s.fixture.feedback.beeps, 1);
        QVERIFY(s.screen->isVisible());
        QVERIFY(s.printer.lines.isEmpty());
    }

    void exitAndEscapeCloseTheScreen()
    {
        Screen s(QStringLiteral("C"));
        // Exit emits exited once and hides the screen. A second Screen, t, then shows that Escape
        // does the same.
        QSignalSpy exited(s.screen, &SelectionWindow::exited);
        s.control<QPushButton>("cmd2")->click();
        QCOMPARE(exited.count(), 1);
        QVERIFY(!s.screen->isVisible());

        Screen t(QStringLiteral("L"));
        QSignalSpy escaped(t.screen, &SelectionWindow::exited);
        QTest::keyClick(t.screen, Qt::Key_Escape);
        QCOMPARE(escaped.count(), 1);
        QVERIFY(!t.screen->isVisible());
    }

    void rightMouseButtonOpensItsHelpTopic()
    {
        Screen s(QStringLiteral("C"));
        // sendEvent delivers the context-menu event synchronously, so the help topic can be
        // checked on the very next line.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), s.screen->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(s.screen, &click);
        QCOMPARE(HTMLHelp::instance().currentTopic(), 50);
    }
};

// QTEST_MAIN supplies main() and runs every private slot. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestSelectionWindow)
#include "tst_selectionwindow.moc"
