#pragma once

#include <QValidator>

class Feedback;

// Refuses with a beep any edit that would give a box a value its record field cannot hold, so a
// number is never wrapped or cut when it is stored.
class FieldValidator : public QValidator
{
    Q_OBJECT
public:
    using Fits = bool (*)(const QString&);
    FieldValidator(Feedback& feedback, Fits fits, QObject* parent);
    State validate(QString& input, int& position) const override;

private:
    Feedback& m_feedback;
    Fits m_fits;
};
