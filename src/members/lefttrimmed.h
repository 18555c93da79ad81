#pragma once

#include <QString>

// The text without its leading blanks; what the member and settings screens store from a box.
inline QString leftTrimmed(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i);
}
