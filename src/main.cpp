#include "backup/backupcopy.h"
#include "mainwin/mainwindow.h"
#include "mainwin/screenrouter.h"
#include "store/clock.h"
#include "store/dataset.h"
#include "store/singleinstanceguard.h"
#include "ui/qtfeedback.h"
#include "ui/windowservices.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Linkstar"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QtFeedback feedback;

    SingleInstanceGuard guard;
    if (!guard.acquire()) {
        feedback.message(QStringLiteral("Program Already Activated!"), QApplication::applicationName(),
                         Feedback::Icon::Warning);
        return 1;
    }

    // A restore killed part-way leaves the files it had replaced in a hidden folder: they go back.
    BackupCopy::removeLeftovers(QDir::currentPath());
    // The folder the program runs in is its data folder: tset.txt lies there, and so do the shared
    // files unless the settings name another host directory.
    DataSet dataSet(QDir::currentPath());
    dataSet.open(feedback);

    SystemClock clock;
    MainWindow window(ScreenContext{dataSet, clock, feedback});
    feedback.setParentWindow(&window);
    auto* router = new ScreenRouter(window, ScreenContext{dataSet, clock, feedback}); // owned by the window
    WindowServices::centreWindow(&window);
    window.show();
    QTimer::singleShot(0, router, &ScreenRouter::start);
    const int result = app.exec();
    dataSet.closeAll();
    return result;
}
