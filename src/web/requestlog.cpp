/*
 * Builds one text line per request and appends it to the stream given at construction, flushing
 * after each line. line takes the time as an argument, so it can be built for any moment; write
 * passes the current UTC time.
 */
#include "web/requestlog.h"

namespace {
// Only printable ASCII of the path: a request cannot forge a second log line.
QByteArray printable(const QByteArray& text)
{
    // The text is cut to 300 bytes first; then every space, control byte and non-ASCII byte,
    // including each byte of a UTF-8 character, becomes '?', so the fields stay space-separated.
    QByteArray out = text.left(300);
    for (char& c : out) {
        if (c < 0x21 || c > 0x7e)
            c = '?';
    }
    // An empty method or path becomes '-' so the line keeps its field count.
    return out.isEmpty() ? QByteArray("-") : out;
}
} // namespace

RequestLog::RequestLog(FILE* out)
    : m_out(out)
{
}

QByteArray RequestLog::line(const QDateTime& when, const QByteArray& method, const QByteArray& path, int status,
                            double ms)
{
    QByteArray bare = path;
    // Only the part before the first '?' is kept: '/day/2024-03-05?x=1' is logged as
    // '/day/2024-03-05'.
    if (const qsizetype query = bare.indexOf('?'); query >= 0)
        bare.truncate(query);
    // Gives lines such as '<ISO time with ms>Z GET /days 200 3.4ms'.
    return when.toUTC().toString(Qt::ISODateWithMs).toLatin1() + ' ' + printable(method) + ' ' + printable(bare) + ' ' +
           QByteArray::number(status) + ' ' + QByteArray::number(ms, 'f', 1) + "ms\n";
}

void RequestLog::write(const QByteArray& method, const QByteArray& path, int status, double ms)
{
    const QByteArray text = line(QDateTime::currentDateTimeUtc(), method, path, status, ms);
    std::fwrite(text.constData(), 1, size_t(text.size()), m_out);
    std::fflush(m_out);
}
