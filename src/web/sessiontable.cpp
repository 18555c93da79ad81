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

QByteArray SessionTable::open(int memberCode)
{
    dropExpired();
    QByteArray token = randomToken();
    m_sessions[token] = Session{memberCode, randomToken(), m_clock.now(), {}, {}};
    return token;
}

SessionTable::Session* SessionTable::find(const QByteArray& token)
{
    dropExpired();
    const auto found = m_sessions.find(token);
    if (found == m_sessions.end())
        return nullptr;
    const QDateTime now = m_clock.now();
    if (found->lastUse.secsTo(now) >= IdleMinutes * 60) {
        m_sessions.erase(found);
        return nullptr;
    }
    found->lastUse = now;
    return &*found;
}

void SessionTable::close(const QByteArray& token)
{
    m_sessions.remove(token);
}

bool SessionTable::formTokenMatches(const Session& session, const QByteArray& sent)
{
    return sent.size() == session.formToken.size() &&
           sodium_memcmp(sent.constData(), session.formToken.constData(), size_t(sent.size())) == 0;
}

void SessionTable::dropExpired()
{
    // Swept at most once a minute, so a busy service does not walk every session per request.
    const QDateTime now = m_clock.now();
    if (m_lastSweep.isValid() && m_lastSweep.secsTo(now) < 60)
        return;
    m_lastSweep = now;
    for (auto it = m_sessions.begin(); it != m_sessions.end();)
        it = it->lastUse.secsTo(now) >= IdleMinutes * 60 ? m_sessions.erase(it) : std::next(it);
}
