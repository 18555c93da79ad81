#pragma once

#include <QSslConfiguration>
#include <QTcpServer>

#include <optional>

// The listening socket of the web service: every connection gets its guard before the HTTP parser
// sees it, and with a certificate every connection speaks TLS.
class GuardedTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    explicit GuardedTcpServer(std::optional<QSslConfiguration> tls, QObject* parent = nullptr);

signals:
    void guardRefused(const QByteArray& method, const QByteArray& path, int status, double ms);

protected:
    void incomingConnection(qintptr handle) override;

private:
    std::optional<QSslConfiguration> m_tls;
};
