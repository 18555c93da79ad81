/*
 * Maps the fixed member image to named fields through one visitor table that both decode and
 * encode use. Decode keeps the whole image, so the bytes outside the fields are written back
 * unchanged. The blank image is built only once.
 */
#include "store/memberrecord.h"

#include "store/fieldcodec.h"

namespace {
// The same offsets and widths serve both directions: FieldDecoder fills the members from the image
// and FieldEncoder writes them back, so the two cannot drift apart.
template <typename Record, typename Visitor> void visitFields(Record&& r, const Visitor& v)
{
    v(r.FirstName, StringField{0, 12});
    v(r.LastName, StringField{MemberRecord::LastNameOffset, 15});
    v(r.Street, StringField{27, 32});
    v(r.Email, StringField{59, 32});
    v(r.CityState, StringField{91, 32});
    v(r.PostalCode, StringField{123, 10});
    v(r.Phone1, StringField{133, 12});
    v(r.Phone2, StringField{145, 12});
    v(r.PurgeMark, StringField{159, 1});
    v(r.MemberClass, IntegerField{160});
    v(r.CreditCard, StringField{162, 20});
    v(r.MemberCode, IntegerField{MemberRecord::MemberCodeOffset});
    v(r.Rounds, IntegerField{190});
}

// A new member: every string field, reserved ones included, blank; every number zero.
const QByteArray& blankMemberImage()
{
    static const QByteArray image = [] {
        QByteArray bytes =
            blankImage(MemberRecord::Length, {{206, 3}, {387, 40 * 8}, {707, 40}, {827, 40 * 3}, {1139, 10}});
        visitFields(MemberRecord{}, FieldEncoder(bytes));
        return bytes;
    }();
    return image;
}
} // namespace

MemberRecord MemberRecord::blank()
{
    return decode(blankMemberImage());
}

MemberRecord MemberRecord::decode(const QByteArray& bytes)
{
    MemberRecord record;
    // An image of any other size is replaced by the blank image, so the fields decode from blanks
    // and zeros instead of from short or overlong bytes.
    record.image = bytes.size() == Length ? bytes : blankMemberImage();
    visitFields(record, FieldDecoder(record.image));
    return record;
}

QByteArray MemberRecord::encode() const
{
    QByteArray bytes = image.size() == Length ? image : blankMemberImage();
    visitFields(*this, FieldEncoder(bytes));
    return bytes;
}

QByteArray MemberRecord::nameKey() const
{
    // Encoding first makes the key follow the LastName member as it is now, as the encoder stores
    // it, and not the image read from the file.
    return encode().mid(LastNameOffset, 5);
}
