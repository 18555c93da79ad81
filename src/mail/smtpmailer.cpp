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
    connect(&m_socket, &QTcpSocket::readyRead, this, &SmtpMailer::receive);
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
    m_reply = QString::fromLatin1(data);
    if (m_waitLoop)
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
    const bool sent = runDialogue(server, domain, address, recipients, withDotsDoubled(content));
    if (!alive)
        return false;
    m_socket.abort();
    if (sent && m_refused.isEmpty())
        emit statusUpdate(QStringLiteral("Mail Sent"), Event::Progress);
    else if (sent)
        emit statusUpdate(QStringLiteral("Mail Sent to %1 of %2 recipients. Refused: %3")
                              .arg(m_accepted)
                              .arg(m_accepted + m_refused.size())
                              .arg(m_refused.join(QStringLiteral(", "))),
                          Event::Progress);
    m_attachments.clear();
    m_session.close();
    return sent;
}

// The SMTP dialogue, one reply wait after each step. A failed wait has raised its own status and
// ends the dialogue.
bool SmtpMailer::runDialogue(const QString& server, const QString& domain, const QString& fromAddress,
                             const QStringList& recipients, const QByteArray& content)
{
    m_reply.clear();
    m_refused.clear();
    m_accepted = 0;
    m_socket.connectToHost(server, m_port);
    if (!waitForReply(QStringLiteral("220")))
        return false;
    emit statusUpdate(QStringLiteral("Connecting..."), Event::Progress);

    sendLine(QStringLiteral("HELO ") + domain);
    if (!waitForReply(QStringLiteral("250")))
        return false;
    emit statusUpdate(QStringLiteral("Connected"), Event::Progress);

    sendLine(QStringLiteral("mail from: <") + fromAddress + u'>');
    emit statusUpdate(QStringLiteral("Sending message..."), Event::Progress);
    if (!waitForReply(QStringLiteral("250")))
        return false;

    // A recipient the server refuses is left out; the others still get the message.
    int accepted = 0;
    for (const QString& recipient : recipients) {
        const QString address = recipient.trimmed();
        if (address.isEmpty())
            continue;
        sendLine(QStringLiteral("RCPT TO: <") + address + u'>');
        const Reply reply = awaitReply(QStringLiteral("250"), true);
        if (reply == Reply::Failed)
            return false;
        if (reply == Reply::Refused)
            m_refused << address;
        else
            ++accepted;
    }
    if (accepted == 0 && !m_refused.isEmpty()) {
        sendLine(QStringLiteral("quit"));
        // Written out before the connection is dropped.
        m_socket.flush();
        emit statusUpdate(QStringLiteral("The mail server refused every recipient: ") +
                              m_refused.join(QStringLiteral(", ")),
                          Event::Failure);
        return false;
    }
    m_accepted = accepted;

    sendLine(QStringLiteral("data"));
    if (!waitForReply(QStringLiteral("354")))
        return false;
    // The content's own last line break is followed by the one sendLine adds, then the lone dot.
    sendBytes(content + "\r\n");
    sendLine(QStringLiteral("."));
    if (!waitForReply(QStringLiteral("250")))
        return false;

    sendLine(QStringLiteral("quit"));
    emit statusUpdate(QStringLiteral("Disconnecting..."), Event::Progress);
    return waitForReply(QStringLiteral("221"));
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
    const QPointer<SmtpMailer> alive(this);
    QElapsedTimer started;
    started.start();
    for (;;) {
        const bool answered = !m_reply.isEmpty();
        if (answered && m_reply.left(3).compare(code, Qt::CaseInsensitive) == 0) {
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
        // Sleep in the event loop: the windows keep working, and an arrival wakes the wait at once.
        QEventLoop loop;
        m_waitLoop = &loop;
        QTimer::singleShot(int(left) + 1, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        if (!alive)
            return Reply::Failed;
        m_waitLoop = nullptr;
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
