#pragma once

#include "store/feedback.h"

#include <QPointer>
#include <QWidget>

// Feedback through modal message boxes, the pointer note and the system beep.
class QtFeedback : public Feedback
{
public:
    explicit QtFeedback(QWidget* parent = nullptr)
        : m_parent(parent)
    {
    }

    void message(const QString& text, const QString& title, Icon icon) override;
    void pointerNote(const QString& text) override;
    void beep() override;

    // The window the boxes belong to (centred on it, modal to it); nullptr: the screen.
    void setParentWindow(QWidget* parent) { m_parent = parent; }

protected:
    Answer ask(const QString& text, const QString& title, Buttons buttons, Icon icon, Default button) override;

private:
    QPointer<QWidget> m_parent;
};
