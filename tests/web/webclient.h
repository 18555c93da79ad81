#pragma once

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrlQuery>

// A member's browser for the tests: plain requests to the web service, one session cookie, no
// redirects followed, so each answer can be looked at as it came.
class WebClient
{
public:
    struct Reply
    {
        int status = 0;
        QByteArray body;
        QList<QNetworkReply::RawHeaderPair> headers;

        // Returns the first header whose name matches case-insensitively, or an empty array if
        // none does.
        QByteArray header(const QByteArray& name) const
        {
            for (const auto& [key, value] : headers) {
                if (key.compare(name, Qt::CaseInsensitive) == 0)
                    return value;
            }
            return QByteArray();
        }
        QString text() const { return QString::fromUtf8(body); }
        // The form token of the page, to send back with the next change.
        QString token() const
        {
            // Compiled once and shared by all calls; with no match, captured(1) gives an empty
            // string.
            static const QRegularExpression field(QStringLiteral("name=\"token\" value=\"([0-9a-f]+)\""));
            return field.match(text()).captured(1);
        }
    };

    // With https the service's own certificate is taken whoever signed it: the tests make their own.
    explicit WebClient(quint16 port, bool https = false)
        : m_base(QStringLiteral("%1://127.0.0.1:%2")
                     .arg(https ? QStringLiteral("https") : QStringLiteral("http"))
                     .arg(port))
    {
    }

    Reply get(const QString& path) { return send("GET", path, QByteArray()); }
    Reply post(const QString& path, const QList<QPair<QString, QString>>& fields)
    {
        QUrlQuery form;
        for (const auto& [name, value] : fields)
            form.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
        return send("POST", path, form.query(QUrl::FullyEncoded).toLatin1());
    }
    Reply send(const QByteArray& method, const QString& path, const QByteArray& body)
    {
        QNetworkRequest request(QUrl(m_base + path));
        // A 303 after sign-in comes back as it is, with its Location header, instead of being
        // followed.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        if (!m_cookie.isEmpty())
            request.setRawHeader("Cookie", m_cookie);
        if (method == "POST")
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        QNetworkReply* reply = m_network.sendCustomRequest(request, method, body);
        QObject::connect(reply, &QNetworkReply::sslErrors, reply, [reply] { reply->ignoreSslErrors(); });
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Blocks until this reply's finished signal quits the loop.
        loop.exec();
        Reply answer;
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = reply->readAll();
        answer.headers = reply->rawHeaderPairs();
        const QByteArray setCookie = answer.header("Set-Cookie");
        if (!setCookie.isEmpty()) {
            // Keeps only name=value, so "sid=ab; Path=/" gives "sid=ab". Without a ';', indexOf
            // gives -1 and left keeps the whole header. An answer like "sid=" clears the stored
            // cookie.
            const QByteArray pair = setCookie.left(setCookie.indexOf(';'));
            m_cookie = pair.endsWith('=') ? QByteArray() : pair;
        }
        reply->deleteLater();
        return answer;
    }
    QByteArray cookie() const { return m_cookie; }
    void setCookie(const QByteArray& cookie) { m_cookie = cookie; }

private:
    QString m_base;
    QNetworkAccessManager m_network;
    QByteArray m_cookie;
};
