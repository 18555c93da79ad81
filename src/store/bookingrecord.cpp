/*
 * Lays out BookingRecord over a 166-byte image. visitFields names each field once with its offset
 * (and width for text), and decode, encode and the blank image all walk that one list, so the
 * layout is defined in a single place. A record keeps the image it was decoded from, so bytes that
 * no field covers are written back as they were read.
 */
#include "store/bookingrecord.h"

#include "store/fieldcodec.h"

namespace {
// Record&& binds a const record when encoding and a mutable one when decoding, so both directions
// share this list.
template <typename Record, typename Visitor> void visitFields(Record&& r, const Visitor& v)
{
    v(r.MemberCode, IntegerField{0});
    v(r.MemberClass, IntegerField{2});
    v(r.DateCode, LongField{BookingRecord::DateCodeOffset});
    v(r.TeeTime, IntegerField{8});
    v(r.Players, IntegerField{10});
    v(r.OrderKey, IntegerField{12});
    v(r.FirstName, StringField{14, 12});
    v(r.Player1, StringField{26, 15});
    v(r.Status, StringField{41, 1});
    v(r.Carts, IntegerField{42});
    v(r.Player2, StringField{46, 15});
    v(r.Player3, StringField{61, 15});
    v(r.Player4, StringField{76, 15});
    v(r.GuestCard1, StringField{106, 20});
    v(r.GuestCard2, StringField{126, 20});
}

const QByteArray& blankBookingImage()
{
    // Built once on first use: blankImage prepares the bytes, including the two ranges no field
    // lists, then the default field values are encoded over them.
    static const QByteArray image = [] {
        QByteArray bytes = blankImage(BookingRecord::Length, {{91, 15}, {146, 20}});
        visitFields(BookingRecord{}, FieldEncoder(bytes));
        return bytes;
    }();
    return image;
}
} // namespace

BookingRecord BookingRecord::blank()
{
    return decode(blankBookingImage());
}

BookingRecord BookingRecord::decode(const QByteArray& bytes)
{
    BookingRecord record;
    // Bytes of the wrong size, a short read for example, are replaced by the blank image, so
    // decoding never reads past the input.
    record.image = bytes.size() == Length ? bytes : blankBookingImage();
    visitFields(record, FieldDecoder(record.image));
    return record;
}

QByteArray BookingRecord::encode() const
{
    // A record that was built rather than decoded has an empty image and starts from the blank
    // one.
    QByteArray bytes = image.size() == Length ? image : blankBookingImage();
    visitFields(*this, FieldEncoder(bytes));
    return bytes;
}
