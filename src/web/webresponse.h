#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// What the service answers to one request.
struct WebResponse
{
    int status = 200;
    QByteArray contentType = "text/html; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    void addHeader(const QByteArray& name, const QByteArray& value) { headers.append(qMakePair(name, value)); }

    static WebResponse html(const QString& page, int status = 200);
    // 303 See Other: after a form, the browser asks for the next page with GET.
    static WebResponse redirect(const QString& location);
    static WebResponse error(int status, const QString& title, const QString& text);
};
