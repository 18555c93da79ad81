/*
 * Wraps each accepted descriptor in a TLS socket when a configuration was given, or in a plain
 * socket otherwise. It attaches a ConnectionGuard to each socket and forwards the guard's refusals
 * as guardRefused.
 */
#include "web/guardedtcpserver.h"

#include "web/connectionguard.h"

#include <QSslSocket>

GuardedTcpServer::GuardedTcpServer(std::optional<QSslConfiguration> tls, QObject* parent)
    : QTcpServer(parent)
    , m_tls(std::move(tls))
{
}

void GuardedTcpServer::incomingConnection(qintptr handle)
{
    QTcpSocket* socket = nullptr;
    if (m_tls) {
        auto* secure = new QSslSocket(this);
        // A descriptor the socket cannot take is dropped: the socket is deleted and no pending
        // connection is added.
        if (!secure->setSocketDescriptor(handle)) {
            delete secure;
            return;
        }
        secure->setSslConfiguration(*m_tls);
        secure->startServerEncryption();
        socket = secure;
    } else {
        socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(handle)) {
            delete socket;
            return;
        }
    }
    // The guard is created before the socket is queued, so its readyRead connection comes before
    // any made by whoever takes the pending connection.
    auto* guard = new ConnectionGuard(socket);
    connect(guard, &ConnectionGuard::refused, this, &GuardedTcpServer::guardRefused);
    addPendingConnection(socket);
}
