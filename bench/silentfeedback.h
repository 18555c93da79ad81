#pragma once

#include "store/feedback.h"

// Feedback for benchmarks: nobody is at the screen, every question is answered No.
class SilentFeedback : public Feedback
{
public:
    void message(const QString&, const QString&, Icon) override {}
    Answer question(const QString&, const QString&, Buttons, Icon) override { return Answer::No; }
    void pointerNote(const QString&) override {}
    void beep() override {}
};
