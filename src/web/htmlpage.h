#pragma once

#include <QString>

// The frame every page of the web service shares, and escaping of every text put into it.
namespace HtmlPage {
// Text from files and requests as HTML text or attribute value.
QString escape(const QString& text);
// A whole page: title, an optional navigation for a signed-in member (with the sign-out form) and
// the body's own HTML.
QString frame(const QString& title, const QString& body, const QString& formToken = QString());
// A notice a screen reader announces: the system's messages and refusals.
QString alert(const QString& text);
// The hidden field that carries a session's form token.
QString tokenField(const QString& formToken);
} // namespace HtmlPage
