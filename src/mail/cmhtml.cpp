#include "mail/cmhtml.h"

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
QString withDotsDoubled(QString content)
{
    content.replace(QStringLiteral("\r\n."), QStringLiteral("\r\n.."));
    if (content.startsWith(u'.'))
        content.prepend(u'.');
    return content;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
} // namespace

CMHTML::CMHTML(const QString& programFolder, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_programFolder(programFolder)
    , m_clock(clock)
{
    connect(&m_socket, &QTcpSocket::readyRead, this, &CMHTML::receive);
}

CMHTML::~CMHTML()
{
    disconnect(&m_socket, nullptr, this, nullptr);
    m_socket.abort();
    if (m_waitLoop)
        m_waitLoop->quit();
}

void CMHTML::receive()
{
    const QByteArray data = m_socket.readAll();
    if (data.isEmpty())
        return;
    m_reply = QString::fromLatin1(data);
    if (m_waitLoop)
        m_waitLoop->quit();
}

bool CMHTML::AddAttachment(const QString& vsfilename, const QString& vsContentID)
{
    if (!QFileInfo(vsfilename).isFile())
        return false;
    const QString key = vsContentID.isEmpty() ? vsfilename : vsContentID;
    for (const auto& attachment : std::as_const(m_attachments)) {
        if (attachment.first == key)
            return false;
    }
    m_attachments.append({key, vsfilename});
    return true;
}

bool CMHTML::SendEmail(const QString& vsMailServerName, const QString& vsFromName, const QString& vsFromEmailAddress,
                       const QString& vsToEmailAddress, const QString& vsEmailSubject,
                       const QString& vsEmailBodyOfMessage)
{
    if (vsMailServerName.isEmpty() || vsFromName.isEmpty() || vsFromEmailAddress.isEmpty() ||
        vsToEmailAddress.isEmpty()) {
        emit StatusUpdate(QStringLiteral("Missing Email Address"), 2);
        return false;
    }
    // An open socket means a send is already running (its wait let this call in). The running send
    // keeps its socket and its session log.
    if (m_socket.state() != QAbstractSocket::UnconnectedState) {
        emit StatusUpdate(QStringLiteral("Internal Error "), 2);
        m_attachments.clear();
        return false;
    }
    if (m_saveSession)
        openSession();

    const QString fromName = withoutLineBreaks(vsFromName);
    const QString fromAddress = withoutLineBreaks(vsFromEmailAddress);
    const QStringList recipients = SplitRecipients(withoutLineBreaks(vsToEmailAddress));
    const QString content =
        m_omitHeader ? vsEmailBodyOfMessage + Crlf
                     : message(fromName, fromAddress, withoutLineBreaks(vsEmailSubject), vsEmailBodyOfMessage);
    const int at = fromAddress.indexOf(u'@');
    const QString domain = at < 0 ? fromAddress : fromAddress.mid(at + 1);

    const QPointer<CMHTML> alive(this);
    const bool sent = RunDialogue(vsMailServerName, domain, fromAddress, recipients, withDotsDoubled(content));
    if (!alive)
        return false;
    m_socket.abort();
    if (sent)
        emit StatusUpdate(QStringLiteral("Mail Sent"), 0);
    m_attachments.clear();
    m_session.close();
    return sent;
}

// The SMTP dialogue, one reply wait after each step. A failed wait has raised its own status and
// ends the dialogue.
bool CMHTML::RunDialogue(const QString& server, const QString& domain, const QString& fromAddress,
                         const QStringList& recipients, const QString& content)
{
    m_reply.clear();
    m_socket.connectToHost(server, m_port);
    if (!WaitForReply(QStringLiteral("220")))
        return false;
    emit StatusUpdate(QStringLiteral("Connecting..."), 0);

    SendLine(QStringLiteral("HELO ") + domain);
    if (!WaitForReply(QStringLiteral("250")))
        return false;
    emit StatusUpdate(QStringLiteral("Connected"), 0);

    SendLine(QStringLiteral("mail from: <") + fromAddress + u'>');
    emit StatusUpdate(QStringLiteral("Sending message..."), 0);
    if (!WaitForReply(QStringLiteral("250")))
        return false;

    for (const QString& recipient : recipients) {
        const QString address = recipient.trimmed();
        if (address.isEmpty())
            continue;
        SendLine(QStringLiteral("RCPT TO: <") + address + u'>');
        if (!WaitForReply(QStringLiteral("250")))
            return false;
    }

    SendLine(QStringLiteral("data"));
    if (!WaitForReply(QStringLiteral("354")))
        return false;
    // The content's own last line break is followed by the one SendLine adds, then the lone dot.
    SendLine(content);
    SendLine(QStringLiteral("."));
    if (!WaitForReply(QStringLiteral("250")))
        return false;

    SendLine(QStringLiteral("quit"));
    emit StatusUpdate(QStringLiteral("Disconnecting..."), 0);
    return WaitForReply(QStringLiteral("221"));
}

// Waits for a reply that starts with the expected code. No reply at all within ResponseTimeout
// seconds is a time-out; a reply with another code is looked at again at every new arrival until the
// wrong-code limit has passed since the wait began.
bool CMHTML::WaitForReply(const QString& vsCode)
{
    const QPointer<CMHTML> alive(this);
    QElapsedTimer started;
    started.start();
    for (;;) {
        const bool answered = !m_reply.isEmpty();
        if (answered && m_reply.left(3).compare(vsCode, Qt::CaseInsensitive) == 0) {
            m_reply.clear();
            return true;
        }
        const qint64 limit = answered ? qint64(m_wrongCodeLimitMs) : qint64(m_responseTimeout) * 1000;
        const qint64 left = limit - started.elapsed();
        if (left < 0) {
            emit StatusUpdate(answered ? QStringLiteral("Impromper SMTP Code") : QStringLiteral("SMTP Timed Out"), 2);
            return false;
        }
        // Sleep in the event loop: the windows keep working, and an arrival wakes the wait at once.
        QEventLoop loop;
        m_waitLoop = &loop;
        QTimer::singleShot(int(left) + 1, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        if (!alive)
            return false;
        m_waitLoop = nullptr;
    }
}

QStringList CMHTML::SplitRecipients(const QString& vsRecipients)
{
    if (vsRecipients.contains(u','))
        return vsRecipients.split(u',');
    if (vsRecipients.contains(u';'))
        return vsRecipients.split(u';');
    return {vsRecipients};
}

void CMHTML::SendLine(const QString& vsText)
{
    const QByteArray bytes = AnsiCodec::encode(vsText + Crlf);
    m_socket.write(bytes);
    if (m_session.isOpen())
        m_session.write(bytes);
}

void CMHTML::openSession()
{
    m_session.setFileName(QDir(m_programFolder).filePath(QStringLiteral("session.txt")));
    // The log holds member addresses, so only its owner may read it.
    if (m_session.open(QIODevice::WriteOnly | QIODevice::Truncate))
        m_session.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString CMHTML::message(const QString& fromName, const QString& fromAddress, const QString& subject,
                        const QString& body) const
{
    const QString header = QStringLiteral("From: \"") + fromName + QStringLiteral("\" <") + fromAddress + u'>' + Crlf +
                           dateLine() + Crlf + QStringLiteral("To: undisclosed recipients") + Crlf +
                           QStringLiteral("Subject: ") + subject + Crlf + GetMIMEHeader(QLatin1String(Boundary));
    return header + Crlf + body + Crlf + GetAttachmentParts();
}

// English day and month names whatever the locale, and the local offset from UTC.
QString CMHTML::dateLine() const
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

QString CMHTML::GetMIMEHeader(const QString& vsBoundaryID)
{
    return QStringLiteral("MIME-Version: 1.0") + Crlf + QStringLiteral("Content-Type: multipart/related; boundary=\"") +
           vsBoundaryID + QStringLiteral("\"; type=\"text/html\"") + Crlf + Crlf +
           QStringLiteral("Text displayed only to non-MIME-compliant mailers") + Crlf + QStringLiteral("--") +
           vsBoundaryID + Crlf + QStringLiteral("Content-Type: text/html; charset=us-ascii") + Crlf +
           QStringLiteral("Content-Transfer-Encoding: 7bit") + Crlf;
}

QString CMHTML::GetAttachmentParts() const
{
    const QString boundary = QLatin1String(Boundary);
    QString parts;
    for (const auto& attachment : m_attachments)
        parts += EncodeFile(attachment.second, attachment.first, boundary);
    return parts + Crlf + QStringLiteral("--") + boundary + QStringLiteral("--") + Crlf;
}

QString CMHTML::EncodeFile(const QString& vsFullPathname, const QString& vsCID, const QString& vsBoundaryID)
{
    const QString name = GetFilename(vsFullPathname, false);
    return Crlf + QStringLiteral("--") + vsBoundaryID + Crlf +
           QStringLiteral("Content-Type: application/octet-stream; name=\"") + name + u'"' + Crlf +
           QStringLiteral("Content-ID: <") + vsCID + u'>' + Crlf + QStringLiteral("Content-Transfer-Encoding: base64") +
           Crlf + QStringLiteral("Content-Disposition: attachment; filename=\"") + name + u'"' + Crlf +
           EncodeBase64(vsFullPathname);
}

// Either separator ends a folder name, so paths of both platforms give their file name.
QString CMHTML::GetFilename(const QString& vsFullPathname, bool vbOmitExtension)
{
    const int separator = qMax(vsFullPathname.lastIndexOf(u'\\'), vsFullPathname.lastIndexOf(u'/'));
    QString name = vsFullPathname.mid(separator + 1);
    if (vbOmitExtension) {
        const int dot = name.lastIndexOf(u'.');
        if (dot >= 0)
            name.truncate(dot);
    }
    return name;
}

// Lines of 68 characters: a pending line is cut before a group of three bytes once it holds more
// than 64; the padded last group joins the last line, which may so reach 72.
QString CMHTML::EncodeBase64(const QString& vsFullPathname)
{
    QByteArray bytes;
    QFile file(vsFullPathname);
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
