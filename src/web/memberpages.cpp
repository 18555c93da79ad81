/*
 * Renders each member page as HTML text, and frame wraps every page. Text from files and from the
 * member goes through escape. Fixed markup and values the code builds itself, such as ISO dates
 * and numbers, go in as they are. Forms that change data carry the session token as a hidden
 * field. The booking form also carries the record number and player count the member saw, which
 * MemberDesk::book compares with the file. Which action link a sheet row gets depends on who
 * booked it, how full it is and whether it is marked.
 */
#include "web/memberpages.h"

#include "store/conversions.h"
#include "web/htmlpage.h"

#include <QLocale>

using HtmlPage::alert;
using HtmlPage::escape;
using HtmlPage::frame;
using HtmlPage::tokenField;

namespace {
// Example: option(2, "2", true) gives <option value="2" selected>2</option>. The value is a number
// and the label is escaped.
QString option(int value, const QString& label, bool selected)
{
    return QStringLiteral("<option value=\"%1\"%2>%3</option>")
        .arg(value)
        .arg(selected ? QStringLiteral(" selected") : QString(), escape(label));
}

// The name is used as it is for the id, the name and the label's for; the callers here pass fixed
// names such as p2. The input takes at most 15 characters.
QString textField(const QString& name, const QString& label, const QString& value)
{
    return QStringLiteral("<p><label for=\"%1\">%2</label>\n<input id=\"%1\" name=\"%1\" maxlength=\"15\" "
                          "autocomplete=\"off\" value=\"%3\"></p>\n")
        .arg(name, escape(label), escape(value));
}

// Only the marks T and R have words. Any other mark, blank included, gives an empty text, which
// the sheet treats as an unmarked row.
QString markText(const QString& x)
{
    if (x == QLatin1String("T"))
        return QStringLiteral("Tournament");
    if (x == QLatin1String("R"))
        return QStringLiteral("Restricted");
    return QString();
}

// The hidden span repeats the row's time for screen readers, so each link reads as its action
// followed by the time instead of the bare action word.
QString bookLink(qint32 date, const DayRow& row, const QString& label)
{
    return QStringLiteral("<a href=\"/book?date=%1&amp;time=%2\">%3<span class=\"sr\"> %4</span></a>")
        .arg(MemberPages::isoDate(date), row.Time, escape(label), escape(row.Time));
}
} // namespace

// The yyyy-MM-dd form, used in links and hidden fields.
QString MemberPages::isoDate(qint32 dateCode)
{
    return Conversions::dateOf(dateCode).toString(Qt::ISODate);
}

// The same fixed English format as MemberDesk's own, whatever the system locale is.
QString MemberPages::longDate(qint32 dateCode)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(Conversions::dateOf(dateCode), QStringLiteral("dddd, MMM dd, yyyy"));
}

QString MemberPages::signIn(const QString& message)
{
    // A message, when given, appears above the form as an alert.
    QString body = message.isEmpty() ? QString() : alert(message);
    body += QStringLiteral("<form method=\"post\" action=\"/signin\">\n"
                           "<p><label for=\"member\">Member number</label>\n"
                           "<input id=\"member\" name=\"member\" inputmode=\"numeric\" autocomplete=\"username\" "
                           "maxlength=\"5\" required></p>\n"
                           "<p><label for=\"pin\">PIN</label>\n"
                           "<input id=\"pin\" name=\"pin\" type=\"password\" inputmode=\"numeric\" "
                           "autocomplete=\"current-password\" maxlength=\"12\" required></p>\n"
                           "<p><button type=\"submit\">Sign in</button></p>\n</form>\n"
                           "<p>Your PIN comes from the club's office.</p>\n");
    // No token is passed, so the sign-in page has no navigation.
    return frame(QStringLiteral("Sign in"), body);
}

QString MemberPages::days(const std::vector<qint32>& days, qint32 today, const QString& memberName,
                          const QString& notice, const QString& token)
{
    QString body = notice.isEmpty() ? QString() : alert(notice);
    body += QStringLiteral("<p>Signed in: ") + escape(memberName) + QStringLiteral("</p>\n");
    // bookableDays lists days in order, starting no earlier than today, so today can only be the
    // first entry; an empty list means today is not open.
    const bool todayOpen = !days.empty() && days.front() == today;
    if (!todayOpen)
        body += QStringLiteral("<p>Today, ") + escape(longDate(today)) +
                QStringLiteral(", is not open for booking here.</p>\n");
    if (days.empty()) {
        body += QStringLiteral("<p>No days are open for booking.</p>\n");
    } else {
        body += QStringLiteral("<ul class=\"days\">\n");
        for (const qint32 date : days) {
            const bool isToday = date == today;
            // Each day links to /day/ followed by its ISO date. Today's entry also gets
            // aria-current and a visible "(today)".
            body += QStringLiteral("<li><a href=\"/day/%1\"%2>%3</a>%4</li>\n")
                        .arg(isoDate(date), isToday ? QStringLiteral(" aria-current=\"date\"") : QString(),
                             escape(longDate(date)), isToday ? QStringLiteral(" <strong>(today)</strong>") : QString());
        }
        body += QStringLiteral("</ul>\n");
    }
    return frame(QStringLiteral("Tee times"), body, token);
}

