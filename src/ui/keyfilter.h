#pragma once

#include <QObject>

class QLineEdit;
class QWidget;

// Applies the typed-key filter of a mode (0 capitals, 1 digits, 2 signed decimal, 3 no digits) to
// an entry box: refused keys beep, letters may become capitals, and Enter moves on like Tab.
class KeyFilter : public QObject
{
    Q_OBJECT
public:
    static void install(QWidget* box, int mode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyFilter(QObject* parent, int mode);
    int m_mode;
};
