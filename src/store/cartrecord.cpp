/*
 * Lays out the 6-byte carts record: a 2-byte count at offset 0 and a 4-byte date code at 2.
 */
#include "store/cartrecord.h"

#include "store/fieldcodec.h"

namespace {
template <typename Record, typename Visitor> void visitFields(Record&& r, const Visitor& v)
{
    v(r.AddedCarts, IntegerField{0});
    v(r.CartDate, LongField{2});
}
} // namespace

CartRecord CartRecord::decode(const QByteArray& bytes)
{
    CartRecord record;
    // Wrong-sized input leaves both fields 0.
    if (bytes.size() == Length)
        visitFields(record, FieldDecoder(bytes));
    return record;
}

QByteArray CartRecord::encode() const
{
    QByteArray bytes(Length, '\0');
    visitFields(*this, FieldEncoder(bytes));
    return bytes;
}
