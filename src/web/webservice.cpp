/*
 * Starts the members' web booking from the command line. The options are checked, and an optional
 * TLS configuration is loaded from PEM files. The folder's tset.txt is then prepared for member
 * entry before the data set is opened, so that the data set opens with it. WebApp, RequestLog and
 * WebServer are built on the stack and must outlive QCoreApplication::exec, which run returns
 * into. Each failure is reported on stderr with exit code 1; a failed data.open reports through
 * ConsoleFeedback instead.
 */
#include "web/webservice.h"

#include "store/clock.h"
#include "store/dataset.h"
#include "store/feedback.h"
#include "store/fileerror.h"
#include "store/settingsstore.h"
#include "web/requestlog.h"
#include "web/webapp.h"
#include "web/webserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSslCertificate>
#include <QSslKey>

#include <cstdio>

namespace {
// Start-up messages go to the standard error: there is no one at a screen.
class ConsoleFeedback : public Feedback
{
public:
    // The title and icon are dropped; each message becomes one stderr line.
    void message(const QString& text, const QString&, Icon) override
    {
        std::fprintf(stderr, "linkstar-web: %s\n", qPrintable(text));
    }
    void pointerNote(const QString&) override {}
    void beep() override {}

protected:
    // Any question is answered No, since no one is there to answer at start-up.
    Answer ask(const QString&, const QString&, Buttons, Icon, Default) override { return Answer::No; }
};

int fail(const QString& text)
{
    std::fprintf(stderr, "linkstar-web: %s\n", qPrintable(text));
    return 1;
}

// The folder of the shared files of a workstation's settings, as an absolute path ending in "/".
QString sharedFolderOf(const QString& clubFolder, const SettingsRecord& club)
{
    const QString prefix = DataSet::hostPrefixOf(club.HostDirectory);
    // A relative prefix is taken from the club folder: a prefix "shared" with the club folder
    // "/srv/club" gives "/srv/club/shared/".
    const QString path = QDir::isAbsolutePath(prefix) ? prefix : QDir(clubFolder).absoluteFilePath(prefix);
    return path.endsWith(u'/') ? path : path + u'/';
}

// The service books by the member rules only, so its own settings say member entry. On its first
// start it may take the rules and the shared files of a workstation's folder; a host directory
// given on the command line is kept in its settings too.
int prepareSettings(const QString& folder, const QString& clubFolder, QString hostDirectory)
{
    SettingsStore settings;
    const QString path = QDir(folder).filePath(QLatin1String(DataSet::SettingsFile));
    // An empty or absent tset.txt marks the first start; its size is read before settings.open.
    const bool firstStart = QFileInfo(path).size() == 0;
    if (const int error = settings.open(path))
        return error;
    settings.load();
    SettingsRecord& s = settings.record();
    // The club's rules are copied only on the first start; later starts keep this folder's own
    // settings even with --club-folder.
    if (firstStart && !clubFolder.isEmpty()) {
        SettingsStore club;
        if (const int error = club.open(QDir(clubFolder).filePath(QLatin1String(DataSet::SettingsFile))))
            return error;
        club.load();
        s = club.record();
        // A host directory given on the command line wins over the club's shared folder.
        if (hostDirectory.isEmpty())
            hostDirectory = sharedFolderOf(clubFolder, s);
    }
    // The settings record keeps 40 characters of it.
    if (hostDirectory.size() > 40)
        return FileError::BadFileName;
    // The file is written only when something changes: the first start, an entry mode other than
    // "M", or a new host directory. A plain restart leaves it untouched.
    const bool change = firstStart || s.EntryMode != QLatin1String("M") ||
                        (!hostDirectory.isEmpty() && s.HostDirectory != hostDirectory);
    s.EntryMode = QStringLiteral("M");
    if (!hostDirectory.isEmpty())
        s.HostDirectory = hostDirectory;
    // 0 means success; the store is closed whether or not it was saved.
    const int error = change ? settings.save() : 0;
    settings.close();
    return error;
}

std::optional<QSslConfiguration> tlsFrom(const QString& certFile, const QString& keyFile, QString& problem)
{
    QFile certText(certFile);
    QFile keyText(keyFile);
    // Both files must open; a missing --cert or --key leaves an empty path, which fails here.
    if (!certText.open(QIODevice::ReadOnly) || !keyText.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("cannot read the certificate or the key");
        return std::nullopt;
    }
    const QList<QSslCertificate> chain = QSslCertificate::fromData(certText.readAll(), QSsl::Pem);
    const QByteArray keyBytes = keyText.readAll();
    // The key is tried as RSA, then as EC, in PEM only; any other key ends in the "not PEM"
    // message.
    QSslKey key(keyBytes, QSsl::Rsa, QSsl::Pem);
    if (key.isNull())
        key = QSslKey(keyBytes, QSsl::Ec, QSsl::Pem);
    if (chain.isEmpty() || key.isNull()) {
        problem = QStringLiteral("the certificate or the key is not PEM");
        return std::nullopt;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(chain);
    tls.setPrivateKey(key);
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    // Browsers are not asked for certificates, and TLS below 1.2 is refused.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}
} // namespace

int WebService::run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Linkstar's web booking for the members"));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on (8080)."),
                                  QStringLiteral("N"), QStringLiteral("8080"));
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("Address to listen on (127.0.0.1)."),
                                    QStringLiteral("ADDR"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption cert(QStringLiteral("cert"), QStringLiteral("PEM certificate: serve HTTPS."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("PEM private key of the certificate."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption host(QStringLiteral("host-directory"),
                                  QStringLiteral("Folder of the shared data files, kept in this folder's tset.txt."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption club(QStringLiteral("club-folder"),
                                  QStringLiteral("On the first start, take the rules and the shared files of the "
                                                 "workstation in DIR."),
                                  QStringLiteral("DIR"));
    parser.addOptions({port, listen, cert, key, host, club});
    parser.process(arguments);

    bool portOk = false;
    // Port 0 passes and lets start pick a free port, the one printed below.
    const uint portNumber = parser.value(port).toUInt(&portOk);
    const QHostAddress address(parser.value(listen));
    // A host name makes a null QHostAddress, so only literal IP addresses are accepted.
    if (!portOk || portNumber > 65535 || address.isNull())
        return fail(QStringLiteral("--port takes 0 to 65535 and --listen an IP address"));
    std::optional<QSslConfiguration> tls;
    // Either option alone asks for HTTPS, and tlsFrom then fails on the other's empty path.
    if (parser.isSet(cert) || parser.isSet(key)) {
        QString problem;
        tls = tlsFrom(parser.value(cert), parser.value(key), problem);
        if (!tls)
            return fail(QStringLiteral("HTTPS needs --cert FILE and --key FILE: ") + problem);
    }

    const QString folder = QDir::currentPath();
    if (const int error = prepareSettings(folder, parser.value(club), parser.value(host)))
        return fail(error == FileError::BadFileName
                        ? QStringLiteral("the host directory must be a path of at most 40 characters")
                        : QStringLiteral("cannot write tset.txt (Error Number %1)").arg(error));
    ConsoleFeedback feedback;
    DataSet data(folder);
    if (!data.open(feedback))
        return 1;
    SystemClock clock;
    WebApp app(data, clock);
    RequestLog log(stdout);
    WebServer server(app, log);
    // The range check above keeps this cast exact.
    const quint16 listening = server.start(address, quint16(portNumber), tls);
    if (listening == 0)
        return fail(QStringLiteral("cannot listen on %1 port %2").arg(address.toString()).arg(portNumber));
    // IPv6 addresses are bracketed so the port stays apart in the printed URL, as in [::1]:8080.
    const QString shown =
        address.protocol() == QAbstractSocket::IPv6Protocol ? u'[' + address.toString() + u']' : address.toString();
    std::printf("Linkstar web booking for %s at %s://%s:%u/\n", qPrintable(data.dataPath(QString())),
                tls ? "https" : "http", qPrintable(shown), unsigned(listening));
    // stdout is buffered when it is a pipe, so the line is flushed before exec blocks.
    std::fflush(stdout);
    return QCoreApplication::exec();
}
