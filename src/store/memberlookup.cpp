/*
 * Turns the text typed in a member search into a list of items. A positive number is looked up as
 * a member code, and a negative one finds nothing. Any other text is matched against the five-byte
 * name keys of the name index, and "XX" lists every member.
 */
#include "store/memberlookup.h"

#include "store/conversions.h"
#include "store/feedback.h"
#include "store/fieldcodec.h"
#include "store/memberstore.h"

namespace {
constexpr int NameKeyLength = 5;
} // namespace

QList<MemberItem> MemberLookup::find(MemberStore& members, const QString& text, Feedback& feedback)
{
    QList<MemberItem> items;
    const double value = Conversions::numericValue(text);
    if (value > 0) {
        MemberRecord record;
        // Codes above 32767 cannot be held in the 16-bit index, so they beep like a code that is
        // not found.
        if (value > 32767 || members.findByCode(int(value), &record) == 0)
            feedback.beep();
        else
            items << itemOf(record);
        return items;
    }
    if (value < 0)
        return items;
    // The keys hold only five bytes, so longer text is matched on its first five characters.
    const QString start = text.trimmed().left(NameKeyLength);
    const bool everyone = start == QLatin1String("XX");
    members.refresh();
    for (const MemberNameEntry& entry : members.nameIndex()) {
        // Entries with no valid record number are skipped.
        if (entry.RecordNumber <= 0)
            continue;
        if (!everyone) {
            const QString key =
                FieldCodec::readString(QByteArray(entry.NameKey.data(), NameKeyLength), 0, NameKeyLength).trimmed();
            if (!key.startsWith(start))
                continue;
        }
        MemberRecord record;
        if (members.read(entry.RecordNumber, record))
            items << itemOf(record);
    }
    return items;
}

MemberItem MemberLookup::itemOf(const MemberRecord& record)
{
    QString lastName = record.LastName;
    while (lastName.endsWith(u' '))
        lastName.chop(1);
    // The last name loses its trailing spaces, and the first name is cut or padded to 12. "Smith"
    // and "Ann" give "Smith Ann" plus 9 spaces, then 51 spaces and the code.
    return {lastName + u' ' + record.FirstName.leftJustified(12, u' ', true) + QString(50, u' ') + u' ' +
                QString::number(record.MemberCode),
            record.MemberCode};
}
