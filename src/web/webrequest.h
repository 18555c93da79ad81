#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrlQuery>

// One request as the pages see it, whatever carried it: the method, the path, the query and form
// fields, and the cookies.
struct WebRequest
{
    QByteArray method;
    QString path;
    QUrlQuery query;
    QUrlQuery form;
    QHash<QByteArray, QByteArray> cookies;
    // Came over HTTPS, directly or through a proxy on this computer.
    bool secure = false;

    // A field of an application/x-www-form-urlencoded body ("+" is a blank there).
    static QUrlQuery parseForm(const QByteArray& body);
    static QHash<QByteArray, QByteArray> parseCookies(const QByteArray& header);

    QString field(const QString& name) const { return form.queryItemValue(name, QUrl::FullyDecoded); }
    QString parameter(const QString& name) const { return query.queryItemValue(name, QUrl::FullyDecoded); }
};
