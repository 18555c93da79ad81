/*
 * Collects the typed digits of a member number. On a day click it turns them, with the month on
 * show, into a member code and a date code. In member entry it also checks that the member exists
 * and that the date lies within the lead times. Messages are shown here; the caller acts only on
 * the returned Outcome.
 */
#include "mainwin/signin.h"

#include "booking/leadtimegate.h"
#include "store/clock.h"
#include "store/conversions.h"
#include "store/dataset.h"
#include "store/feedback.h"

SignIn::SignIn(const ScreenContext& context)
    : m_context(context)
{
}

bool SignIn::typeDigit(QChar typed)
{
    if (typed < u'0' || typed > u'9')
        return false;
    m_collected += typed;
    return true;
}

bool SignIn::isMemberEntry() const
{
    return m_context.data.settings().EntryMode == QLatin1String("M");
}

SignIn::Result SignIn::dayClicked(int year, int month, const QString& caption, const std::function<void()>& closeSheet)
{
    // Digits only, so the value is never negative; a number too long for any member stays unknown.
    const int code = int(qMin(Conversions::numericValue(m_collected), 2147483647.0));
    m_collected.clear(); // each click signs in afresh
    Feedback& feedback = m_context.feedback;
    const bool memberEntry = isMemberEntry();
    if (memberEntry) {
        if (code == 0) {
            feedback.attention(QStringLiteral("Enter Your Membership Number"));
            return {Outcome::NumberMissing};
        }
        // A result of 0 from findByCode is taken as no member holding that code.
        if (m_context.data.members().findByCode(code) == 0) {
            feedback.attention(QStringLiteral("Membership Number Not Found"));
            return {Outcome::MemberNotFound};
        }
    }
    const int day = int(Conversions::numericValue(caption));
    if (day <= 0)
        return {Outcome::NoDay};
    if (closeSheet)
        closeSheet();
    // Each month takes 32 numbers and each year 420, which is above the largest month part, 12 ×
    // 32 + 31 = 415, so no two dates share a code. For example, 15 March 2024 gives 2024 × 420 +
    // 96 + 15 = 850191.
    const qint32 date = year * 420 + month * 32 + day;
    if (memberEntry) {
        const SettingsRecord& settings = m_context.data.settings();
        switch (LeadTimeGate::check(settings, Conversions::todayCode(m_context.clock), date)) {
        case LeadTimeGate::Verdict::NoRecords:
            feedback.beep();
            feedback.attention(QStringLiteral("No Records Available"));
            return {Outcome::NoRecords, date, code};
        case LeadTimeGate::Verdict::ExceedsLeadTimes:
            feedback.beep();
            feedback.attention(LeadTimeGate::exceedsMessage(settings, m_context.clock.today()));
            return {Outcome::ExceedsLeadTimes, date, code};
        case LeadTimeGate::Verdict::Open:
            break;
        }
    }
    return {Outcome::Open, date, code};
}
