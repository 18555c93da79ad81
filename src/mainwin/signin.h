#pragma once

#include "ui/screencontext.h"

#include <QString>
#include <QtGlobal>

#include <functional>

// Member sign-in at the calendar. The member number is typed into a box that shows asterisks; the
// digits are collected here. A click on a day then checks the member (member entry only) and the
// lead times, and hands the date and the member code to the tee sheet.
class SignIn
{
public:
    explicit SignIn(const ScreenContext& context);

    // A typed character of the member number box. Only a digit is collected (true: the box shows
    // one more asterisk).
    bool typeDigit(QChar typed);
    QString collected() const { return m_collected; }
    void clear() { m_collected.clear(); }

    enum class Outcome {
        NumberMissing,    // member entry without a number
        MemberNotFound,   // member entry with a number nobody holds; the collected number is gone
        NoDay,            // a button without a day number
        NoRecords,        // member entry, a date two days back or more
        ExceedsLeadTimes, // member entry, a date outside the lead times
        Open,             // open the tee sheet of dateCode for memberCode (0: none typed)
    };
    struct Result
    {
        Outcome outcome;
        qint32 dateCode = 0;
        int memberCode = 0;
    };

    // A day button was clicked while the calendar shows month/year. closeSheet runs once the member
    // and the day are known, before the date is judged, so that a sheet still open goes first.
    Result dayClicked(int year, int month, const QString& caption, const std::function<void()>& closeSheet = {});

    // Member entry: the computer stands where members book for themselves.
    bool isMemberEntry() const;

private:
    ScreenContext m_context;
    QString m_collected;
};
