#pragma once

#include <QValidator>

class Feedback;

// Keeps a box's whole number within its 2-byte field: an edit that would take it beyond is
// refused with a beep, never wrapped.
class WholeNumberValidator : public QValidator
{
    Q_OBJECT
public:
    WholeNumberValidator(Feedback& feedback, QObject* parent);
    State validate(QString& input, int& position) const override;

private:
    Feedback& m_feedback;
};
