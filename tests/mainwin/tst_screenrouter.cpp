// The main window's commands reach their screens, and the first start asks for the club's name.
#include "mainwin/mainwindow.h"
#include "mainwin/screenrouter.h"
#include "support/datafolder.h"
#include "support/fixedclock.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {
// Runs once the next modal window is up; the window is handed to the step.
void whenModalShows(const std::function<void(QWidget*)>& step)
{
    // A zero-delay timer fires only once an event loop runs, which here is the modal window's own
    // loop started by the caller's next line. The step must close or accept that window, or the
    // caller never returns. QTRY_VERIFY polls until a modal widget appears, or fails the test at
    // its timeout.
    QTimer::singleShot(0, [step] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        step(QApplication::activeModalWidget());
    });
}

// A main window with its router on a fresh data folder; a club name given is set before the window opens.
struct RoutedWindow
{
    // Runs nameClub from the initialiser of named, since members are built in declaration order:
    // this sits after folder exists and before the window is built. An empty name leaves the club
    // unnamed and named false.
    explicit RoutedWindow(const QString& clubName = QString())
        : named(nameClub(folder, clubName))
    {
    }
    // Writes the name into the in-memory settings without saving them, and returns whether a name
    // was given.
    static bool nameClub(DataFolder& folder, const QString& clubName)
    {
        folder.data().settings().ClubName = clubName;
        return !clubName.isEmpty();
    }

    DataFolder folder;
    const bool named; // the club's name is in the settings before the window reads them
    FixedClock clock{QDate(2026, 12, 13)};
    ScreenContext context{folder.data(), clock, folder.feedback()};
    MainWindow window{context};
    ScreenRouter* router = new ScreenRouter(window, context); // owned by the window
};
} // namespace

class TestScreenRouter : public QObject
{
    Q_OBJECT
private slots:
    void firstStartAsksForTheClubAndShowsIt();
    void aNamedClubIsNotAskedAgain();
    void afterTheFirstStartTheSheetHasRowsAndNewMembersGetCodes();
    void sendEmailOpensOneMailingWindow();
    void listingOpensTheSelectionAndStatisticsShowInTheList();
    void commandsOpenTheirScreens_data();
    void commandsOpenTheirScreens();
};

void TestScreenRouter::firstStartAsksForTheClubAndShowsIt()
{
    RoutedWindow routed;
    MainWindow& window = routed.window;
    DataFolder& folder = routed.folder;
    window.show();
    // With no club name, start opens the club-setup dialog modally; the step fills in the name and
    // presses OK so that start can return.
    whenModalShows([](QWidget* setup) {
        QCOMPARE(setup->objectName(), QStringLiteral("ClubSetup"));
        setup->findChild<QLineEdit*>("ClubNameBox")->setText(QStringLiteral("Pine Hollow Golf Club"));
        setup->findChild<QPushButton*>("OkButton")->click();
    });
    routed.router->start();
    QCOMPARE(window.findChild<QLabel*>("clubPanel")->text(), QStringLiteral("Pine Hollow Golf Club"));
    // Trimmed, so any padding the settings keep around the name does not affect the comparison.
    QCOMPARE(folder.data().settings().ClubName.trimmed(), QStringLiteral("Pine Hollow Golf Club"));
}

void TestScreenRouter::afterTheFirstStartTheSheetHasRowsAndNewMembersGetCodes()
{
    RoutedWindow routed;
    MainWindow& window = routed.window;
    window.show();
    whenModalShows([](QWidget* setup) {
        QTest::keyClicks(setup->findChild<QLineEdit*>("ClubNameBox"), QStringLiteral("Pine Hollow Golf Club"));
        setup->findChild<QPushButton*>("OkButton")->click();
    });
    routed.router->start();
    QVERIFY(!window.isLocked());

    // Operator entry by default: a day opens without a member number, with the day's rows from 06:00.
    QPushButton* day14 = nullptr;
    // The day buttons belong to the month the window shows, and the text 14 picks that day's
    // button; if several matched, the last one would be kept.
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->objectName().startsWith(QLatin1String("dayButton_")) && button->text() == QLatin1String("14"))
            day14 = button;
    QVERIFY(day14);
    day14->click();
    QWidget* sheet = nullptr;
    // The tee sheet opens as its own top-level window named rsv, so it is looked for among all
    // top-level widgets rather than among the main window's children.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("rsv") && top->isVisible())
            sheet = top;
    QVERIFY(sheet);
    auto* grid = sheet->findChild<QTableWidget*>("Grid1");
    // 96 rows eight minutes apart start at 06:00 and end at 06:00 + 95 × 8 min = 18:40.
    QCOMPARE(grid->rowCount(), 96);
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("06:00"));
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("06:08"));
    sheet->close();

    // A new member is given a three-digit code drawn at random.
    QString code;
    // The member screen is modal; the step reads the code it proposes and then closes it so
    // runCommand can return.
    whenModalShows([&code](QWidget* members) {
        code = members->findChild<QLineEdit*>("CodeBox")->text();
        members->close();
    });
    window.runCommand(MainCommand::AddMembers);
    QCOMPARE(code.size(), 3);
    // On failure, the message shows the code that was drawn.
    QVERIFY2(code.toInt() >= 100 && code.toInt() <= 999, qPrintable(code));
}

