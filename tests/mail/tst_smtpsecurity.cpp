// Sign-in and TLS against a real SMTP server (Python's aiosmtpd on 127.0.0.1) with a certificate
// made here by openssl: STARTTLS, TLS from the start, AUTH PLAIN and LOGIN, and the refusals that
// must send nothing.

#include "mail/smtpmailer.h"
#include "smtprecorder.h"
#include "support/fixedclock.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// The same address serves as the sign-in name and the sender.
const QString User = QStringLiteral("club@pine.org");
// The space and the non-ASCII letter make the password's UTF-8 bytes and their Base64 forms
// distinct from any plain ASCII text, which sharpens the log search in signsInAndDelivers.
const QString Password = QStringLiteral("s3cret pässword");
} // namespace

// Runs a fresh SmtpRecorder server and mail folder for each test, while the two certificate pairs
// are made once per run; each test configures a sender, sends one message through send, then
// checks the status texts and what the server recorded.
class TestSmtpSecurity : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all tests and needs openssl on the PATH; both certificates are loaded into
    // m_authority for the senders that are meant to trust them.
    void initTestCase();
    void init();
    void cleanup();

    void signsInAndDelivers_data();
    void signsInAndDelivers();
    void wrongPasswordSendsNothing_data();
    void wrongPasswordSendsNothing();
    void untrustedCertificateSendsNothing_data();
    void untrustedCertificateSendsNothing();
    void certificateForAnotherHostSendsNothing_data();
    void certificateForAnotherHostSendsNothing();
    void missingStartTlsSendsNothing();

private:
    // Shared data rows for the refusal tests, which run once over STARTTLS and once with TLS from
    // the start.
    static void securityRows();
    // A self-signed certificate and its key, <prefix>cert.pem and <prefix>key.pem.
    void makeCertificate(const QString& prefix, const QString& name, const QString& altName);
    // Starts the server with the certificate in the mode of the row (and the options given); prefix
    // picks the certificate.
    QString startServer(SmtpMailer::Security security, const QStringList& options, const QString& prefix = QString());
    // Sends one message; its status updates go to the spy.
    bool send(SmtpMailer& sender, QSignalSpy& spy);
    // Text of the most recent Failure update, or an empty string if there was none.
    static QString lastFailure(const QSignalSpy& spy);

    QTemporaryDir m_certificates;
    // Both self-signed certificates; the untrusted-certificate test deliberately does not hand
    // them to its sender.
    QList<QSslCertificate> m_authority;
    FixedClock m_clock{QDate(2024, 4, 12)};
    // Held by pointer so init can replace them for each test; cleanup destroys the server before
    // the folder whose path it was started with.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<SmtpRecorder> m_server;
};

void TestSmtpSecurity::initTestCase()
{
    QVERIFY(m_certificates.isValid());
    // A self-signed certificate for the address the tests connect to; only these tests trust it.
    makeCertificate(QString(), QStringLiteral("127.0.0.1"), QStringLiteral("IP:127.0.0.1"));
    // One for another host: trusted as well, but not for the address dialled.
    makeCertificate(QStringLiteral("other-"), QStringLiteral("mail.example.org"),
                    QStringLiteral("DNS:mail.example.org"));
    // The count check proves that openssl produced a file holding exactly one readable certificate
    // before the second is added.
    m_authority = QSslCertificate::fromPath(m_certificates.filePath(QStringLiteral("cert.pem")));
    QCOMPARE(m_authority.size(), 1);
    m_authority += QSslCertificate::fromPath(m_certificates.filePath(QStringLiteral("other-cert.pem")));
    QCOMPARE(m_authority.size(), 2);
}

