#pragma once

#include <QString>

// How logic speaks to the person at the screen: message boxes, questions, pointer notes and beeps.
// Screens pass the Qt implementation; tests pass a recording one that answers from a script.
class Feedback
{
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
    enum class Answer { Ok, Cancel, Yes, No, Retry };

    virtual ~Feedback() = default;

    virtual void message(const QString& text, const QString& title, Icon icon) = 0;
    // A question whose first button (Yes, OK, Retry) is the default.
    Answer question(const QString& text, const QString& title, Buttons buttons, Icon icon)
    {
        return ask(text, title, buttons, icon, Default::First);
    }
    // A question before something that cannot be undone (a purge, a restore, clearing counters): its
    // default button is the one that changes nothing (No or Cancel), so a hasty Enter loses nothing.
    Answer cautiousQuestion(const QString& text, const QString& title, Buttons buttons, Icon icon)
    {
        return ask(text, title, buttons, icon, Default::Safe);
    }
    // A note next to the mouse pointer; an empty text hides it.
    virtual void pointerNote(const QString& text) = 0;
    virtual void beep() = 0;

    // The system's usual box: warning icon, title "Attention".
    void attention(const QString& text) { message(text, QStringLiteral("Attention"), Icon::Warning); }

protected:
    enum class Default { First, Safe };
    virtual Answer ask(const QString& text, const QString& title, Buttons buttons, Icon icon, Default button) = 0;
};
