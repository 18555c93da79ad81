#pragma once

#include "store/webpinstore.h"
#include "web/datastamp.h"
#include "web/memberdesk.h"
#include "web/sessiontable.h"
#include "web/signinthrottle.h"
#include "web/webrequest.h"
#include "web/webresponse.h"

class Clock;
class DataSet;

// The members' web booking: routes each request to its page, keeps the sessions and checks every
// changing form's token. It works on an open data set and knows nothing of sockets.
class WebApp
{
public:
    static constexpr const char* CookieName = "linkstar_session";

    WebApp(DataSet& data, const Clock& clock);

    WebResponse handle(const WebRequest& request);

private:
    using Session = SessionTable::Session;

    WebResponse route(const WebRequest& request, Session* session);
    WebResponse signInPage(const WebRequest& request, Session* session);
    WebResponse signIn(const WebRequest& request);
    WebResponse signOut(const WebRequest& request);
    WebResponse days(Session& session);
    WebResponse day(const WebRequest& request, Session& session);
    WebResponse bookForm(const WebRequest& request, Session& session);
    WebResponse book(const WebRequest& request, Session& session);
    WebResponse mine(Session& session);
    WebResponse cancelQuestion(const WebRequest& request, Session& session);
    WebResponse cancel(const WebRequest& request, Session& session);
    WebResponse pinForm(Session& session);
    WebResponse changePin(const WebRequest& request, Session& session);

    static QString token(const Session& session) { return QString::fromLatin1(session.formToken); }
    static int statusOf(MemberDesk::Outcome outcome);

    // A day's sheet as last built for a member, shown again while no file has changed.
    struct CachedDay
    {
        DataStamp stamp;
        qint64 builtMs = 0;
        QString body;
        // The whole page as last sent, for the session whose form token it carries.
        QByteArray formToken;
        QByteArray page;
    };

    DataSet& m_data;
    const Clock& m_clock;
    QHash<QPair<qint32, int>, CachedDay> m_days;
    QString m_stampPrefix;
    DataStamp::Paths m_stampPaths;
    MemberDesk m_desk;
    SessionTable m_sessions;
    SignInThrottle m_throttle;
    WebPinStore m_pins;
};