QString MemberPages::day(const MemberDesk::Day& day, qint32 date, int memberCode, const QString& notice,
                         const QString& token)
{
    // Builds the sheet with dayBody and then wraps it, with the notice above it, through dayFrame.
    return dayFrame(date, dayBody(day, date, memberCode), notice, token);
}

QString MemberPages::dayFrame(qint32 date, const QString& body, const QString& notice, const QString& token)
{
    return frame(longDate(date), (notice.isEmpty() ? QString() : alert(notice)) + body, token);
}

QString MemberPages::dayBody(const MemberDesk::Day& day, qint32 date, int memberCode)
{
    const QString title = longDate(date);
    // A refusal replaces the whole sheet with the alert and a link back, so a closed date shows no
    // table.
    if (!day.refusal.isEmpty())
        return alert(day.refusal) + QStringLiteral("<p><a href=\"/days\">Other days</a></p>\n");
    QString body;
    // The free-cart count and the Carts column both depend on cartsShown, so the header and every
    // row keep the same number of cells.
    if (day.cartsShown)
        body += QStringLiteral("<p>Carts free: ") + QString::number(day.model.freeCarts) + QStringLiteral("</p>\n");
    // A day with no rows still gets the table header below this note.
    if (day.model.rows.empty())
        body += QStringLiteral("<p>No tee times can be booked on this day.</p>\n");
    body += QStringLiteral("<table class=\"sheet\">\n<caption>") + escape(title) +
            QStringLiteral("</caption>\n<thead><tr><th scope=\"col\">Time</th><th scope=\"col\">Mark</th>"
                           "<th scope=\"col\">Players</th>");
    if (day.cartsShown)
        body += QStringLiteral("<th scope=\"col\">Carts</th>");
    body += QStringLiteral("<th scope=\"col\">Names</th><th scope=\"col\"><span class=\"sr\">Action</span></th>"
                           "</tr></thead>\n<tbody>\n");
    for (const DayRow& row : day.model.rows) {
        const QString mark = markText(row.X);
        QString action;
        // Order matters. The member's own row offers Change. Another booked row under 4 players
        // offers Join, and a free unmarked row offers Book. Full or marked rows get no link: for
        // example, another member's row with 4 players.
        if (row.isBooked() && row.booking.MemberCode == memberCode)
            action = bookLink(date, row, QStringLiteral("Change"));
        else if (row.isBooked() && row.booking.Players < 4)
            action = bookLink(date, row, QStringLiteral("Join"));
        else if (!row.isBooked() && mark.isEmpty())
            action = bookLink(date, row, QStringLiteral("Book"));
        // The row class sets the styling: the time of a free row is green and a marked row has a
        // grey background.
        const QString state = row.isBooked()   ? QStringLiteral("booked")
                              : mark.isEmpty() ? QStringLiteral("free")
                                               : QStringLiteral("marked");
        // The mark is wrapped in an abbr whose title is the spelled-out word. markText returns
        // fixed text, so only the raw mark is escaped.
        body += QStringLiteral("<tr class=\"%1\"><th scope=\"row\">%2</th><td>%3</td><td>%4</td>")
                    .arg(state, escape(row.Time),
                         mark.isEmpty() ? QString()
                                        : QStringLiteral("<abbr title=\"%1\">%2</abbr>").arg(mark, escape(row.X)),
                         escape(row.No.trimmed()));
        if (day.cartsShown)
            body += QStringLiteral("<td>") + escape(row.Crt.trimmed()) + QStringLiteral("</td>");
        body += QStringLiteral("<td>") + escape(row.Name.trimmed()) + QStringLiteral("</td><td>") + action +
                QStringLiteral("</td></tr>\n");
    }
    body += QStringLiteral("</tbody>\n</table>\n<p><a href=\"/days\">Other days</a></p>\n");
    return body;
}

