#pragma once

#include "web/memberdesk.h"

#include <QString>
#include <QStringList>

#include <vector>

// The HTML of the members' pages. Every text that comes from a file or a request is escaped here.
namespace MemberPages {
// A date as the pages write it in links: yyyy-MM-dd.
QString isoDate(qint32 dateCode);
// "Tuesday, Mar 05, 2024".
QString longDate(qint32 dateCode);

QString signIn(const QString& message);
QString days(const std::vector<qint32>& days, qint32 today, const QString& memberName, const QString& notice,
             const QString& token);
QString day(const MemberDesk::Day& day, qint32 date, int memberCode, const QString& notice, const QString& token);
// The day's sheet apart from the page around it and the member's notice, which change per request.
QString dayBody(const MemberDesk::Day& day, qint32 date, int memberCode);
QString dayFrame(qint32 date, const QString& body, const QString& notice, const QString& token);

// The form to book a free time, join a group or change one's own group.
struct BookForm
{
    qint32 date = 0;
    DayRow row;
    int memberCode = 0;
    bool cartsShown = false;
    // Proposed players and partners' names (the first round of an "18 holes" booking).
    int players = 4;
    QStringList partners;
    QString message;
};
QString book(const BookForm& form, const QString& token);

QString mine(const std::vector<MemberDesk::Booking>& bookings, const QString& notice, const QString& token);
QString cancelQuestion(const MemberDesk::Booking& booking, const QString& token);
QString changePin(const QString& message, const QString& token);
QString message(const QString& title, const QString& text, const QString& token);

QByteArray styleSheet();
} // namespace MemberPages
