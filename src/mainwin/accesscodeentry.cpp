/*
 * Collects each printable typed character, in capitals, for the access code.
 */
#include "mainwin/accesscodeentry.h"

void AccessCodeEntry::type(QChar key)
{
    if (key.unicode() >= 32)
        m_collected += key.toUpper();
}
