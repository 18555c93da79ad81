/*
 * Maps the rtimes record to named fields through one visitor table that both decode and encode
 * use. The image is kept, so the bytes outside the fields are written back. The blank image starts
 * as zero bytes, and blank fields are then encoded into it. Two helpers find an entry by time and
 * sum the carts.
 */
#include "store/restrictionrecord.h"

#include "store/fieldcodec.h"

namespace {
template <typename Record, typename Visitor> void visitFields(Record&& r, const Visitor& v)
{
    v(r.Players, ArrayField<IntegerField>{{0}, 4});
    v(r.Carts, ArrayField<IntegerField>{{8}, 4});
    v(r.EventDate, LongField{RestrictionRecord::EventDateOffset});
    // Four names of 24 bytes each run from byte 20 to byte 116, where SeriesFlag begins.
    v(r.EventName, ArrayField<StringField>{{20, 24}, 4});
    v(r.SeriesFlag, StringField{116, 1});
    v(r.StartMin, ArrayField<IntegerField>{{117}, 4});
    v(r.EndMin, ArrayField<IntegerField>{{125}, 4});
    v(r.SeriesNo, ArrayField<IntegerField>{{133}, 5});
}

const QByteArray& blankRestrictionImage()
{
    static const QByteArray image = [] {
        QByteArray bytes(RestrictionRecord::Length, '\0');
        visitFields(RestrictionRecord{}, FieldEncoder(bytes));
        return bytes;
    }();
    return image;
}
} // namespace

RestrictionRecord RestrictionRecord::blank()
{
    return decode(blankRestrictionImage());
}

RestrictionRecord RestrictionRecord::decode(const QByteArray& bytes)
{
    RestrictionRecord record;
    record.image = bytes.size() == Length ? bytes : blankRestrictionImage();
    visitFields(record, FieldDecoder(record.image));
    return record;
}

QByteArray RestrictionRecord::encode() const
{
    QByteArray bytes = image.size() == Length ? image : blankRestrictionImage();
    visitFields(*this, FieldEncoder(bytes));
    return bytes;
}

int RestrictionRecord::entryAtTime(int minutes) const
{
    for (int k = 0; k < Entries; ++k) {
        // Periods are half-open: for an entry from 480 to 540, 539 finds it and 540 does not. An
        // unused entry (0, 0) never matches.
        if (StartMin[k] <= minutes && minutes < EndMin[k])
            return k;
    }
    return -1;
}

int RestrictionRecord::totalCarts() const
{
    int sum = 0;
    for (qint16 c : Carts)
        sum += c;
    return sum;
}
