#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdio>

// One line per request: the time, the method, the path without its query, the status and the
// duration. Nothing of a form, a cookie or a query is written, so no PIN or token reaches the log.
class RequestLog
{
public:
    explicit RequestLog(FILE* out);

    static QByteArray line(const QDateTime& when, const QByteArray& method, const QByteArray& path, int status,
                           double ms);
    void write(const QByteArray& method, const QByteArray& path, int status, double ms);

private:
    FILE* m_out;
};
