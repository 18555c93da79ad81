#pragma once

#include "store/feedback.h"

#include <QList>
#include <QStringList>

// Records everything logic says and answers its questions from a script (Yes, then No, …); with the
// script used up, questions are answered with the default answer.
class RecordingFeedback : public Feedback
{
public:
    struct Message
    {
        QString text;
        QString title;
        Icon icon;
        // A question whose default button is the one that changes nothing.
        bool safeDefault = false;
    };

    void message(const QString& text, const QString& title, Icon icon) override;
    void pointerNote(const QString& text) override;
    void beep() override { ++beeps; }

    // Queues the answers of the next questions, in order.
    void answerNext(std::initializer_list<Answer> answers);
    void clear();

    QList<Message> messages;
    QList<Message> questions;
    QStringList notes;
    int beeps = 0;
    Answer defaultAnswer = Answer::No;
    // The last text shown as a message, or empty.
    QString lastMessage() const { return messages.isEmpty() ? QString() : messages.last().text; }
    QStringList messageTexts() const;

protected:
    Answer ask(const QString& text, const QString& title, Buttons buttons, Icon icon, Default button) override;

private:
    QList<Answer> m_script;
};