QString MemberPages::book(const BookForm& form, const QString& token)
{
    const DayRow& row = form.row;
    // own means the member made the booking. join is any other booked row, and a free row is
    // neither.
    const bool own = row.isBooked() && row.booking.MemberCode == form.memberCode;
    const bool join = row.isBooked() && !own;
    const QString title = (join  ? QStringLiteral("Join the group at ")
                           : own ? QStringLiteral("Change your group at ")
                                 : QStringLiteral("Book ")) +
                          row.Time;
    QString body = form.message.isEmpty() ? QString() : alert(form.message);
    body += QStringLiteral("<p>") + escape(longDate(form.date)) + QStringLiteral("</p>\n");
    if (row.isBooked())
        body += QStringLiteral("<p>Booked now: ") + escape(row.No.trimmed()) + QStringLiteral(" – ") +
                escape(row.Name.trimmed()) + QStringLiteral("</p>\n");
    // The hidden booking and seen fields record the row as shown, 0 and 0 for a free time.
    // MemberDesk::book refuses when they no longer match the file.
    body += QStringLiteral("<form method=\"post\" action=\"/book\">\n") + tokenField(token) +
            QStringLiteral("<input type=\"hidden\" name=\"date\" value=\"%1\"><input type=\"hidden\" name=\"time\" "
                           "value=\"%2\"><input type=\"hidden\" name=\"booking\" value=\"%3\"><input type=\"hidden\" "
                           "name=\"seen\" value=\"%4\">\n")
                .arg(isoDate(form.date), escape(row.Time), QString::number(row.bookingRecord),
                     QString::number(row.isBooked() ? row.booking.Players : 0));
    body += QStringLiteral("<p><label for=\"players\">") +
            (join ? QStringLiteral("Players joining") : QStringLiteral("Players in your group")) +
            QStringLiteral("</label>\n<select id=\"players\" name=\"players\">\n");
    // For a join, the choices are the group's size after joining, from one above those booked up
    // to 4, with 4 preselected. Example: with 2 booked, the options are 3 and 4, labelled "1
    // (group of 3)" and "2 (group of 4)". Otherwise the choices are 1 to 4, with form.players
    // preselected.
    const int booked = join ? row.booking.Players : 0;
    for (int n = booked + 1; n <= 4; ++n)
        body += option(n, join ? QStringLiteral("%1 (group of %2)").arg(n - booked).arg(n) : QString::number(n),
                       join ? n == 4 : n == form.players);
    body += QStringLiteral("</select></p>\n");
    if (form.cartsShown) {
        body += QStringLiteral("<p><label for=\"carts\">Carts</label>\n<select id=\"carts\" name=\"carts\">\n");
        // Carts offer 0 to 2. A change preselects the booking's current carts; otherwise 0 is
        // preselected.
        for (int n = 0; n <= 2; ++n)
            body += option(n, QString::number(n), own ? n == row.booking.Carts : n == 0);
        body += QStringLiteral("</select></p>\n");
    }
    // A joiner names at most one partner, in p4, filled from partners index 2. Booking or changing
    // shows p2 to p4, filled from indexes 0 to 2.
    if (join) {
        body += textField(QStringLiteral("p4"), QStringLiteral("Your partner's last name (when two join)"),
                          form.partners.value(2));
    } else {
        body += QStringLiteral("<fieldset><legend>Last names of the other players</legend>\n");
        for (int i = 0; i < 3; ++i)
            body += textField(QStringLiteral("p%1").arg(i + 2), QStringLiteral("Player %1").arg(i + 2),
                              form.partners.value(i));
        body += QStringLiteral("</fieldset>\n");
    }
    // The 18-hole choice is offered only on a free time.
    if (!row.isBooked())
        body += QStringLiteral("<p><input type=\"checkbox\" id=\"eighteen\" name=\"eighteen\" value=\"1\">"
                               "<label for=\"eighteen\">18 holes: book the same group again afterwards</label></p>\n");
    body += QStringLiteral("<p><button type=\"submit\">") +
            (join  ? QStringLiteral("Join")
             : own ? QStringLiteral("Save")
                   : QStringLiteral("Book")) +
            QStringLiteral("</button></p>\n</form>\n<p><a href=\"/day/") + isoDate(form.date) +
            QStringLiteral("\">Back to the day</a></p>\n");
    return frame(title, body, token);
}

