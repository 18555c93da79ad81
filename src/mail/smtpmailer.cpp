#include "mail/smtpmailer.h"

#include "mail/mimetext.h"

#include "store/ansicodec.h"
#include "store/clock.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>

namespace {
const QString Crlf = QStringLiteral("\r\n");

// Carriage returns and line feeds would let a subject, a name or an address start a header line or
// an SMTP command of its own.
QString withoutLineBreaks(QString text)
{
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

// SMTP transparency: a line that begins with "." gets a second one, which the server removes, so a
// body line holding a lone "." cannot end the message early.
QByteArray withDotsDoubled(QByteArray content)
{
    content.replace("\r\n.", "\r\n..");
    if (content.startsWith('.'))
        content.prepend('.');
    return content;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
} // namespace

SmtpMailer::SmtpMailer(const QString& programFolder, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_programFolder(programFolder)
    , m_clock(clock)
{
    connect(&m_socket, &QSslSocket::readyRead, this, &SmtpMailer::receive);
    connect(&m_socket, &QSslSocket::sslErrors, this, &SmtpMailer::refuseCertificate);
    connect(&m_socket, &QSslSocket::encrypted, this, [this] {
        if (m_waitLoop)
            m_waitLoop->quit();
    });
    connect(&m_socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::SslHandshakeFailedError || !m_tlsFailure.isEmpty())
            return;
        m_tlsFailure =
            QStringLiteral("A secure connection to the mail server could not be made: ") + m_socket.errorString();
        if (m_waitLoop)
            m_waitLoop->quit();
    });
}

void SmtpMailer::setSignIn(const QString& user, const QString& password)
{
    m_user = user;
    m_password = password;
}

void SmtpMailer::addTrustedCertificates(const QList<QSslCertificate>& certificates)
{
    QSslConfiguration configuration = m_socket.sslConfiguration();
    configuration.addCaCertificates(certificates);
    m_socket.setSslConfiguration(configuration);
}

// Left unanswered, the errors make the socket end the handshake: nothing is sent to a server that
// cannot prove who it is.
void SmtpMailer::refuseCertificate(const QList<QSslError>& errors)
{
    QStringList reasons;
    for (const QSslError& error : errors)
        reasons << error.errorString();
    m_tlsFailure =
        QStringLiteral("The mail server's certificate could not be verified: ") + reasons.join(QStringLiteral("; "));
    if (m_waitLoop)
        m_waitLoop->quit();
}

SmtpMailer::~SmtpMailer()
{
    disconnect(&m_socket, nullptr, this, nullptr);
    m_socket.abort();
    if (m_waitLoop)
        m_waitLoop->quit();
}

void SmtpMailer::receive()
{
    const QByteArray data = m_socket.readAll();
    if (data.isEmpty())
        return;
    if (m_replyContinues)
        m_reply += QString::fromLatin1(data);
    else
        m_reply = QString::fromLatin1(data);
    // A reply is whole once its last line has ended: the network may cut it anywhere. "250-" opens
    // a reply of several lines, which ends with a line "250 ".
    const QStringList lines = m_reply.split(u'\n', Qt::SkipEmptyParts);
    const QString last = lines.isEmpty() ? QString() : lines.last();
    m_replyContinues = !m_reply.endsWith(u'\n') || (last.size() >= 4 && last.at(3) == u'-');
    if (m_waitLoop && !m_replyContinues)
        m_waitLoop->quit();
}

bool SmtpMailer::addAttachment(const QString& file, const QString& contentId)
{
    if (!QFileInfo(file).isFile())
        return false;
    const QString key = contentId.isEmpty() ? file : contentId;
    for (const auto& attachment : std::as_const(m_attachments)) {
        if (attachment.first == key)
            return false;
    }
    m_attachments.append({key, file});
    return true;
}

bool SmtpMailer::sendEmail(const QString& server, const QString& fromName, const QString& fromAddress,
                           const QString& toAddresses, const QString& subject, const QString& body)
{
    if (server.isEmpty() || fromName.isEmpty() || fromAddress.isEmpty() || toAddresses.isEmpty()) {
        emit statusUpdate(QStringLiteral("Missing Email Address"), Event::Failure);
        return false;
    }
    // An open socket means a send is already running (its wait let this call in). The running send
    // keeps its socket and its session log.
    if (m_socket.state() != QAbstractSocket::UnconnectedState) {
        emit statusUpdate(QStringLiteral("Internal Error "), Event::Failure);
        m_attachments.clear();
        return false;
    }
    if (m_saveSession)
        openSession();

    const QString name = withoutLineBreaks(fromName);
    const QString address = withoutLineBreaks(fromAddress);
    const QStringList recipients = splitRecipients(withoutLineBreaks(toAddresses));
    const QByteArray content =
        m_omitHeader ? AnsiCodec::encode(body + Crlf) : message(name, address, withoutLineBreaks(subject), body);
    const int at = address.indexOf(u'@');
    const QString domain = at < 0 ? address : address.mid(at + 1);

    const QPointer<SmtpMailer> alive(this);
    m_running = true;
    m_stopping = false;
    m_committed = false;
    const bool sent = runDialogue(server, domain, address, recipients, withDotsDoubled(content));
    if (!alive)
        return false;
    m_running = false;
    if (!sent && stopped())
        endStopped();
    m_socket.abort();
    if (sent)
        emit statusUpdate(outcome(), Event::Progress);
    m_attachments.clear();
    m_session.close();
    return sent;
}

void SmtpMailer::stop()
{
    if (!m_running)
        return;
    m_stopping = true;
    if (m_waitLoop)
        m_waitLoop->quit();
}

// A send stopped before the message's end went out: the server is told to forget the envelope and
// the message so far, which it never delivers without that end.
void SmtpMailer::endStopped()
{
    if (m_socket.state() == QAbstractSocket::ConnectedState) {
        sendLine(QStringLiteral("quit"));
        m_socket.flush();
    }
    emit statusUpdate(QStringLiteral("Sending stopped. Nothing was sent."), Event::Failure);
}

// What a send that went through says: plainly "Mail Sent", or how many recipients the server took,
// which it refused, and that a stop came too late.
QString SmtpMailer::outcome() const
{
    const bool late = m_stopping;
    if (m_refused.isEmpty() && !late)
        return QStringLiteral("Mail Sent");
    QString text =
        QStringLiteral("Mail Sent to %1 of %2 recipients").arg(m_accepted).arg(m_accepted + m_refused.size());
    if (!m_refused.isEmpty())
        text += QStringLiteral(". Refused: ") + m_refused.join(QStringLiteral(", "));
    return late ? QStringLiteral("Too late to stop: ") + text : text;
}

// The SMTP dialogue, one reply wait after each step. A failed wait has raised its own status and
// ends the dialogue.
bool SmtpMailer::runDialogue(const QString& server, const QString& domain, const QString& fromAddress,
                             const QStringList& recipients, const QByteArray& content)
{
    m_reply.clear();
    m_replyContinues = false;
    m_tlsFailure.clear();
    m_refused.clear();
    m_accepted = 0;
    if (m_security == Security::Tls)
        m_socket.connectToHostEncrypted(server, m_port);
    else
        m_socket.connectToHost(server, m_port);
    if (!waitForReply(QStringLiteral("220")))
        return false;
    emit statusUpdate(QStringLiteral("Connecting..."), Event::Progress);

    if (!greet(domain))
        return false;
    if (m_security == Security::StartTls && !startTls(domain))
        return false;
    if (!m_user.isEmpty() && !signIn())
        return false;
    emit statusUpdate(QStringLiteral("Connected"), Event::Progress);

    sendLine(QStringLiteral("mail from: <") + fromAddress + u'>');
    emit statusUpdate(QStringLiteral("Sending message..."), Event::Progress);
    if (!waitForReply(QStringLiteral("250")))
        return false;

    // A recipient the server refuses is left out; the others still get the message.
    QStringList addresses;
    for (const QString& recipient : recipients) {
        if (!recipient.trimmed().isEmpty())
            addresses << recipient.trimmed();
    }
    int accepted = 0;
    for (const QString& address : std::as_const(addresses)) {
        emit offeringRecipient(int(accepted + m_refused.size() + 1), int(addresses.size()));
        sendLine(QStringLiteral("RCPT TO: <") + address + u'>');
        const Reply reply = awaitReply(QStringLiteral("250"), true);
        if (reply == Reply::Failed)
            return false;
        if (reply == Reply::Refused)
            m_refused << address;
        else
            ++accepted;
    }
    if (accepted == 0 && !m_refused.isEmpty())
        return quitWith(QStringLiteral("The mail server refused every recipient: ") +
                        m_refused.join(QStringLiteral(", ")));
    m_accepted = accepted;

    sendLine(QStringLiteral("data"));
    if (!waitForReply(QStringLiteral("354")))
        return false;
    // The content's own last line break is followed by the one sendLine adds, then the lone dot.
    // From here on the message is out: a stop no longer holds it back.
    m_committed = true;
    sendBytes(content + "\r\n");
    sendLine(QStringLiteral("."));
    if (!waitForReply(QStringLiteral("250")))
        return false;

    sendLine(QStringLiteral("quit"));
    emit statusUpdate(QStringLiteral("Disconnecting..."), Event::Progress);
    return waitForReply(QStringLiteral("221"));
}

// HELO on a plain connection without sign-in, which every server takes; otherwise EHLO, whose reply
// lists what the server offers.
bool SmtpMailer::greet(const QString& domain)
{
    if (m_security == Security::None && m_user.isEmpty()) {
        sendLine(QStringLiteral("HELO ") + domain);
        return waitForReply(QStringLiteral("250"));
    }
    sendLine(QStringLiteral("EHLO ") + domain);
    if (!waitForReply(QStringLiteral("250")))
        return false;
    m_extensions.clear();
    for (const QString& line : m_answer.split(u'\n', Qt::SkipEmptyParts))
        m_extensions << line.mid(4).trimmed().toUpper();
    return true;
}

// The server must offer STARTTLS: without it the password and the message would go out readable.
bool SmtpMailer::startTls(const QString& domain)
{
    if (!m_extensions.contains(QLatin1String("STARTTLS")))
        return quitWith(
            QStringLiteral("The mail server does not offer a secure connection (STARTTLS). Nothing was sent."));
    sendLine(QStringLiteral("STARTTLS"));
    if (!waitForReply(QStringLiteral("220")))
        return false;
    m_socket.startClientEncryption();
    return waitForEncryption() && greet(domain);
}

// AUTH PLAIN where the server offers it, otherwise AUTH LOGIN. The lines that carry the user name and
// password are not written to the session log.
bool SmtpMailer::signIn()
{
    QStringList mechanisms;
    for (const QString& extension : std::as_const(m_extensions)) {
        if (extension.startsWith(QLatin1String("AUTH ")) || extension.startsWith(QLatin1String("AUTH=")))
            mechanisms << extension.mid(5).split(u' ', Qt::SkipEmptyParts);
    }
    const QByteArray user = m_user.toUtf8();
    const QByteArray password = m_password.toUtf8();
    Reply reply = Reply::Failed;
    if (mechanisms.contains(QLatin1String("PLAIN"))) {
        sendSecretLine("AUTH PLAIN " + (QByteArray(1, '\0') + user + '\0' + password).toBase64(),
                       QStringLiteral("AUTH PLAIN (not logged)"));
        reply = awaitReply(QStringLiteral("235"), true);
    } else if (mechanisms.contains(QLatin1String("LOGIN"))) {
        sendLine(QStringLiteral("AUTH LOGIN"));
        reply = awaitReply(QStringLiteral("334"), true);
        if (reply == Reply::Expected) {
            sendSecretLine(user.toBase64(), QStringLiteral("(user name not logged)"));
            reply = awaitReply(QStringLiteral("334"), true);
        }
        if (reply == Reply::Expected) {
            sendSecretLine(password.toBase64(), QStringLiteral("(password not logged)"));
            reply = awaitReply(QStringLiteral("235"), true);
        }
    } else {
        return quitWith(QStringLiteral(
            "The mail server offers no sign-in this program can use (PLAIN or LOGIN). Nothing was sent."));
    }
    if (reply == Reply::Refused)
        return quitWith(QStringLiteral("The mail server refused the sign-in"));
    return reply == Reply::Expected;
}

bool SmtpMailer::waitForEncryption()
{
    QElapsedTimer started;
    started.start();
    while (!m_socket.isEncrypted()) {
        if (!m_tlsFailure.isEmpty())
            return fail(m_tlsFailure);
        const qint64 left = qint64(m_responseTimeout) * 1000 - started.elapsed();
        if (left < 0)
            return fail(QStringLiteral("SMTP Timed Out"));
        if (!sleep(left))
            return false;
    }
    return true;
}

// Ends the session politely and reports the failure.
bool SmtpMailer::quitWith(const QString& text)
{
    sendLine(QStringLiteral("quit"));
    // Written out before the connection is dropped.
    m_socket.flush();
    return fail(text);
}

bool SmtpMailer::fail(const QString& text)
{
    emit statusUpdate(text, Event::Failure);
    return false;
}

// Sleeps in the event loop: the windows keep working, and an arrival wakes the wait at once. False
// when the sender was destroyed meanwhile, or stopped while the message can still be kept back.
bool SmtpMailer::sleep(qint64 milliseconds)
{
    if (stopped())
        return false;
    const QPointer<SmtpMailer> alive(this);
    QEventLoop loop;
    m_waitLoop = &loop;
    QTimer::singleShot(int(milliseconds) + 1, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    if (!alive)
        return false;
    m_waitLoop = nullptr;
    return !stopped();
}

bool SmtpMailer::stopped() const
{
    return m_stopping && !m_committed;
}

// Waits for a reply that starts with the expected code. No reply at all within ResponseTimeout
// seconds is a time-out; a reply with another code is looked at again at every new arrival until the
// wrong-code limit has passed since the wait began.
bool SmtpMailer::waitForReply(const QString& code)
{
    return awaitReply(code, false) == Reply::Expected;
}

// As waitForReply; when refusals count, a reply of 4xx or 5xx ends the wait at once as a refusal.
SmtpMailer::Reply SmtpMailer::awaitReply(const QString& code, bool refusalsCount)
{
    QElapsedTimer started;
    started.start();
    for (;;) {
        if (!m_tlsFailure.isEmpty()) {
            fail(m_tlsFailure);
            return Reply::Failed;
        }
        const bool answered = !m_reply.isEmpty() && !m_replyContinues;
        if (answered && m_reply.left(3).compare(code, Qt::CaseInsensitive) == 0) {
            m_answer = m_reply;
            m_reply.clear();
            return Reply::Expected;
        }
        if (answered && refusalsCount && (m_reply.startsWith(u'4') || m_reply.startsWith(u'5'))) {
            m_reply.clear();
            return Reply::Refused;
        }
        const qint64 limit = answered ? qint64(m_wrongCodeLimitMs) : qint64(m_responseTimeout) * 1000;
        const qint64 left = limit - started.elapsed();
        if (left < 0) {
            emit statusUpdate(answered ? QStringLiteral("Impromper SMTP Code") : QStringLiteral("SMTP Timed Out"),
                              Event::Failure);
            return Reply::Failed;
        }
        if (!sleep(left))
            return Reply::Failed;
    }
}

QStringList SmtpMailer::splitRecipients(const QString& recipients)
{
    if (recipients.contains(u','))
        return recipients.split(u',');
    if (recipients.contains(u';'))
        return recipients.split(u';');
    return {recipients};
}

void SmtpMailer::sendLine(const QString& text)
{
    sendBytes(AnsiCodec::encode(text + Crlf));
}

void SmtpMailer::sendSecretLine(const QByteArray& line, const QString& logged)
{
    m_socket.write(line + "\r\n");
    if (m_session.isOpen())
        m_session.write(AnsiCodec::encode(logged + Crlf));
}

void SmtpMailer::sendBytes(const QByteArray& bytes)
{
    m_socket.write(bytes);
    if (m_session.isOpen())
        m_session.write(bytes);
}

void SmtpMailer::openSession()
{
    m_session.setFileName(QDir(m_programFolder).filePath(QStringLiteral("session.txt")));
    // The log holds member addresses, so only its owner may read it.
    if (m_session.open(QIODevice::WriteOnly | QIODevice::Truncate))
        m_session.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The body goes as UTF-8 in quoted-printable, the subject and the sender's name as encoded words
// where they need them; the recipients are named only in the envelope, so the To line is the empty
// group.
QByteArray SmtpMailer::message(const QString& fromName, const QString& fromAddress, const QString& subject,
                               const QString& body) const
{
    const QByteArray header = "From: " + MimeText::displayName(fromName) + " <" + AnsiCodec::encode(fromAddress) +
                              ">\r\n" + dateLine().toLatin1() + "\r\nTo: undisclosed-recipients:;\r\n" +
                              "Subject: " + MimeText::headerText(subject) + "\r\n" +
                              mimeHeader(QLatin1String(Boundary)).toLatin1();
    return header + "\r\n" + MimeText::quotedPrintable(body) + "\r\n" + attachmentParts().toLatin1();
}

// English day and month names whatever the locale, and the local offset from UTC.
QString SmtpMailer::dateLine() const
{
    static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDateTime now = m_clock.now();
    const QDate date = now.date();
    const QTime time = now.time();
    const int offset = now.offsetFromUtc();
    const int minutes = qAbs(offset) / 60;
    return QStringLiteral("Date: ") + QLatin1String(days[date.dayOfWeek() - 1]) + QStringLiteral(", ") +
           twoDigits(date.day()) + u' ' + QLatin1String(months[date.month() - 1]) + u' ' +
           QString::number(date.year()) + u' ' + twoDigits(time.hour()) + u':' + twoDigits(time.minute()) + u':' +
           twoDigits(time.second()) + u' ' + (offset < 0 ? u'-' : u'+') + twoDigits(minutes / 60) +
           twoDigits(minutes % 60);
}

QString SmtpMailer::mimeHeader(const QString& boundary)
{
    return QStringLiteral("MIME-Version: 1.0") + Crlf + QStringLiteral("Content-Type: multipart/related; boundary=\"") +
           boundary + QStringLiteral("\"; type=\"text/html\"") + Crlf + Crlf +
           QStringLiteral("Text displayed only to non-MIME-compliant mailers") + Crlf + QStringLiteral("--") +
           boundary + Crlf + QStringLiteral("Content-Type: text/html; charset=utf-8") + Crlf +
           QStringLiteral("Content-Transfer-Encoding: quoted-printable") + Crlf;
}

QString SmtpMailer::attachmentParts() const
{
    const QString boundary = QLatin1String(Boundary);
    QString parts;
    for (const auto& attachment : m_attachments)
        parts += encodeFile(attachment.second, attachment.first, boundary);
    return parts + Crlf + QStringLiteral("--") + boundary + QStringLiteral("--") + Crlf;
}

QString SmtpMailer::encodeFile(const QString& path, const QString& contentId, const QString& boundary)
{
    const QString name = fileName(path, false);
    return Crlf + QStringLiteral("--") + boundary + Crlf +
           QStringLiteral("Content-Type: application/octet-stream; name=\"") + name + u'"' + Crlf +
           QStringLiteral("Content-ID: <") + contentId + u'>' + Crlf +
           QStringLiteral("Content-Transfer-Encoding: base64") + Crlf +
           QStringLiteral("Content-Disposition: attachment; filename=\"") + name + u'"' + Crlf + encodeBase64(path);
}

// Either separator ends a folder name, so paths of both platforms give their file name.
QString SmtpMailer::fileName(const QString& path, bool omitExtension)
{
    const int separator = qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    QString name = path.mid(separator + 1);
    if (omitExtension) {
        const int dot = name.lastIndexOf(u'.');
        if (dot >= 0)
            name.truncate(dot);
    }
    return name;
}

// Lines of 68 characters: a pending line is cut before a group of three bytes once it holds more
// than 64; the padded last group joins the last line, which may so reach 72.
QString SmtpMailer::encodeBase64(const QString& path)
{
    QByteArray bytes;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    QByteArray encoded = "\r\n";
    QByteArray line;
    qsizetype i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        if (line.size() > 64) {
            encoded += line + "\r\n";
            line.clear();
        }
        line += bytes.mid(i, 3).toBase64();
    }
    if (i < bytes.size())
        line += bytes.mid(i).toBase64();
    if (!line.isEmpty())
        encoded += line + "\r\n";
    return QString::fromLatin1(encoded);
}
