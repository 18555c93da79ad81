#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One booked tee time of resbook.txt. A group is one booking; cancelled bookings stay, marked "C".
struct BookingRecord
{
    static constexpr int Length = 166;

    qint16 MemberCode = 0;
    qint16 MemberClass = 0;
    qint32 DateCode = 0;
    qint16 TeeTime = 0;
    qint16 Players = 0;
    qint16 OrderKey = 0;
    QString FirstName;
    QString Player1;
    QString Status;
    qint16 Carts = 0;
    QString Player2;
    QString Player3;
    QString Player4;
    QString GuestCard1;
    QString GuestCard2;

    QByteArray image;

    static BookingRecord blank();
    static BookingRecord decode(const QByteArray& bytes);
    QByteArray encode() const;

    bool isCancelled() const { return Status == QLatin1String("C"); }

    // Where the day index builder finds the date in a block of records.
    static constexpr int DateCodeOffset = 4;
};
