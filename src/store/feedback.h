#pragma once

#include <QString>

// How logic speaks to the person at the screen: message boxes, questions, pointer notes and beeps.
// Screens pass the Qt implementation; tests pass a recording one that answers from a script.
class Feedback
{
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    // YesNoDefaultNo: a question whose safe answer is No, so that Enter alone never says yes.
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, YesNoDefaultNo };
    enum class Answer { Ok, Cancel, Yes, No, Retry };

    virtual ~Feedback() = default;

    virtual void message(const QString& text, const QString& title, Icon icon) = 0;
    virtual Answer question(const QString& text, const QString& title, Buttons buttons, Icon icon) = 0;
    // A note next to the mouse pointer; an empty text hides it.
    virtual void pointerNote(const QString& text) = 0;
    virtual void beep() = 0;

    // The system's usual box: warning icon, title "Attention".
    void attention(const QString& text) { message(text, QStringLiteral("Attention"), Icon::Warning); }
};
