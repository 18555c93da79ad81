#pragma once

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>

// The real mail server of the delivery tests (smtp_recorder.py, on aiosmtpd): started with the
// recorder's options, it records every message it takes in a file of the given folder.
class SmtpRecorder
{
public:
    ~SmtpRecorder() { stop(); }

    // An empty text when the server listens; otherwise what went wrong.
    QString start(const QString& folder, const QStringList& options = {})
    {
        m_file = QDir(folder).filePath(QStringLiteral("received.jsonl"));
        // Debian's interpreter is the one that has the packaged aiosmtpd.
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
        // The recorder lies beside the mail tests' data folder.
        const QString script = QDir::cleanPath(QStringLiteral(LINKSTAR_TEST_DATA "/../smtp_recorder.py"));
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(python, QStringList{script, m_file} + options);
        if (!m_server.waitForStarted(10000))
            return m_server.errorString();
        while (!m_server.canReadLine()) {
            if (!m_server.waitForReadyRead(15000))
                return QStringLiteral("the SMTP recorder did not report its port (is python3-aiosmtpd installed?)");
        }
        m_port = quint16(m_server.readLine().trimmed().toUInt());
        return m_port > 0 ? QString() : QStringLiteral("the SMTP recorder reported no port");
    }

    void stop()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.closeWriteChannel();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    quint16 port() const { return m_port; }

    // Every message recorded so far, oldest first.
    QList<QJsonObject> messages() const
    {
        QList<QJsonObject> messages;
        QFile file(m_file);
        if (!file.open(QIODevice::ReadOnly))
            return messages;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.trimmed().isEmpty())
                messages << QJsonDocument::fromJson(line).object();
        }
        return messages;
    }

private:
    QProcess m_server;
    QString m_file;
    quint16 m_port = 0;
};
