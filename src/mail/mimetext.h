#pragma once

#include <QByteArray>
#include <QString>

// Text in the forms a mail message carries it: the body as UTF-8 in quoted-printable, and header
// words outside plain ASCII as RFC 2047 encoded words, so any mail program reads them back exactly.
namespace MimeText {
// The text as UTF-8 in quoted-printable: its own line breaks (CRLF or LF) stay hard line breaks, and
// no encoded line is longer than 76 characters.
QByteArray quotedPrintable(const QString& text);

// A header's unstructured text (a subject): as it is when it is printable ASCII and short, else as
// encoded words, each on a line of its own folded with a leading blank.
QByteArray headerText(const QString& text);

// A display name for a From line: a quoted string (with its " and \ escaped) when it is printable
// ASCII, else encoded words.
QByteArray displayName(const QString& name);
} // namespace MimeText
