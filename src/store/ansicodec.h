#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Text in the record files is single-byte Windows-1252, the code page the files were first written in.
// Characters that the code page cannot hold are stored as "?".
namespace AnsiCodec {
QString decode(const char* bytes, int length);
QByteArray encode(const QString& text);
// The same straight into out, which has room for text.size() bytes; returns the bytes written.
qsizetype encodeInto(QStringView text, char* out);
} // namespace AnsiCodec
