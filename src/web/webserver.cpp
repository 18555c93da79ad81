/*
 * Bridges Qt's HTTP server to WebApp. Each parsed request is copied into a WebRequest and handed
 * to WebApp::handle. The WebResponse is written back with fixed security headers first and then
 * the page's own headers. Connections come through a GuardedTcpServer, and its refusals are logged
 * through the same RequestLog as answered requests. A socket's ConnectionGuard, when there is one,
 * gives the elapsed time and is told when the request is done.
 */
#include "web/webserver.h"

#include "web/connectionguard.h"
#include "web/guardedtcpserver.h"
#include "web/webapp.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>

namespace {
// Any method not listed reaches WebApp as "UNKNOWN", never as an empty name.
QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Connect:
        return "CONNECT";
    case QHttpServerRequest::Method::Trace:
        return "TRACE";
    default:
        return "UNKNOWN";
    }
}
} // namespace

WebServer::WebServer(WebApp& app, RequestLog& log, QObject* parent)
    : QAbstractHttpServer(parent)
    , m_app(app)
    , m_log(log)
{
}

quint16 WebServer::start(const QHostAddress& address, quint16 port, std::optional<QSslConfiguration> tls)
{
    // Read before the configuration is moved into the server on the next line.
    m_tls = tls.has_value();
    auto* server = new GuardedTcpServer(std::move(tls), this);
    connect(server, &GuardedTcpServer::guardRefused, this,
            [this](const QByteArray& method, const QByteArray& path, int status, double ms) {
                m_log.write(method, path, status, ms);
            });
    // bind only follows a successful listen, so a failed start leaves nothing attached to this
    // server and returns 0.
    if (!server->listen(address, port)) {
        delete server;
        return 0;
    }
    bind(server);
    return server->serverPort();
}

bool WebServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    ConnectionGuard* guard = ConnectionGuard::of(socket);
    WebRequest web;
    web.method = methodName(request.method());
    web.path = request.url().path();
    web.query = request.query();
    web.cookies = WebRequest::parseCookies(request.value("cookie"));
    // A reverse proxy on this computer tells whether the member's browser came over HTTPS.
    web.secure = m_tls || (request.remoteAddress().isLoopback() &&
                           request.value("x-forwarded-proto").compare("https", Qt::CaseInsensitive) == 0);
    // startsWith also accepts a parameter such as "; charset=utf-8"; any other body leaves form
    // empty.
    if (request.value("content-type").startsWith("application/x-www-form-urlencoded"))
        web.form = WebRequest::parseForm(request.body());
    const WebResponse response = m_app.handle(web);

    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(QHttpServerResponder::StatusCode(response.status));
    responder.writeHeader("Content-Type", response.contentType);
    responder.writeHeader("Content-Length", QByteArray::number(response.body.size()));
    responder.writeHeader("X-Content-Type-Options", "nosniff");
    responder.writeHeader("X-Frame-Options", "DENY");
    responder.writeHeader("Referrer-Policy", "no-referrer");
    responder.writeHeader("Content-Security-Policy",
                          "default-src 'none'; style-src 'self'; img-src 'self'; form-action 'self'; "
                          "frame-ancestors 'none'; base-uri 'none'");
    // HSTS is sent only when this process speaks TLS itself, not when secure came from a proxy's
    // header.
    if (m_tls)
        responder.writeHeader("Strict-Transport-Security", "max-age=31536000");
    // The page's headers, such as a redirect's Location, follow the fixed ones.
    for (const auto& [name, value] : response.headers)
        responder.writeHeader(name, value);
    responder.writeBody(response.body);
    // The log gets the encoded path, not the decoded one WebApp saw; the time is 0 without a
    // guard.
    m_log.write(web.method, request.url().path(QUrl::FullyEncoded).toLatin1(), response.status,
                guard ? guard->elapsedMs() : 0.0);
    if (guard)
        guard->requestDone();
    // Returning true tells QAbstractHttpServer the request was answered, so missingHandler is not
    // called for it.
    return true;
}

void WebServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // Every request is handled above; this answers should the parser ever pass one by.
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
