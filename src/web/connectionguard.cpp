/*
 * Sits on a socket's readyRead ahead of the HTTP parser and limits each request by size and time.
 * The first bytes of a request start a single-shot timer and a clock. Each arrival is peeked
 * rather than consumed, so the parser still reads it. Bytes collect in the head until the blank
 * line; there the head length and any Content-Length are checked and the total allowance is set. A
 * breach answers with an error status and closes the connection, while a timeout aborts it, and
 * both emit refused. requestDone resets the counters for the next request.
 */
#include "web/connectionguard.h"

#include <QTcpSocket>

namespace {
// Takes one space-separated field of the first line, cut to 200 bytes. For "GET /days HTTP/1.1",
// index 0 gives GET and index 1 gives /days; a missing field gives an empty array.
QByteArray requestLineField(const QByteArray& head, int index)
{
    const QByteArray line = head.left(head.indexOf("\r\n"));
    return line.split(' ').value(index).left(200);
}
} // namespace

ConnectionGuard::ConnectionGuard(QTcpSocket* socket)
    : QObject(socket)
    , m_socket(socket)
{
    setObjectName(QStringLiteral("connectionGuard"));
    m_timer.setSingleShot(true);
    m_timer.setInterval(TimeoutMs);
    connect(&m_timer, &QTimer::timeout, this, &ConnectionGuard::timedOut);
    // Connected before the HTTP parser's own handler, so the guard sees every byte first.
    connect(socket, &QTcpSocket::readyRead, this, &ConnectionGuard::bytesArrived);
}

ConnectionGuard* ConnectionGuard::of(QTcpSocket* socket)
{
    return socket ? socket->findChild<ConnectionGuard*>(QStringLiteral("connectionGuard"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

double ConnectionGuard::elapsedMs() const
{
    return m_started.isValid() ? double(m_started.nsecsElapsed()) / 1e6 : 0.0;
}

void ConnectionGuard::requestDone()
{
    m_timer.stop();
    m_inRequest = false;
    m_head.clear();
    m_headComplete = false;
    m_allowed = MaxHead;
    m_received = 0;
}

void ConnectionGuard::bytesArrived()
{
    if (m_refused) {
        // Nothing more of a refused connection reaches the parser.
        m_socket->readAll();
        return;
    }
    if (!m_inRequest) {
        m_inRequest = true;
        m_started.start();
        m_timer.start();
    }
    // Peeking leaves the bytes in the socket for the parser's own read.
    const QByteArray fresh = m_socket->peek(m_socket->bytesAvailable());
    m_received += fresh.size();
    if (!m_headComplete) {
        m_head += fresh;
        inspectHead();
        return;
    }
    if (m_received > m_allowed)
        refuse(413, "Payload Too Large");
}

void ConnectionGuard::inspectHead()
{
    const qsizetype end = m_head.indexOf("\r\n\r\n");
    if (end < 0) {
        // With no blank line yet, a head already longer than MaxHead is refused without waiting
        // for more bytes.
        if (m_head.size() > MaxHead)
            refuse(431, "Request Header Fields Too Large");
        return;
    }
    if (end > MaxHead) {
        refuse(431, "Request Header Fields Too Large");
        return;
    }
    m_headComplete = true;
    for (const QByteArray& line : m_head.left(end).split('\n')) {
        const QByteArray lower = line.trimmed().toLower();
        if (lower.startsWith("content-length:")) {
            bool ok = false;
            const qlonglong length = lower.mid(15).trimmed().toLongLong(&ok);
            // A Content-Length that is not a number, is negative or is above MaxBody is refused at
            // once, before any body arrives.
            if (!ok || length < 0 || length > MaxBody) {
                refuse(413, "Payload Too Large");
                return;
            }
        }
    }
    // Past the head, the body has its own limit, whatever a Content-Length claims.
    m_allowed = end + 4 + MaxBody;
    m_head.truncate(end);
    if (m_received > m_allowed)
        refuse(413, "Payload Too Large");
}

void ConnectionGuard::refuse(int status, const QByteArray& reason)
{
    m_refused = true;
    m_timer.stop();
    emit refused(requestLineField(m_head, 0), requestLineField(m_head, 1), status, elapsedMs());
    m_socket->readAll();
    m_socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                    "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    m_socket->disconnectFromHost();
}

void ConnectionGuard::timedOut()
{
    // A timeout sends no answer; the connection is aborted at once and any later bytes are
    // discarded.
    emit refused(requestLineField(m_head, 0), requestLineField(m_head, 1), 408, elapsedMs());
    m_refused = true;
    m_socket->abort();
}
