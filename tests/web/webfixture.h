#pragma once

#include "booking/bookingfixture.h"
#include "store/webpinstore.h"
#include "web/requestlog.h"
#include "web/webapp.h"
#include "web/webserver.h"
#include "webclient.h"

#include <QFile>
#include <QTemporaryFile>

#include <cstdio>

// The club of the booking tests (member entry, today Friday 1 March 2024) with members may book
// from today to 7 days ahead, each member's PIN set, and the web service listening on a free port.
class WebFixture : public BookingFixture
{
public:
    static constexpr const char* SmithPin = "4711";
    static constexpr const char* JonesPin = "2468";

    WebFixture()
        : app(*data, clock)
    {
        configure([](SettingsRecord& s) {
            s.MinLeadDays = 0;
            s.MaxLeadDays = 7;
        });
        QVERIFY(logFile.open());
        log = std::fopen(QFile::encodeName(logFile.fileName()).constData(), "w");
        QVERIFY(log);
        requestLog = std::make_unique<RequestLog>(log);
        server = std::make_unique<WebServer>(app, *requestLog);
        port = server->start(QHostAddress::LocalHost, 0, std::nullopt);
        QVERIFY(port != 0);
        QCOMPARE(pins().setPin(Smith, QLatin1String(SmithPin)), 0);
        QCOMPARE(pins().setPin(Jones, QLatin1String(JonesPin)), 0);
    }
    ~WebFixture()
    {
        server.reset();
        std::fclose(log);
    }

    WebPinStore pins() const { return WebPinStore(data->dataPath(QLatin1String(WebPinStore::FileName))); }

    // A browser signed in as the member.
    std::unique_ptr<WebClient> signedIn(int code, const char* pin)
    {
        auto client = std::make_unique<WebClient>(port);
        const WebClient::Reply reply =
            client->post(QStringLiteral("/signin"), {{"member", QString::number(code)}, {"pin", QLatin1String(pin)}});
        if (reply.status != 303 || client->cookie().isEmpty())
            qWarning("sign-in failed: %d", reply.status);
        return client;
    }

    QByteArray logText() const
    {
        QFile file(logFile.fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The bytes of record n of a data file, straight from the disk.
    QByteArray recordBytes(const char* fileName, int length, int number) const
    {
        QFile file(data->dataPath(QLatin1String(fileName)));
        if (!file.open(QIODevice::ReadOnly) || !file.seek(qint64(number - 1) * length))
            return QByteArray();
        return file.read(length);
    }

    WebApp app;
    QTemporaryFile logFile;
    FILE* log = nullptr;
    std::unique_ptr<RequestLog> requestLog;
    std::unique_ptr<WebServer> server;
    quint16 port = 0;
};
