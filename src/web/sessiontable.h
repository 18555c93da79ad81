#pragma once

#include <QByteArray>

#include <QHash>
#include <QStringList>

class Clock;

// The signed-in members of the web service. A session is known by a random 256-bit token kept in
// the member's cookie; it ends after 20 minutes without a request, or at sign-out. Each session has
// its own second token that every form which changes something must send back.
class SessionTable
{
public:
    static constexpr int IdleMinutes = 20;

    struct Session
    {
        int memberCode = 0;
        QByteArray formToken;
        // Milliseconds since the epoch: compared at every request without converting local times.
        qint64 lastUse = 0;
        // The group of an "18 holes" booking, offered again for the second round.
        QStringList secondRound;
        // What the last change did, shown once on the next page.
        QString notice;
    };

    explicit SessionTable(const Clock& clock);

    // A new session for the member; returns its token.
    QByteArray open(int memberCode);
    // The live session of a token, its idle time restarted; nullptr when unknown or timed out.
    Session* find(const QByteArray& token);
    void close(const QByteArray& token);
    // Whether a form's token is the session's own (compared in constant time).
    static bool formTokenMatches(const Session& session, const QByteArray& sent);

    // 64 hexadecimal digits of fresh randomness.
    static QByteArray randomToken();

private:
    // Now, in milliseconds since the epoch.
    qint64 now() const;
    void dropExpired(qint64 now);
    static bool expired(const Session& session, qint64 now);

    const Clock& m_clock;
    QHash<QByteArray, Session> m_sessions;
    qint64 m_lastSweep = 0;
};
