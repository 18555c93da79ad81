/*
 * Keeps signed-in sessions in a hash keyed by their cookie token, with times read from the
 * injected clock. open and find both sweep out expired sessions first, at most once a minute. find
 * also drops a timed-out session it hits, and restarts the idle time of a live one. The pointer
 * that find returns points into the hash, so it is only usable until the table next changes.
 */
#include "web/sessiontable.h"

#include "store/clock.h"

#include <sodium.h>

SessionTable::SessionTable(const Clock& clock)
    : m_clock(clock)
{
}

QByteArray SessionTable::randomToken()
{
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toHex();
}

qint64 SessionTable::now() const
{
    return m_clock.now().toMSecsSinceEpoch();
}

bool SessionTable::expired(const Session& session, qint64 now)
{
    // With IdleMinutes at 20 the limit is 1,200,000 ms, and an idle time of exactly that length
    // already counts as expired.
    return now - session.lastUse >= qint64(IdleMinutes) * 60 * 1000;
}

QByteArray SessionTable::open(int memberCode)
{
    const qint64 time = now();
    dropExpired(time);
    QByteArray token = randomToken();
    // The form token is a second, separate random value, and the idle time starts at the moment
    // the session opens.
    m_sessions[token] = Session{memberCode, randomToken(), time, {}, {}};
    return token;
}

SessionTable::Session* SessionTable::find(const QByteArray& token)
{
    const qint64 time = now();
    dropExpired(time);
    const auto found = m_sessions.find(token);
    if (found == m_sessions.end())
        return nullptr;
    if (expired(*found, time)) {
        m_sessions.erase(found);
        return nullptr;
    }
    found->lastUse = time;
    return &*found;
}

void SessionTable::close(const QByteArray& token)
{
    m_sessions.remove(token);
}

bool SessionTable::formTokenMatches(const Session& session, const QByteArray& sent)
{
    // The lengths are compared first because sodium_memcmp reads a fixed count of bytes; an empty
    // or short token fails without reading past either buffer.
    return sent.size() == session.formToken.size() &&
           sodium_memcmp(sent.constData(), session.formToken.constData(), size_t(sent.size())) == 0;
}

void SessionTable::dropExpired(qint64 now)
{
    // Swept at most once a minute, so a busy service does not walk every session per request.
    if (m_lastSweep != 0 && now - m_lastSweep < 60 * 1000)
        return;
    m_lastSweep = now;
    for (auto it = m_sessions.begin(); it != m_sessions.end();)
        it = expired(*it, now) ? m_sessions.erase(it) : std::next(it);
}
