// linkstar-web serving HTTPS itself with --cert and --key: the pages come over TLS, the session cookie
// is Secure and browsers are told to keep to HTTPS.
#include "store/webpinstore.h"
#include "support/datafolder.h"
#include "webclient.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

class TestWebHttps : public QObject
{
    Q_OBJECT

private slots:
    void servesHttpsWithSecureCookies();
};

void TestWebHttps::servesHttpsWithSecureCookies()
{
    // LINKSTAR_BINARY_DIR is a compile-time string, so the literals join into one path to the
    // built service before the test starts it.
    const QString service = QStringLiteral(LINKSTAR_BINARY_DIR "/src/linkstar-web");
    QVERIFY2(QFile::exists(service), qPrintable(service));
    DataFolder folder;
    folder.addMember(101, QStringLiteral("SMITH"), QStringLiteral("JOHN"));
    // setPin returns 0 on success, so member 101 can sign in with 4711 below.
    QCOMPARE(WebPinStore(folder.filePath(QLatin1String(WebPinStore::FileName))).setPin(101, QStringLiteral("4711")), 0);
    QProcess openssl;
    openssl.setWorkingDirectory(folder.path());
    // Makes a self-signed certificate for localhost and an unencrypted key (-nodes), valid for two
    // days, as cert.pem and key.pem in the club folder, since that is openssl's working directory.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                   QStringLiteral("key.pem"), QStringLiteral("-out"), QStringLiteral("cert.pem"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=localhost")});
    // Generating a 2048-bit RSA key can be slow, hence the generous 60-second wait.
    QVERIFY(openssl.waitForFinished(60000));
    QCOMPARE(openssl.exitCode(), 0);

    // The service runs from an empty folder of its own, so its working directory is not the club
    // folder.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("web")));
    QProcess web;
    web.setWorkingDirectory(folder.filePath(QStringLiteral("web")));
    // Port 0 lets the system pick a free port; the service reports the port it got on its first
    // output line.
    web.start(service, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--club-folder"), folder.path(),
                        QStringLiteral("--cert"), folder.filePath(QStringLiteral("cert.pem")), QStringLiteral("--key"),
                        folder.filePath(QStringLiteral("key.pem"))});
    // Nothing is known about the port until that first line arrives.
    QVERIFY(web.waitForReadyRead(10000));
    const QRegularExpressionMatch address = QRegularExpression(QStringLiteral("https://127\\.0\\.0\\.1:(\\d+)/"))
                                                .match(QString::fromLatin1(web.readLine()));
    QVERIFY(address.hasMatch());
    WebClient browser(quint16(address.captured(1).toUInt()), true);
    const WebClient::Reply page = browser.get(QStringLiteral("/signin"));
    QCOMPARE(page.status, 200);
    // 31536000 seconds is 365 days.
    QCOMPARE(page.header("Strict-Transport-Security"), QByteArray("max-age=31536000"));
    const WebClient::Reply signedIn = browser.post(QStringLiteral("/signin"), {{"member", "101"}, {"pin", "4711"}});
    QCOMPARE(signedIn.status, 303);
    const QByteArray cookie = signedIn.header("Set-Cookie");
    QVERIFY(cookie.contains("; HttpOnly"));
    QVERIFY(cookie.contains("; SameSite=Strict"));
    // Unlike the plain-HTTP sign-in in tst_webpages, the cookie here must carry Secure.
    QVERIFY(cookie.contains("; Secure"));
    QVERIFY(browser.get(QStringLiteral("/days")).text().contains(QLatin1String("Signed in: JOHN SMITH")));
    // Stops the service and checks that it exits within ten seconds, so no server outlives the
    // test.
    web.terminate();
    QVERIFY(web.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(TestWebHttps)
#include "tst_webhttps.moc"
