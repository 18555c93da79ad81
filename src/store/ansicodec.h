#pragma once

#include <QByteArray>
#include <QString>

// Text in the record files is single-byte Windows-1252, the code page the files were first written in.
// Characters that the code page cannot hold are stored as "?".
namespace AnsiCodec {
QString decode(const char* bytes, int length);
QByteArray encode(const QString& text);
} // namespace AnsiCodec
