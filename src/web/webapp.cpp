/*
 * Turns each web request into a response for the members' pages. handle finds the session from the
 * cookie, and route checks the path and method against a fixed table. The style sheet and sign-in
 * are served without a session; other pages redirect to /signin when there is none, and every POST
 * must carry the session's form token. The page methods get data and make changes through the desk
 * and build HTML with MemberPages. After a change the message is kept in the session's notice and
 * the request is redirected, so the next page shows the message once and clears it.
 */
#include "web/webapp.h"

#include "store/conversions.h"
#include "store/dataset.h"
#include "web/memberpages.h"

#include <QRegularExpression>

namespace {
const QString NotAccepted = QStringLiteral("Member number or PIN not accepted.");
// This text states the count and the minutes of SignInThrottle's AllowedFailures and LockMinutes
// but does not read them.
const QString Locked = QStringLiteral("Five wrong PINs: this member number is locked for 15 minutes.");

// A member code typed into the sign-in form: one to five digits, 0 when it is anything else.
int memberCodeOf(const QString& text)
{
    // Leading zeros pass, so '007' gives 7. '99999' matches the pattern but is over 32767, so it
    // gives 0, the same as no number.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return 0;
    const int code = trimmed.toInt();
    return code <= 32767 ? code : 0;
}

qint32 dateOf(const QString& iso)
{
    // The size check keeps only strings of exactly 10 characters, whatever longer forms the parser
    // accepts.
    const QDate date = QDate::fromString(iso, Qt::ISODate);
    return date.isValid() && iso.size() == 10 ? Conversions::codeOf(date) : 0;
}

// HH:MM as the sheet writes it; -1 when it is not a time.
int minutesOf(const QString& time)
{
    // Hours must have two digits from 00 to 23: '9:30' and '24:00' both give -1.
    static const QRegularExpression pattern(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    return pattern.match(time).hasMatch() ? Conversions::timeToMinutes(time) : -1;
}

int numberOf(const QString& text, int low, int high)
{
    // Anything out of range or not a number gives low - 1. numberOf("12", 0, 9) gives -1, which
    // callers lift to 0 with std::max, and numberOf("abc", 1, 32767) gives 0.
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= low && n <= high ? n : low - 1;
}

WebResponse notFound()
{
    return WebResponse::error(404, QStringLiteral("Not found"), QStringLiteral("There is no such page."));
}
} // namespace

WebApp::WebApp(DataSet& data, const Clock& clock)
    : m_data(data)
    , m_clock(clock)
    , m_desk(data, clock)
    , m_sessions(clock)
    , m_throttle(clock)
    , m_pins(data.dataPath(QLatin1String(WebPinStore::FileName)))
{
}

// Done and Refused both answer 200, because a refusal is an ordinary page that carries the desk's
// message.
int WebApp::statusOf(MemberDesk::Outcome outcome)
{
    switch (outcome) {
    case MemberDesk::Outcome::Forbidden:
        return 403;
    case MemberDesk::Outcome::NotFound:
        return 404;
    case MemberDesk::Outcome::Done:
    case MemberDesk::Outcome::Refused:
        break;
    }
    return 200;
}

WebResponse WebApp::handle(const WebRequest& request)
{
    // A missing cookie looks up an empty token, which open never creates, so the request runs
    // without a session. Any request that finds a session, even one for the style sheet, restarts
    // its idle time.
    Session* session = m_sessions.find(request.cookies.value(CookieName));
    WebResponse response = route(request, session);
    // Every page depends on who is signed in, so no response may be stored by a browser or proxy.
    response.addHeader("Cache-Control", "no-store");
    return response;
}

WebResponse WebApp::route(const WebRequest& request, Session* session)
{
    struct Route
    {
        const char* path;
        bool prefix;
        const char* methods;
    };
    // Every page and the methods it answers; any other method is refused with 405.
    static const Route routes[] = {
        {"/", false, "GET"},          {"/signin", false, "GET POST"}, {"/signout", false, "POST"},
        {"/days", false, "GET"},      {"/day/", true, "GET"},         {"/book", false, "GET POST"},
        {"/mine", false, "GET"},      {"/cancel", false, "GET POST"}, {"/pin", false, "GET POST"},
        {"/style.css", false, "GET"},
    };
    // The loop keeps the last match. No exact path starts with '/day/', so at most one entry can
    // match and the order of the table does not matter.
    const Route* found = nullptr;
    for (const Route& r : routes) {
        const QLatin1String path(r.path);
        if (r.prefix ? request.path.startsWith(path) : request.path == path)
            found = &r;
    }
    if (!found)
        return notFound();
    const QByteArray allowed(found->methods);
    // Methods are compared as exact bytes, so 'get' gets a 405.
    if (!allowed.split(' ').contains(request.method)) {
        WebResponse response = WebResponse::error(405, QStringLiteral("Method not allowed"),
                                                  QStringLiteral("This page cannot be used that way."));
        // For example, the pages with two methods answer 'Allow: GET, POST'.
        response.addHeader("Allow", QByteArray(allowed).replace(' ', ", "));
        return response;
    }
    const bool post = request.method == "POST";
    const QString path = request.path;
    // The style sheet is served before the session check, so the sign-in page is styled too.
    if (path == QLatin1String("/style.css")) {
        WebResponse css;
        css.contentType = "text/css; charset=utf-8";
        css.body = MemberPages::styleSheet();
        return css;
    }
    // Sign-in must come before the session check, since this is where a session begins.
    if (path == QLatin1String("/signin"))
        return post ? signIn(request) : signInPage(request, session);
    if (!session)
        return WebResponse::redirect(QStringLiteral("/signin"));
    if (path == QLatin1String("/"))
        return WebResponse::redirect(QStringLiteral("/days"));
    // Whatever changes something must come from the member's own page.
    if (post && !SessionTable::formTokenMatches(*session, request.field(QStringLiteral("token")).toLatin1()))
        return WebResponse::error(403, QStringLiteral("Forbidden"),
                                  QStringLiteral("This form has expired. Please open the page again."));
    // Sign-out is a POST, so it also needs the form token, and a request that did not come from
    // the member's own page cannot end the session.
    if (path == QLatin1String("/signout"))
        return signOut(request);
    if (path == QLatin1String("/days"))
        return days(*session);
    if (path.startsWith(QLatin1String("/day/")))
        return day(request, *session);
    if (path == QLatin1String("/book"))
        return post ? book(request, *session) : bookForm(request, *session);
    if (path == QLatin1String("/mine"))
        return mine(*session);
    if (path == QLatin1String("/cancel"))
        return post ? cancel(request, *session) : cancelQuestion(request, *session);
    // By this point only /pin is left, because every other routed path has returned above.
    return post ? changePin(request, *session) : pinForm(*session);
}

WebResponse WebApp::signInPage(const WebRequest&, Session* session)
{
    // A member who is already signed in is sent on to the days instead of a second sign-in.
    if (session)
        return WebResponse::redirect(QStringLiteral("/days"));
    return WebResponse::html(MemberPages::signIn(QString()));
}

WebResponse WebApp::signIn(const WebRequest& request)
{
    const int code = memberCodeOf(request.field(QStringLiteral("member")));
    const QString pin = request.field(QStringLiteral("pin"));
    // A locked number gets 429 before its PIN is looked at, so tries made during the lock are not
    // counted and cannot succeed.
    if (code > 0 && m_throttle.locked(code))
        return WebResponse::html(MemberPages::signIn(Locked), 429);
    // The PIN is checked even for a number nobody holds, so the answer takes the same time.
    const bool pinRight = m_pins.verify(code, pin);
    // Bad input (code 0), a wrong PIN and a number with no member name all give the same answer.
    if (code == 0 || !pinRight || m_desk.memberName(code).isEmpty()) {
        // Code 0 is not counted, because it stands for any malformed entry rather than one number.
        if (code > 0)
            m_throttle.failed(code);
        // The failure that sets the lock answers 429 at once instead of 401.
        const bool nowLocked = code > 0 && m_throttle.locked(code);
        return WebResponse::html(MemberPages::signIn(nowLocked ? Locked : NotAccepted), nowLocked ? 429 : 401);
    }
    m_throttle.succeeded(code);
    const QByteArray token = m_sessions.open(code);
    WebResponse response = WebResponse::redirect(QStringLiteral("/days"));
    // HttpOnly keeps the token away from page scripts, and SameSite=Strict keeps it off requests
    // started by other sites. Secure is added only when the request came over a secure connection,
    // so signing in also works over plain HTTP.
    QByteArray cookie = QByteArray(CookieName) + '=' + token + "; Path=/; HttpOnly; SameSite=Strict";
    if (request.secure)
        cookie += "; Secure";
    response.addHeader("Set-Cookie", cookie);
    return response;
}

WebResponse WebApp::signOut(const WebRequest& request)
{
    // The session is closed even when the cookie is missing or stale; removing a token that is not
    // in the table does nothing.
    m_sessions.close(request.cookies.value(CookieName));
    WebResponse response = WebResponse::redirect(QStringLiteral("/signin"));
    // Max-Age=0, with the same Path and flags as at sign-in, makes the browser drop the cookie.
    QByteArray cookie = QByteArray(CookieName) + "=; Path=/; Max-Age=0; HttpOnly; SameSite=Strict";
    if (request.secure)
        cookie += "; Secure";
    response.addHeader("Set-Cookie", cookie);
    return response;
}

WebResponse WebApp::days(Session& session)
{
    // std::exchange hands the notice to the page and leaves it empty, so it is shown only once.
    return WebResponse::html(MemberPages::days(m_desk.bookableDays(), m_desk.today(),
                                               m_desk.memberName(session.memberCode),
                                               std::exchange(session.notice, QString()), token(session)));
}

WebResponse WebApp::day(const WebRequest& request, Session& session)
{
    // mid(5) strips '/day/', so '/day/2024-03-05' leaves '2024-03-05'. Anything after the date
    // makes the string longer than 10 characters and the answer a 404.
    const qint32 date = dateOf(request.path.mid(5));
    if (date == 0)
        return notFound();
    // Many members look at the same days far more often than anyone books: the sheet is built again
    // only after a file of the data set has changed.
    if (const QString prefix = m_data.hostPrefix(); m_stampPaths[0].isEmpty() || prefix != m_stampPrefix) {
        // The paths to watch are worked out on the first call, when m_stampPaths[0] is still
        // empty, and again whenever the data set's host prefix changes.
        m_stampPrefix = prefix;
        m_stampPaths = DataStamp::pathsOf(m_data);
    }
    const DataStamp stamp = DataStamp::of(m_stampPaths, m_clock);
    const QPair<qint32, int> key(date, session.memberCode);
    auto cached = m_days.find(key);
    // Entries are keyed by date and member, because dayBody builds a different sheet for each
    // member.
    if (cached == m_days.end() || !(cached->stamp == stamp) || !stamp.settledBefore(cached->builtMs)) {
        // At 512 entries the whole cache is dropped at once instead of one entry being evicted,
        // which keeps it at no more than 512 bodies.
        if (m_days.size() >= 512)
            m_days.clear();
        const qint64 builtMs = QDateTime::currentMSecsSinceEpoch();
        const QString body = MemberPages::dayBody(m_desk.day(session.memberCode, date), date, session.memberCode);
        cached = m_days.insert(key, CachedDay{stamp, builtMs, body, QByteArray(), QByteArray()});
    }
    const QString notice = std::exchange(session.notice, QString());
    // The full page contains the session's form token, so a stored page is sent again only when
    // there is no notice and the session's token is the one it was stored with. Otherwise a new
    // frame is built around the cached body.
    if (notice.isEmpty() && cached->formToken == session.formToken) {
        WebResponse response;
        response.body = cached->page;
        return response;
    }
    WebResponse response = WebResponse::html(MemberPages::dayFrame(date, cached->body, notice, token(session)));
    // A page that carries a notice is not stored, since the notice must be shown only once.
    if (notice.isEmpty()) {
        cached->formToken = session.formToken;
        cached->page = response.body;
    }
    return response;
}

WebResponse WebApp::bookForm(const WebRequest& request, Session& session)
{
    // The form page reads the query parameters, while book reads the posted fields.
    const qint32 date = dateOf(request.parameter(QStringLiteral("date")));
    const int minutes = minutesOf(request.parameter(QStringLiteral("time")));
    if (date == 0 || minutes < 0)
        return notFound();
    const MemberDesk::Day day = m_desk.day(session.memberCode, date);
    // When the desk refuses the day, the day page with its refusal is shown instead of a form.
    if (!day.refusal.isEmpty())
        return WebResponse::html(MemberPages::day(day, date, session.memberCode, QString(), token(session)));
    // The time must match a row of that day's sheet; a valid time with no row gives a 404.
    for (const DayRow& row : day.model.rows) {
        if (row.minutes != minutes)
            continue;
        MemberPages::BookForm form;
        form.date = date;
        form.row = row;
        form.memberCode = session.memberCode;
        form.cartsShown = day.cartsShown;
        // For the member's own booking the form starts with its current group, so it serves as a
        // change form.
        if (row.isBooked() && row.booking.MemberCode == session.memberCode) {
            form.players = row.booking.Players;
            form.partners = {row.booking.Player2.trimmed(), row.booking.Player3.trimmed(),
                             row.booking.Player4.trimmed()};
        } else if (!row.isBooked() && session.secondRound.size() == 4) {
            // The second round of an "18 holes" booking: the same group, without carts.
            form.players = session.secondRound[0].toInt();
            // secondRound holds the player count and then three names, in the order book stores
            // them; mid(1) gives the three names.
            form.partners = session.secondRound.mid(1);
        }
        return WebResponse::html(MemberPages::book(form, token(session)));
    }
    return notFound();
}

WebResponse WebApp::book(const WebRequest& request, Session& session)
{
    MemberDesk::Request wanted;
    wanted.date = dateOf(request.field(QStringLiteral("date")));
    wanted.minutes = minutesOf(request.field(QStringLiteral("time")));
    if (wanted.date == 0 || wanted.minutes < 0)
        return notFound();
    // Anything but 1 to 4 is left to the rules to refuse.
    wanted.players = std::max(0, numberOf(request.field(QStringLiteral("players")), 0, 9));
    // Carts that are missing, not a number or above 99 all end up as 0.
    wanted.carts =
        std::max(0, numberOf(request.field(QStringLiteral("carts")).isEmpty() ? QStringLiteral("0")
                                                                              : request.field(QStringLiteral("carts")),
                             0, 99));
    for (int i = 0; i < 3; ++i)
        wanted.partners[size_t(i)] = request.field(QStringLiteral("p%1").arg(i + 2)).left(15);
    // A missing or bad value here becomes 0.
    wanted.seenBooking = std::max(0, numberOf(request.field(QStringLiteral("booking")), 0, 32767));
    wanted.seenPlayers = std::max(0, numberOf(request.field(QStringLiteral("seen")), 0, 4));
    MemberDesk::Result result = m_desk.book(session.memberCode, wanted);
    if (result.outcome == MemberDesk::Outcome::Done) {
        // With eighteen=1 the group is kept in the session so that the next free time is offered
        // with it for the second nine. Any other successful booking clears the kept group.
        if (request.field(QStringLiteral("eighteen")) == QLatin1String("1")) {
            session.secondRound = {QString::number(wanted.players), wanted.partners[0], wanted.partners[1],
                                   wanted.partners[2]};
            result.message += QStringLiteral(" Now pick the time of your second nine: the group is filled in.");
        } else {
            session.secondRound.clear();
        }
        session.notice = result.message;
        // The member goes back to the day just booked, where the notice is shown once.
        return WebResponse::redirect(QStringLiteral("/day/") + MemberPages::isoDate(wanted.date));
    }
    // Refused: the day as it now is, with the system's message.
    const MemberDesk::Day day = m_desk.day(session.memberCode, wanted.date);
    for (const DayRow& row : day.model.rows) {
        if (row.minutes != wanted.minutes)
            continue;
        MemberPages::BookForm form;
        form.date = wanted.date;
        form.row = row;
        form.memberCode = session.memberCode;
        form.cartsShown = day.cartsShown;
        // At least 1 player is shown, because wanted.players is 0 after a bad value.
        form.players = std::max(1, wanted.players);
        form.partners = {wanted.partners[0], wanted.partners[1], wanted.partners[2]};
        form.message = result.message;
        return WebResponse::html(MemberPages::book(form, token(session)), statusOf(result.outcome));
    }
    // When that time is no longer a row of the day, a plain message page is shown instead.
    return WebResponse::html(MemberPages::message(QStringLiteral("Not booked"), result.message, token(session)),
                             statusOf(result.outcome));
}

WebResponse WebApp::mine(Session& session)
{
    return WebResponse::html(
        MemberPages::mine(m_desk.coming(session.memberCode), std::exchange(session.notice, QString()), token(session)));
}

WebResponse WebApp::cancelQuestion(const WebRequest& request, Session& session)
{
    // Only one of the member's own coming bookings that is cancellable gets the question. A bad
    // number, or someone else's booking, gives the same 404 as a number that does not exist.
    const int record = numberOf(request.parameter(QStringLiteral("booking")), 1, 32767);
    for (const MemberDesk::Booking& b : m_desk.coming(session.memberCode)) {
        if (b.recordNumber == record && b.cancellable)
            return WebResponse::html(MemberPages::cancelQuestion(b, token(session)));
    }
    return notFound();
}

WebResponse WebApp::cancel(const WebRequest& request, Session& session)
{
    const int record = numberOf(request.field(QStringLiteral("booking")), 1, 32767);
    // The desk decides whether this member may cancel the record; statusOf turns Forbidden and
    // NotFound into 403 and 404.
    const MemberDesk::Result result = m_desk.cancel(session.memberCode, record);
    if (result.outcome == MemberDesk::Outcome::Done) {
        session.notice = result.message;
        return WebResponse::redirect(QStringLiteral("/mine"));
    }
    return WebResponse::html(MemberPages::message(QStringLiteral("Not cancelled"), result.message, token(session)),
                             statusOf(result.outcome));
}

WebResponse WebApp::pinForm(Session& session)
{
    return WebResponse::html(MemberPages::changePin(QString(), token(session)));
}

WebResponse WebApp::changePin(const WebRequest& request, Session& session)
{
    const QString fresh = request.field(QStringLiteral("new"));
    QString message;
    // The checks run in order (lock, current PIN, form of the new PIN, repeat, save) and the first
    // failure sets the message. A wrong current PIN counts toward the same lock as a failed
    // sign-in.
    if (m_throttle.locked(session.memberCode))
        message = Locked;
    else if (!m_pins.verify(session.memberCode, request.field(QStringLiteral("current")))) {
        m_throttle.failed(session.memberCode);
        message = QStringLiteral("The current PIN is not right.");
    } else if (!WebPinStore::acceptable(fresh))
        message = QStringLiteral("The new PIN must be 4 to 12 digits.");
    else if (fresh != request.field(QStringLiteral("repeat")))
        message = QStringLiteral("The two new PINs differ.");
    else if (const int error = m_pins.setPin(session.memberCode, fresh); error != 0)
        message = QStringLiteral("The PIN could not be saved (error ") + QString::number(error) + u')';
    if (!message.isEmpty())
        return WebResponse::html(MemberPages::changePin(message, token(session)));
    // On success the notice waits for the days page, which shows it once.
    session.notice = QStringLiteral("Your PIN was changed.");
    return WebResponse::redirect(QStringLiteral("/days"));
}