void TestSmtpSecurity::makeCertificate(const QString& prefix, const QString& name, const QString& altName)
{
    QProcess openssl;
    openssl.setWorkingDirectory(m_certificates.path());
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                   prefix + QStringLiteral("key.pem"), QStringLiteral("-out"), prefix + QStringLiteral("cert.pem"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=") + name,
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=") + altName});
    // Generating a 2048-bit RSA key can be slow, hence the generous wait; a false return also
    // covers openssl failing to start at all.
    QVERIFY2(openssl.waitForFinished(60000), "openssl did not finish (is openssl installed?)");
    QCOMPARE(openssl.exitCode(), 0);
}

void TestSmtpSecurity::init()
{
    // Each test starts from an empty folder, so message counts begin at zero and session.txt holds
    // only this test's session.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_server = std::make_unique<SmtpRecorder>();
}

void TestSmtpSecurity::cleanup()
{
    m_server.reset();
    m_folder.reset();
}

void TestSmtpSecurity::securityRows()
{
    QTest::addColumn<SmtpMailer::Security>("security");
    QTest::newRow("STARTTLS") << SmtpMailer::Security::StartTls;
    QTest::newRow("TLS from the start") << SmtpMailer::Security::Tls;
}

QString TestSmtpSecurity::startServer(SmtpMailer::Security security, const QStringList& options, const QString& prefix)
{
    const QStringList files{m_certificates.filePath(prefix + QStringLiteral("cert.pem")),
                            m_certificates.filePath(prefix + QStringLiteral("key.pem"))};
    // Arguments are the mode flag, certificate and key in that order; with Security::None no TLS
    // arguments go out and the server speaks only plain SMTP. The returned text is empty when the
    // server started.
    const QString mode = security == SmtpMailer::Security::Tls ? QStringLiteral("--tls") : QStringLiteral("--starttls");
    const QStringList secure = security == SmtpMailer::Security::None ? QStringList() : QStringList{mode} + files;
    return m_server->start(m_folder->path(), secure + options);
}

bool TestSmtpSecurity::send(SmtpMailer& sender, QSignalSpy& spy)
{
    sender.setPort(m_server->port());
    sender.setResponseTimeout(10);
    sender.setWrongCodeLimit(2000);
    spy.clear();
    return sender.sendEmail(QStringLiteral("127.0.0.1"), QStringLiteral("Pine Hills Golf Club"), User,
                            QStringLiteral("a@x.org,b@x.org"), QStringLiteral("Spring opening"),
                            QStringLiteral("<p>The course opens on Monday.</p>"));
}

QString TestSmtpSecurity::lastFailure(const QSignalSpy& spy)
{
    // Walks backwards because a failed send may emit several updates and only the last Failure
    // explains it; argument 0 is the text and argument 1 the event kind.
    for (qsizetype i = spy.size() - 1; i >= 0; --i) {
        if (spy.at(i).at(1).value<SmtpMailer::Event>() == SmtpMailer::Event::Failure)
            return spy.at(i).at(0).toString();
    }
    return QString();
}

void TestSmtpSecurity::signsInAndDelivers_data()
{
    QTest::addColumn<SmtpMailer::Security>("security");
    QTest::addColumn<QStringList>("options");
    // The server accepts only this user:password pair; --login-only makes the rows force the AUTH
    // LOGIN exchange instead of AUTH PLAIN.
    const QStringList login{QStringLiteral("--login"), User + u':' + Password};
    QTest::newRow("STARTTLS, AUTH PLAIN") << SmtpMailer::Security::StartTls << login;
    QTest::newRow("STARTTLS, AUTH LOGIN only")
        << SmtpMailer::Security::StartTls << login + QStringList{QStringLiteral("--login-only")};
    QTest::newRow("TLS from the start, AUTH PLAIN") << SmtpMailer::Security::Tls << login;
    QTest::newRow("TLS from the start, AUTH LOGIN only")
        << SmtpMailer::Security::Tls << login + QStringList{QStringLiteral("--login-only")};
}

void TestSmtpSecurity::signsInAndDelivers()
{
    QFETCH(SmtpMailer::Security, security);
    QFETCH(QStringList, options);
    const QString failure = startServer(security, options);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    SmtpMailer sender(m_folder->path(), m_clock);
    sender.setSecurity(security);
    sender.setSignIn(User, Password);
    sender.addTrustedCertificates(m_authority);
    // Session saving writes session.txt, which the end of the test searches for secrets.
    sender.setSaveSession(true);
    QSignalSpy spy(&sender, &SmtpMailer::statusUpdate);
    // The same sender serves a second mailing as well as the first.
    for (int round = 1; round <= 2; ++round) {
        QVERIFY2(send(sender, spy), qPrintable(lastFailure(spy)));
        QCOMPARE(spy.last().at(0).toString(), QStringLiteral("Mail Sent"));
        // The server keeps every message it has received, so after round n it must hold n.
        const QList<QJsonObject> messages = m_server->messages();
        QCOMPARE(messages.size(), round);
        QVERIFY(messages.last().value(QLatin1String("tls")).toBool());
        QCOMPARE(messages.last().value(QLatin1String("login")).toString(), User);
        QCOMPARE(messages.last().value(QLatin1String("rcpt")).toArray().size(), 2);
    }

    // Neither the password nor its encoded forms reach the session log or a status text.
    QFile session(m_folder->filePath(QStringLiteral("session.txt")));
    QVERIFY(session.open(QIODevice::ReadOnly));
    const QByteArray log = session.readAll();
    QVERIFY(log.contains("AUTH"));
    // Three forms are checked: the raw UTF-8 password, its Base64 as sent alone in AUTH LOGIN, and
    // the Base64 of the NUL-separated user and password token used by AUTH PLAIN. The log must
    // still show that AUTH took place.
    for (const QByteArray& secret : {Password.toUtf8(), Password.toUtf8().toBase64(),
                                     ('\0' + User.toUtf8() + '\0' + Password.toUtf8()).toBase64()})
        QVERIFY(!log.contains(secret));
    for (const QList<QVariant>& update : std::as_const(spy))
        QVERIFY(!update.at(0).toString().contains(Password));
}

void TestSmtpSecurity::wrongPasswordSendsNothing_data()
{
    securityRows();
}

void TestSmtpSecurity::wrongPasswordSendsNothing()
{
    QFETCH(SmtpMailer::Security, security);
    const QString failure = startServer(security, {QStringLiteral("--login"), User + u':' + Password});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    SmtpMailer sender(m_folder->path(), m_clock);
    sender.setSecurity(security);
    sender.setSignIn(User, QStringLiteral("wrong"));
    sender.addTrustedCertificates(m_authority);
    QSignalSpy spy(&sender, &SmtpMailer::statusUpdate);
    QVERIFY(!send(sender, spy));
    QCOMPARE(lastFailure(spy), QStringLiteral("The mail server refused the sign-in"));
    QCOMPARE(m_server->messages().size(), 0);
}

void TestSmtpSecurity::untrustedCertificateSendsNothing_data()
{
    securityRows();
}

void TestSmtpSecurity::untrustedCertificateSendsNothing()
{
    QFETCH(SmtpMailer::Security, security);
    const QString failure = startServer(security, {QStringLiteral("--login"), User + u':' + Password});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    // The system does not know the server's own certificate.
    SmtpMailer sender(m_folder->path(), m_clock);
    sender.setSecurity(security);
    sender.setSignIn(User, Password);
    QSignalSpy spy(&sender, &SmtpMailer::statusUpdate);
    QVERIFY(!send(sender, spy));
    const QString text = lastFailure(spy);
    QVERIFY2(text.startsWith(QStringLiteral("The mail server's certificate could not be verified: ")),
             qPrintable(text));
    // The wording after the fixed prefix comes from the TLS library's error text, so only a
    // case-insensitive mention of self-signed is required.
    QVERIFY2(text.contains(QStringLiteral("self-signed"), Qt::CaseInsensitive), qPrintable(text));
    QCOMPARE(m_server->messages().size(), 0);
}

void TestSmtpSecurity::certificateForAnotherHostSendsNothing_data()
{
    securityRows();
}

void TestSmtpSecurity::certificateForAnotherHostSendsNothing()
{
    QFETCH(SmtpMailer::Security, security);
    // The other- prefix starts the server with the certificate for mail.example.org.
    const QString failure =
        startServer(security, {QStringLiteral("--login"), User + u':' + Password}, QStringLiteral("other-"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    // The certificate is trusted, but it names mail.example.org, not the address dialled.
    SmtpMailer sender(m_folder->path(), m_clock);
    sender.setSecurity(security);
    sender.setSignIn(User, Password);
    sender.addTrustedCertificates(m_authority);
    sender.setSaveSession(true);
    QSignalSpy spy(&sender, &SmtpMailer::statusUpdate);
    QVERIFY(!send(sender, spy));
    QCOMPARE(lastFailure(spy), QStringLiteral("The mail server's certificate could not be verified: The host name did "
                                              "not match any of the valid hosts for this certificate"));
    QCOMPARE(m_server->messages().size(), 0);
    // Not even the sign-in went out.
    QFile session(m_folder->filePath(QStringLiteral("session.txt")));
    QVERIFY(session.open(QIODevice::ReadOnly));
    // The absence of AUTH in the saved session shows the sender stopped at the certificate check,
    // before any credentials went out.
    QVERIFY(!session.readAll().contains("AUTH"));
}

void TestSmtpSecurity::missingStartTlsSendsNothing()
{
    // A server without STARTTLS that would take the mail in the clear.
    const QString failure = startServer(SmtpMailer::Security::None, {});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    SmtpMailer sender(m_folder->path(), m_clock);
    sender.setSecurity(SmtpMailer::Security::StartTls);
    sender.setSignIn(User, Password);
    sender.addTrustedCertificates(m_authority);
    QSignalSpy spy(&sender, &SmtpMailer::statusUpdate);
    QVERIFY(!send(sender, spy));
    QCOMPARE(lastFailure(spy),
             QStringLiteral("The mail server does not offer a secure connection (STARTTLS). Nothing was sent."));
    QCOMPARE(m_server->messages().size(), 0);
}

// No GUI is needed for sockets and processes, so a core application suffices here.
QTEST_GUILESS_MAIN(TestSmtpSecurity)
#include "tst_smtpsecurity.moc"
