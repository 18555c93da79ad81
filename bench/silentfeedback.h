#pragma once

#include "store/feedback.h"

// Feedback for benchmarks: nobody is at the screen, every question is answered No.
class SilentFeedback : public Feedback
{
public:
    void message(const QString&, const QString&, Icon) override {}
    void pointerNote(const QString&) override {}
    void beep() override {}

protected:
    Answer ask(const QString&, const QString&, Buttons, Icon, Default) override { return Answer::No; }
};