void TestScreenRouter::aNamedClubIsNotAskedAgain()
{
    RoutedWindow routed(QStringLiteral("Pine Hollow Golf Club"));
    MainWindow& window = routed.window;
    routed.router->start();
    // With a name already set, start opens no setup dialog, so no modal widget is active
    // afterward.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestScreenRouter::sendEmailOpensOneMailingWindow()
{
    RoutedWindow routed;
    MainWindow& window = routed.window;
    QVERIFY(window.action(MainCommand::SendEmail)->isEnabled());
    window.runCommand(MainCommand::SendEmail);
    // A second SendEmail must bring back the same mailing window rather than add one. Exactly one
    // child named cnt exists, shown as a separate window though owned by the main window.
    window.runCommand(MainCommand::SendEmail);
    const QList<QWidget*> mailing = window.findChildren<QWidget*>("cnt");
    QCOMPARE(mailing.size(), 1);
    QVERIFY(mailing[0]->isVisible());
    QVERIFY(mailing[0]->isWindow());
}

void TestScreenRouter::listingOpensTheSelectionAndStatisticsShowInTheList()
{
    RoutedWindow routed;
    MainWindow& window = routed.window;
    window.runCommand(MainCommand::MembershipListing);
    QWidget* selection = window.findChild<QWidget*>("sel");
    QVERIFY(selection && selection->isVisible());
    // While the selection screen is open the main window reports mode tag C, and invoking the
    // screen's exited member clears the tag.
    QCOMPARE(window.modeTag(), QStringLiteral("C"));
    QMetaObject::invokeMethod(selection, "exited");
    QVERIFY(window.modeTag().isEmpty());

    window.runCommand(MainCommand::DisplayStatistics);
    QWidget* list = nullptr;
    // Statistics open a top-level list named shw holding blist1, and unlike the listing they leave
    // no mode tag set.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("shw") && top->isVisible())
            list = top;
    }
    QVERIFY(list != nullptr);
    QVERIFY(list->findChild<QWidget*>("blist1"));
    QVERIFY(window.modeTag().isEmpty());
    list->close();
}

void TestScreenRouter::commandsOpenTheirScreens_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("caption");
    QTest::newRow("add members") << int(MainCommand::AddMembers) << "adm"
                                 << "Add Membership Record";
    QTest::newRow("edit members") << int(MainCommand::EditMembers) << "adm"
                                  << "Edit Membership Record";
    QTest::newRow("program defaults") << int(MainCommand::ProgramDefaults) << "sup"
                                      << "";
    QTest::newRow("tee-time defaults") << int(MainCommand::TeeTimeDefaults) << "tup"
                                       << "Tee -Time Reservation Default Settings ";
    QTest::newRow("restrict times") << int(MainCommand::RestrictTimes) << "rtm"
                                    << "Restricted Times";
    // Save and restore open the same screen and differ only by title.
    QTest::newRow("save files") << int(MainCommand::SaveFiles) << "pthr"
                                << "Backup";
    QTest::newRow("restore files") << int(MainCommand::RestoreFiles) << "pthr"
                                   << "Restore Files";
    QTest::newRow("purge members") << int(MainCommand::PurgeMemberRecords) << "pgm"
                                   << "Purge Membership Records";
}

void TestScreenRouter::commandsOpenTheirScreens()
{
    QFETCH(int, command);
    QFETCH(QString, screen);
    QFETCH(QString, caption);
    RoutedWindow routed(QStringLiteral("Pine Hollow Golf Club"));
    MainWindow& window = routed.window;
    window.show();
    QString seen, seenCaption;
    // The step records the modal window's name and title and closes it, so runCommand returns and
    // the results can be compared.
    whenModalShows([&](QWidget* modal) {
        seen = modal->objectName();
        seenCaption = modal->windowTitle();
        modal->close();
    });
    window.runCommand(MainCommand(command));
    QCOMPARE(seen, screen);
    if (!caption.isEmpty())
        QCOMPARE(seenCaption, caption);
    // Closing any of these screens leaves no mode tag behind.
    QVERIFY(window.modeTag().isEmpty());
}

QTEST_MAIN(TestScreenRouter)
#include "tst_screenrouter.moc"
