#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One member of members.txt. Most of the 1487 bytes are blocks this system never reads; they are
// carried in the record image and written back byte for byte.
struct MemberRecord
{
    static constexpr int Length = 1487;

    QString FirstName;
    QString LastName;
    QString Street;
    QString Email;
    QString CityState;
    QString PostalCode;
    QString Phone1;
    QString Phone2;
    QString PurgeMark;
    qint16 MemberClass = 0;
    QString CreditCard;
    qint16 MemberCode = 0;
    qint16 Rounds = 0;

    QByteArray image;

    static MemberRecord blank();
    static MemberRecord decode(const QByteArray& bytes);
    QByteArray encode() const;

    // The first five characters of the last name as stored (space-padded), in file bytes.
    QByteArray nameKey() const;
    // Field offsets the index builder reads straight out of a block of records.
    static constexpr int LastNameOffset = 12;
    static constexpr int MemberCodeOffset = 188;
};
