#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QTcpSocket;

// Watches one connection ahead of the HTTP parser: a request must arrive whole within 10 seconds,
// and its head and body may each be at most 16 KiB. A request that breaks a limit is answered and
// the connection closed before the parser sees it.
class ConnectionGuard : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype MaxHead = 16 * 1024;
    static constexpr qsizetype MaxBody = 16 * 1024;
    static constexpr int TimeoutMs = 10000;

    explicit ConnectionGuard(QTcpSocket* socket);

    // The guard of a socket, or nullptr.
    static ConnectionGuard* of(QTcpSocket* socket);

    // The request has been read whole and answered: the next one starts its own clock.
    void requestDone();
    // Milliseconds since the first byte of the current request.
    double elapsedMs() const;

signals:
    // A request refused by the guard: for the request log.
    void refused(const QByteArray& method, const QByteArray& path, int status, double ms);

private:
    void bytesArrived();
    void timedOut();
    void refuse(int status, const QByteArray& reason);
    void inspectHead();

    QTcpSocket* m_socket;
    QTimer m_timer;
    QElapsedTimer m_started;
    bool m_inRequest = false;
    bool m_refused = false;
    QByteArray m_head;
    bool m_headComplete = false;
    // Bytes the current request may have in all.
    qsizetype m_allowed = MaxHead;
    qsizetype m_received = 0;
};
