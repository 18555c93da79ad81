/*
 * Keeps every message, question and pointer note sent by the logic, and answers each question from
 * the queued script before falling back to defaultAnswer.
 */
#include "support/recordingfeedback.h"

void RecordingFeedback::message(const QString& text, const QString& title, Icon icon)
{
    messages.append({text, title, icon});
}

Feedback::Answer RecordingFeedback::ask(const QString& text, const QString& title, Buttons, Icon icon, Default button)
{
    questions.append({text, title, icon, button == Default::Safe});
    // Each question takes the oldest queued answer: after answerNext({Yes, No}) the first two
    // questions get Yes then No, and later ones get defaultAnswer.
    return m_script.isEmpty() ? defaultAnswer : m_script.takeFirst();
}

void RecordingFeedback::pointerNote(const QString& text)
{
    notes.append(text);
}

void RecordingFeedback::answerNext(std::initializer_list<Answer> answers)
{
    m_script.append(QList<Answer>(answers));
}

void RecordingFeedback::clear()
{
    messages.clear();
    questions.clear();
    notes.clear();
    // defaultAnswer is left as it was.
    beeps = 0;
    m_script.clear();
}

QStringList RecordingFeedback::messageTexts() const
{
    QStringList texts;
    for (const Message& m : messages)
        texts << m.text;
    return texts;
}
