#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslSocket>
#include <QString>
#include <QStringList>

class Clock;
class QEventLoop;

// The mail sender: sends one HTML message, as MIME multipart/related with optional Base64 file
// attachments, to one or more recipients over an SMTP dialogue on a TCP socket. Progress and failures
// are reported only through statusUpdate; the caller decides what to show.
//
// While it waits for the server the sender runs the event loop, so the windows stay alive, a send can
// be stopped, and the user may even press the send button again (that second send fails with
// "Internal Error ").
// Destroying the sender during a send ends the send at once; sendEmail then returns false without
// touching the destroyed object.
class SmtpMailer : public QObject
{
    Q_OBJECT
public:
    // programFolder receives session.txt when the session is saved; clock dates the messages.
    SmtpMailer(const QString& programFolder, const Clock& clock, QObject* parent = nullptr);
    ~SmtpMailer() override;

    int responseTimeout() const { return m_responseTimeout; }
    void setResponseTimeout(int seconds) { m_responseTimeout = seconds; }
    void setOmitHeader(bool on) { m_omitHeader = on; }
    void setSaveSession(bool on) { m_saveSession = on; }

    // The mail server's port (25) and how long a wrong reply code may stand before the wait gives up
    // (50 s); tests shorten both.
    void setPort(quint16 port) { m_port = port; }
    void setWrongCodeLimit(int milliseconds) { m_wrongCodeLimitMs = milliseconds; }

    // How the connection is protected: not at all, switched to TLS by STARTTLS after the greeting,
    // or TLS from the start. With protection the server's certificate must be trusted by the system.
    enum class Security { None, StartTls, Tls };
    Q_ENUM(Security)
    void setSecurity(Security security) { m_security = security; }
    // The sign-in; none when the user name is empty.
    void setSignIn(const QString& user, const QString& password);
    // Certificates trusted besides the system's: a test server's own authority.
    void addTrustedCertificates(const QList<QSslCertificate>& certificates);

    // Queues a file under a content ID (the file name when the ID is empty). False, and nothing
    // queued, when the file does not exist or the ID is already queued.
    bool addAttachment(const QString& file, const QString& contentId);

    // True when the server accepted the message and the session ended normally. The recipients are
    // one address or several separated by "," (or by ";" when there is no ",").
    bool sendEmail(const QString& server, const QString& fromName, const QString& fromAddress,
                   const QString& toAddresses, const QString& subject, const QString& body);

    // Asks the send in progress to stop. Until the message's end has gone to the server the send ends
    // at its next wait, quits the session and nothing is sent; after it, the message is out and the
    // send ends as usual, saying it was too late to stop. Nothing happens when no send is running.
    void stop();

    static QString mimeHeader(const QString& boundary);
    static QString encodeFile(const QString& path, const QString& contentId, const QString& boundary);
    static QString fileName(const QString& path, bool omitExtension);
    static QString encodeBase64(const QString& path);

    static constexpr const char* Boundary = "NextMimePart";
    static constexpr quint16 SmtpPort = 25;
    static constexpr int DefaultResponseTimeout = 25;
    static constexpr int DefaultWrongCodeLimitMs = 50000;

    // What a status update tells: a step of the send or its success, or the failure that ended it.
    enum class Event { Progress, Failure };
    Q_ENUM(Event)

signals:
    void statusUpdate(const QString& text, SmtpMailer::Event event);
    // Raised as each recipient is offered to the server: the first is 1; total counts the
    // recipients of the send.
    void offeringRecipient(int recipient, int total);

private:
    bool runDialogue(const QString& server, const QString& domain, const QString& fromAddress,
                     const QStringList& recipients, const QByteArray& content);
    enum class Reply { Expected, Refused, Failed };
    bool greet(const QString& domain);
    bool startTls(const QString& domain);
    bool signIn();
    bool waitForEncryption();
    bool fail(const QString& text);
    bool quitWith(const QString& text);
    bool sleep(qint64 milliseconds);
    bool stopped() const;
    bool waitForReply(const QString& code);
    Reply awaitReply(const QString& code, bool refusalsCount);
    void endStopped();
    QString outcome() const;
    static QStringList splitRecipients(const QString& recipients);
    QString attachmentParts() const;
    QByteArray message(const QString& fromName, const QString& fromAddress, const QString& subject,
                       const QString& body) const;
    QString dateLine() const;
    void sendLine(const QString& text);
    void sendSecretLine(const QByteArray& line, const QString& logged);
    void sendBytes(const QByteArray& bytes);
    void openSession();
    void receive();
    void refuseCertificate(const QList<QSslError>& errors);

    QString m_programFolder;
    const Clock& m_clock;
    QSslSocket m_socket;
    // The last reply received; every arrival replaces it, unless it continues a reply not yet whole
    // (a line not yet ended, or one of several lines). A successful wait moves it to m_answer.
    QString m_reply;
    bool m_replyContinues = false;
    QString m_answer;
    // What the server offered after EHLO, one keyword a line ("STARTTLS", "AUTH PLAIN LOGIN").
    QStringList m_extensions;
    // Why the secure connection failed (the certificate not trusted, ...); set during the handshake.
    QString m_tlsFailure;
    Security m_security = Security::None;
    QString m_user;
    QString m_password;
    // The recipients of the send in progress that the server accepted, and those it refused.
    int m_accepted = 0;
    QStringList m_refused;
    // A send is running; a stop was asked for; the message's end has gone to the server, so a stop
    // can no longer keep it back.
    bool m_running = false;
    bool m_stopping = false;
    bool m_committed = false;
    // Insertion order is the order of the parts in the message: content ID → file path.
    QList<QPair<QString, QString>> m_attachments;
    int m_responseTimeout = DefaultResponseTimeout;
    int m_wrongCodeLimitMs = DefaultWrongCodeLimitMs;
    quint16 m_port = SmtpPort;
    bool m_omitHeader = false;
    bool m_saveSession = false;
    QFile m_session;
    // The event loop of the wait in progress, woken by arrivals and by destruction.
    QEventLoop* m_waitLoop = nullptr;
};
