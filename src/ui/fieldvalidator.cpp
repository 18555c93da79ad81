/*
 * Accepts an edit when the fits function approves its text; otherwise it beeps through the
 * feedback and refuses it.
 */
#include "ui/fieldvalidator.h"

#include "store/feedback.h"

FieldValidator::FieldValidator(Feedback& feedback, Fits fits, QObject* parent)
    : QValidator(parent)
    , m_feedback(feedback)
    , m_fits(fits)
{
}

QValidator::State FieldValidator::validate(QString& input, int&) const
{
    if (m_fits(input))
        return Acceptable;
    m_feedback.beep();
    return Invalid;
}
