/*
 * Turns a typed key into a code (13 for Enter, 8 for Backspace, else the printable character) and
 * lets Conversions::keyFilter decide: 0 swallows the key, 9 sends Tab to the box, another code
 * replaces the character, and the same code lets the key through.
 */
#include "ui/keyfilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyFilter::KeyFilter(QObject* parent, Conversions::KeyFilterMode mode)
    : QObject(parent)
    , m_mode(mode)
{
}

void KeyFilter::install(QWidget* box, Conversions::KeyFilterMode mode)
{
    box->installEventFilter(new KeyFilter(box, mode));
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are filtered; every other event reaches the box unchanged.
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // A filtered button still presses with the space bar, so it stays usable from the keyboard.
    if (key->key() == Qt::Key_Space && qobject_cast<QAbstractButton*>(watched))
        return false;
    int typed = 0;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        typed = 13;
    else if (key->key() == Qt::Key_Backspace)
        typed = 8;
    else if (key->text().size() == 1 && key->text()[0].isPrint())
        typed = key->text()[0].unicode();
    else
        return false; // navigation and editing keys pass untouched
    bool beep = false;
    const int result = Conversions::keyFilter(typed, int(m_mode), &beep);
    if (beep)
        QApplication::beep();
    if (result == 0)
        return true;
    auto* box = static_cast<QWidget*>(watched);
    if (result == 9) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(box, &tab);
        return true;
    }
    if (result != typed) {
        // The replacement keeps the key and modifiers but carries the new text, so a letter
        // returned as its capital is inserted as the capital.
        QKeyEvent changed(QEvent::KeyPress, key->key(), key->modifiers(), QString(QChar(result)));
        QApplication::sendEvent(box, &changed);
        return true;
    }
    return false;
}
