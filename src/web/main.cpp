/*
 * Creates and names the application object, then returns whatever WebService::run gives for the
 * command-line arguments.
 */
#include "web/webservice.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("linkstar-web"));
    return WebService::run(QCoreApplication::arguments());
}
