/*
 * Builds the frame every page shares and escapes text into HTML. escape turns &, <, >, " and '
 * into entities, so its result fits in element text or a quoted attribute. frame, alert and
 * tokenField each pass their text through escape. The body given to frame is inserted as it is.
 */
#include "web/htmlpage.h"

QString HtmlPage::escape(const QString& text)
{
    QString out;
    // Reserves an eighth more than the input to leave room for the longer entities; the string
    // still grows if more is needed.
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        // Example: Tom & "Jo" becomes Tom &amp; &quot;Jo&quot;.
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString HtmlPage::alert(const QString& text)
{
    return QStringLiteral("<p class=\"alert\" role=\"alert\">") + escape(text) + QStringLiteral("</p>\n");
}

QString HtmlPage::tokenField(const QString& formToken)
{
    return QStringLiteral("<input type=\"hidden\" name=\"token\" value=\"") + escape(formToken) + QStringLiteral("\">");
}

QString HtmlPage::frame(const QString& title, const QString& body, const QString& formToken)
{
    QString nav;
    // Only a page given a form token gets navigation, because the sign-out form must carry the
    // token. The sign-in page passes none.
    if (!formToken.isEmpty()) {
        nav = QStringLiteral("<nav aria-label=\"Main\"><ul>"
                             "<li><a href=\"/days\">Tee times</a></li>"
                             "<li><a href=\"/mine\">My bookings</a></li>"
                             "<li><a href=\"/pin\">Change PIN</a></li>"
                             "<li><form method=\"post\" action=\"/signout\">") +
              tokenField(formToken) +
              QStringLiteral("<button type=\"submit\">Sign out</button></form></li></ul></nav>\n");
    }
    // The title is used twice, in the head and as the page heading, and it is escaped each time.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>") +
           escape(title) +
           QStringLiteral(" – Linkstar</title>\n<link rel=\"stylesheet\" href=\"/style.css\">\n</head>\n<body>\n"
                          "<header><p class=\"brand\">Linkstar tee times</p>\n") +
           nav + QStringLiteral("</header>\n<main>\n<h1>") + escape(title) + QStringLiteral("</h1>\n") + body +
           QStringLiteral("</main>\n</body>\n</html>\n");
}
