#pragma once

#include "store/conversions.h"

#include <QObject>

class QLineEdit;
class QWidget;

// Applies the typed-key filter of a mode (capitals, digits, signed decimal, no digits) to an entry
// box: refused keys beep, letters may become capitals, and Enter moves on like Tab.
class KeyFilter : public QObject
{
    Q_OBJECT
public:
    static void install(QWidget* box, Conversions::KeyFilterMode mode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyFilter(QObject* parent, Conversions::KeyFilterMode mode);
    Conversions::KeyFilterMode m_mode;
};
