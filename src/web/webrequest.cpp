/*
 * Turns a form body and a Cookie header into the lookups that WebRequest's field and parameter
 * accessors read.
 */
#include "web/webrequest.h"

QUrlQuery WebRequest::parseForm(const QByteArray& body)
{
    QByteArray text = body;
    // QUrlQuery does not treat "+" as a blank, so it becomes %20 first and FullyDecoded reading
    // then gives a space.
    text.replace('+', "%20");
    return QUrlQuery(QString::fromLatin1(text));
}

QHash<QByteArray, QByteArray> WebRequest::parseCookies(const QByteArray& header)
{
    QHash<QByteArray, QByteArray> cookies;
    for (const QByteArray& part : header.split(';')) {
        const qsizetype equals = part.indexOf('=');
        if (equals > 0)
            cookies.insert(part.left(equals).trimmed(), part.mid(equals + 1).trimmed());
    }
    return cookies;
}
