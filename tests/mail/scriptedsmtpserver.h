#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// A mail server on 127.0.0.1 that follows a script: a greeting (none = silent), a reply for each
// command verb (none = silent) and a reply to the end of the message data. It records every byte
// the client sends, the command lines and the message data.
class ScriptedSmtpServer
{
public:
    ScriptedSmtpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    quint16 port() const { return m_server.serverPort(); }

    QByteArray greeting = "220 fake.test ready\r\n";
    QHash<QString, QByteArray> replies{{QStringLiteral("HELO"), "250 fake.test\r\n"},
                                       {QStringLiteral("MAIL"), "250 ok\r\n"},
                                       {QStringLiteral("RCPT"), "250 ok\r\n"},
                                       {QStringLiteral("DATA"), "354 go ahead\r\n"},
                                       {QStringLiteral("QUIT"), "221 bye\r\n"}};
    QByteArray endOfData = "250 queued\r\n";
    // When above 0, every reply goes out in two pieces: its first cutAfter bytes, the rest 100 ms
    // later, as a slow network may deliver it.
    int cutAfter = 0;

    int connections = 0;
    bool clientClosed = false;
    QByteArray received;
    QStringList commands;
    // The message data as it came, up to and including the line break before the lone ".".
    QByteArray data;

    QStringList commandsOf(const QString& verb) const
    {
        QStringList found;
        for (const QString& command : commands) {
            if (command.section(u' ', 0, 0).compare(verb, Qt::CaseInsensitive) == 0)
                found << command;
        }
        return found;
    }

private:
    void accept()
    {
        m_client = m_server.nextPendingConnection();
        ++connections;
        m_pending.clear();
        m_inData = false;
        QObject::connect(m_client, &QTcpSocket::readyRead, &m_server, [this] { read(); });
        QObject::connect(m_client, &QTcpSocket::disconnected, &m_server, [this] { clientClosed = true; });
        if (!greeting.isEmpty())
            reply(greeting);
    }

    void read()
    {
        const QByteArray chunk = m_client->readAll();
        received += chunk;
        m_pending += chunk;
        for (;;) {
            if (m_inData) {
                const qsizetype end = m_pending.indexOf("\r\n.\r\n");
                if (end < 0)
                    return;
                data = m_pending.left(end + 2);
                m_pending.remove(0, end + 5);
                m_inData = false;
                reply(endOfData);
                continue;
            }
            const qsizetype end = m_pending.indexOf("\r\n");
            if (end < 0)
                return;
            const QString line = QString::fromLatin1(m_pending.left(end));
            m_pending.remove(0, end + 2);
            commands << line;
            const QString verb = line.section(u' ', 0, 0).toUpper();
            const QByteArray answer = replies.value(verb);
            if (!answer.isEmpty())
                reply(answer);
            if (verb == QLatin1String("DATA") && answer.startsWith("354"))
                m_inData = true;
            if (verb == QLatin1String("QUIT"))
                hangUp();
        }
    }

    void reply(const QByteArray& bytes)
    {
        if (cutAfter <= 0 || bytes.size() <= cutAfter) {
            m_client->write(bytes);
            return;
        }
        m_client->write(bytes.left(cutAfter));
        m_client->flush();
        const QPointer<QTcpSocket> client = m_client;
        const QByteArray rest = bytes.mid(cutAfter);
        QTimer::singleShot(100, &m_server, [client, rest] {
            if (client)
                client->write(rest);
        });
    }

    // After the last reply has gone, pieces included.
    void hangUp()
    {
        const QPointer<QTcpSocket> client = m_client;
        QTimer::singleShot(cutAfter > 0 ? 150 : 0, &m_server, [client] {
            if (client)
                client->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    QByteArray m_pending;
    bool m_inData = false;
};