QString MemberPages::mine(const std::vector<MemberDesk::Booking>& bookings, const QString& notice, const QString& token)
{
    QString body = notice.isEmpty() ? QString() : alert(notice);
    if (bookings.empty()) {
        body += QStringLiteral("<p>You have no coming tee times.</p>\n");
    } else {
        body += QStringLiteral("<ul class=\"mine\">\n");
        for (const MemberDesk::Booking& b : bookings) {
            // The noun follows the count: 1 player, 3 players; carts below work the same way and
            // are listed only when there are any.
            body += QStringLiteral("<li>") + escape(longDate(b.date)) + QStringLiteral(" at ") +
                    Conversions::minutesToTime(b.minutes) + QStringLiteral(": ") + QString::number(b.players) +
                    (b.players == 1 ? QStringLiteral(" player") : QStringLiteral(" players"));
            if (b.carts > 0)
                body += QStringLiteral(", ") + QString::number(b.carts) +
                        (b.carts == 1 ? QStringLiteral(" cart") : QStringLiteral(" carts"));
            body += QStringLiteral(" – ") + escape(b.names);
            // The cancel link appears only for bookings still within the lead-time window, as
            // coming decided.
            if (b.cancellable)
                body += QStringLiteral(" <a href=\"/cancel?booking=%1\">Cancel…</a>").arg(b.recordNumber);
            body += QStringLiteral("</li>\n");
        }
        body += QStringLiteral("</ul>\n");
    }
    return frame(QStringLiteral("My bookings"), body, token);
}

QString MemberPages::cancelQuestion(const MemberDesk::Booking& b, const QString& token)
{
    // The answer posts only the token and the record number; MemberDesk::cancel looks up the
    // member and the booking again before writing.
    QString body = QStringLiteral("<p>Cancel your tee time on ") + escape(longDate(b.date)) + QStringLiteral(" at ") +
                   Conversions::minutesToTime(b.minutes) + QStringLiteral(" (") + escape(b.names) +
                   QStringLiteral(")?</p>\n<form method=\"post\" action=\"/cancel\">\n") + tokenField(token) +
                   QStringLiteral("<input type=\"hidden\" name=\"booking\" value=\"%1\">\n"
                                  "<p><button type=\"submit\">Yes, cancel it</button> "
                                  "<a href=\"/mine\">No, keep it</a></p>\n</form>\n")
                       .arg(b.recordNumber);
    return frame(QStringLiteral("Cancel a tee time?"), body, token);
}

QString MemberPages::changePin(const QString& message, const QString& token)
{
    QString body = message.isEmpty() ? QString() : alert(message);
    body += QStringLiteral("<form method=\"post\" action=\"/pin\">\n") + tokenField(token);
    // Each PIN field is a numeric password input of at most 12 characters, and its name doubles as
    // its id.
    const auto field = [](const char* name, const char* label, const char* autocomplete) {
        return QStringLiteral("<p><label for=\"%1\">%2</label>\n<input id=\"%1\" name=\"%1\" type=\"password\" "
                              "inputmode=\"numeric\" autocomplete=\"%3\" maxlength=\"12\" required></p>\n")
            .arg(QLatin1String(name), QLatin1String(label), QLatin1String(autocomplete));
    };
    // The three fields are current, new and repeat. The 4-to-12-digit rule is stated only in the
    // label; the inputs themselves enforce just the 12-character maximum and that a value is
    // required.
    body += field("current", "Current PIN", "current-password") +
            field("new", "New PIN (4 to 12 digits)", "new-password") +
            field("repeat", "New PIN again", "new-password") +
            QStringLiteral("<p><button type=\"submit\">Change PIN</button></p>\n</form>\n");
    return frame(QStringLiteral("Change PIN"), body, token);
}

QString MemberPages::message(const QString& title, const QString& text, const QString& token)
{
    return frame(title, alert(text) + QStringLiteral("<p><a href=\"/days\">Tee times</a></p>\n"), token);
}

QByteArray MemberPages::styleSheet()
{
    // Served as fixed bytes. Links and buttons are at least 2.75rem tall, and the sr class keeps
    // text out of sight while screen readers still read it.
    return QByteArrayLiteral(
        "body{font-family:system-ui,sans-serif;margin:0;padding:0 .75rem 2rem;line-height:1.4;color:#111;}\n"
        "header{border-bottom:1px solid #ccc;margin-bottom:.5rem}.brand{font-weight:bold;margin:.5rem 0}\n"
        "nav ul{list-style:none;padding:0;margin:.25rem 0;display:flex;flex-wrap:wrap;gap:.25rem 1rem}\n"
        "nav form{display:inline}h1{font-size:1.3rem}\n"
        "a,button{min-height:2.75rem;display:inline-block;padding:.35rem .2rem}\n"
        "button,select,input{font-size:1rem}input:not([type=checkbox]),select{width:100%;max-width:20rem;"
        "padding:.4rem;box-sizing:border-box}\n"
        ".alert{border:2px solid #a00;padding:.5rem;background:#fee}\n"
        "table.sheet{border-collapse:collapse;width:100%}table.sheet td,table.sheet th{border-bottom:1px solid "
        "#ddd;padding:.2rem .3rem;text-align:left;font-size:.95rem}\n"
        "tr.free th{color:#060}tr.marked{background:#f3f3f3}\n"
        ".sr{position:absolute;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0)}\n"
        ".days li,.mine li{margin:.4rem 0}\n");
}
