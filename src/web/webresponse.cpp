/*
 * Builds the answers the pages give: a UTF-8 HTML page, a 303 redirect with an empty body and a
 * Location header, or an error page.
 */
#include "web/webresponse.h"

#include "web/htmlpage.h"

WebResponse WebResponse::html(const QString& page, int status)
{
    WebResponse response;
    response.status = status;
    response.body = page.toUtf8();
    return response;
}

WebResponse WebResponse::redirect(const QString& location)
{
    WebResponse response;
    response.status = 303;
    response.addHeader("Location", location.toUtf8());
    return response;
}

WebResponse WebResponse::error(int status, const QString& title, const QString& text)
{
    // Only the text is escaped here, so it may hold "<" or "&"; the title goes to HtmlPage::frame
    // unchanged.
    return html(HtmlPage::frame(title, QStringLiteral("<p>") + HtmlPage::escape(text) +
                                           QStringLiteral("</p>\n<p><a href=\"/\">Back to the start</a></p>\n")),
                status);
}
