/*
 * Accepts an input only when EntryConversion::fitsWholeNumber passes; any other input beeps and is
 * Invalid, so the edit is refused.
 */
#include "restrict/wholenumbervalidator.h"

#include "restrict/entryconversion.h"
#include "store/feedback.h"

WholeNumberValidator::WholeNumberValidator(Feedback& feedback, QObject* parent)
    : QValidator(parent)
    , m_feedback(feedback)
{
}

QValidator::State WholeNumberValidator::validate(QString& input, int&) const
{
    if (EntryConversion::fitsWholeNumber(input))
        return Acceptable;
    m_feedback.beep();
    return Invalid;
}
