#include "store/dataset.h"
#include "store/singleinstanceguard.h"
#include "ui/qtfeedback.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Linkstar"));
    QtFeedback feedback;

    SingleInstanceGuard guard;
    if (!guard.acquire()) {
        feedback.message(QStringLiteral("Program Already Activated!"), QStringLiteral("Linkstar"),
                         Feedback::Icon::Warning);
        return 1;
    }

    DataSet dataSet(QDir::currentPath());
    dataSet.open(feedback);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral(" Norvane Linkstar"));
    window.resize(636, 288);
    window.show();
    const int result = app.exec();
    dataSet.closeAll();
    return result;
}
