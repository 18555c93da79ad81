#pragma once

#include "store/dataset.h"
#include "store/memberrecord.h"

// A data set for the mailing tests: record 1 is the guests pseudo-member (no address), then
//   2 SMITH JOHN   123 MEN     john@x.org
//   3 JONES MARY   234 LADIES  (no address)
//   4 BROWN ANN    345 LADIES  ann@x.org    marked for purge
//   5 GREEN TOM    456 MEN     " tom@x.org" (begins with a blank)
//   6 SMYTHE SUE  1567 LADIES  sue@x.org
//   7 KING AL      678 SENIORS al@x.org
namespace MailingData {
// True when the member was added.
[[nodiscard]] inline bool addMember(DataSet& data, const QString& first, const QString& last, qint16 code,
                                    qint16 memberClass, const QString& email, const QString& purgeMark = QString())
{
    MemberRecord record = MemberRecord::blank();
    record.FirstName = first;
    record.LastName = last;
    record.MemberCode = code;
    record.MemberClass = memberClass;
    record.Email = email;
    if (!purgeMark.isEmpty())
        record.PurgeMark = purgeMark;
    return data.members().append(record) == 0;
}

// True when every member was added.
[[nodiscard]] inline bool fill(DataSet& data)
{
    SettingsRecord& settings = data.settings();
    settings.SmtpServer = QStringLiteral("127.0.0.1");
    settings.ClubName = QStringLiteral("Pine Hills Golf Club");
    settings.EmailAddress = QStringLiteral("club@pine.org");
    return addMember(data, QStringLiteral("JOHN"), QStringLiteral("SMITH"), 123, 0, QStringLiteral("john@x.org")) &&
           addMember(data, QStringLiteral("MARY"), QStringLiteral("JONES"), 234, 1, QString()) &&
           addMember(data, QStringLiteral("ANN"), QStringLiteral("BROWN"), 345, 1, QStringLiteral("ann@x.org"),
                     QStringLiteral("X")) &&
           addMember(data, QStringLiteral("TOM"), QStringLiteral("GREEN"), 456, 0, QStringLiteral(" tom@x.org")) &&
           addMember(data, QStringLiteral("SUE"), QStringLiteral("SMYTHE"), 1567, 1, QStringLiteral("sue@x.org")) &&
           addMember(data, QStringLiteral("AL"), QStringLiteral("KING"), 678, 3, QStringLiteral("al@x.org"));
}
} // namespace MailingData
