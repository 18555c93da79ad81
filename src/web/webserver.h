#pragma once

#include "web/requestlog.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QSslConfiguration>

#include <optional>

class WebApp;

// The HTTP side of the web booking: takes each parsed request to the application, writes its answer
// with the security headers every page carries, and logs one line per request.
class WebServer : public QAbstractHttpServer
{
public:
    WebServer(WebApp& app, RequestLog& log, QObject* parent = nullptr);

    // Listens on the address and port; with a TLS configuration only HTTPS is spoken. The port
    // listened on (the one given, or a free one for 0), or 0 when listening failed.
    quint16 start(const QHostAddress& address, quint16 port, std::optional<QSslConfiguration> tls);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    WebApp& m_app;
    RequestLog& m_log;
    bool m_tls = false;
};
