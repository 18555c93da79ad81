/*
 * Maps the fixed-length settings record to and from its struct. One field table gives each member
 * its byte position, and the same walk over that table either decodes a byte image into the
 * members or encodes the members back into an image. Decoding keeps the whole image in the record,
 * and encoding starts from it, so bytes the table does not cover are written back as they were
 * read. A blank image, built once, stands in for any image of the wrong length.
 */
#include "store/settingsrecord.h"

#include "store/fieldcodec.h"

namespace {
// Record&& binds a const record when encoding and a mutable one when decoding, so one table serves
// both directions; each entry hands the visitor a member and its layout descriptor.
template <typename Record, typename Visitor> void visitFields(Record&& r, const Visitor& v)
{
    v(r.AccessCode, StringField{0, 8});
    v(r.EntryMode, StringField{8, 1});
    v(r.CodeSelection, StringField{10, 1});
    v(r.CodeDigits, IntegerField{11});
    v(r.HostDirectory, StringField{13, 40});
    v(r.SeriesCounter, IntegerField{53});
    v(r.GuestEntryNumber, IntegerField{55});
    v(r.HelpPrompts, StringField{69, 1});
    v(r.AlternateGuests, StringField{70, 1});
    v(r.ShowRandomTimes, StringField{71, 1});
    v(r.FirstTeeTime, IntegerField{72});
    v(r.LastTeeTime, IntegerField{74});
    v(r.MinLeadDays, IntegerField{76});
    v(r.MaxLeadDays, IntegerField{78});
    v(r.CartsAvailable, IntegerField{80});
    v(r.TeeInterval, SingleField{84});
    constexpr int months = SettingsRecord::StatisticsMonths;
    // Each statistics array holds 53 four-byte counts, so the next array starts 212 bytes later:
    // 88 + 53 × 4 = 300.
    v(r.MenPlayers, ArrayField<LongField>{{88}, months});
    v(r.LadiesPlayers, ArrayField<LongField>{{300}, months});
    v(r.JuniorPlayers, ArrayField<LongField>{{512}, months});
    v(r.SeniorPlayers, ArrayField<LongField>{{724}, months});
    v(r.ClassAPlayers, ArrayField<LongField>{{936}, months});
    v(r.ClassBPlayers, ArrayField<LongField>{{1148}, months});
    v(r.MonthCarts, ArrayField<LongField>{{1360}, months});
    v(r.MonthCancellations, ArrayField<LongField>{{1572}, months});
    // Each restriction array is 12 two-byte values, so the arrays start 24 bytes apart: 1784 + 24
    // = 1808.
    v(r.RestrictSun, ArrayField<IntegerField>{{1784}, 12});
    v(r.RestrictMon, ArrayField<IntegerField>{{1808}, 12});
    v(r.RestrictTue, ArrayField<IntegerField>{{1832}, 12});
    v(r.RestrictWed, ArrayField<IntegerField>{{1856}, 12});
    v(r.RestrictThu, ArrayField<IntegerField>{{1880}, 12});
    v(r.RestrictFri, ArrayField<IntegerField>{{1904}, 12});
    v(r.RestrictSat, ArrayField<IntegerField>{{1928}, 12});
    v(r.RandomSortDays, ArrayField<StringField>{{1952, 1}, 7});
    v(r.NamesInFoursome, StringField{1959, 1});
    v(r.AllowCarts, StringField{1960, 1});
    v(r.AllowTwosomes, StringField{1961, 1});
    v(r.AllowSingleWithThree, StringField{1962, 1});
    v(r.TwosomesAM, IntegerField{1963});
    v(r.TwosomesPM, IntegerField{1965});
    v(r.ClubName, StringField{1967, 42});
    v(r.HideDesktop, StringField{2009, 1});
    v(r.EmailAddress, StringField{2161, 40});
    v(r.SmtpServer, StringField{2201, 40});
}

// A new record: strings blank, numbers zero, Spare1 and the 10- and 75-byte reserved ranges spaces.
const QByteArray& blankSettingsImage()
{
    // Built on first use and then shared; every blank record and every fallback copies it.
    static const QByteArray image = [] {
        QByteArray bytes = blankImage(SettingsRecord::Length, {{9, 1}, {57, 10}, {2086, 75}});
        visitFields(SettingsRecord{}, FieldEncoder(bytes));
        return bytes;
    }();
    return image;
}
} // namespace

SettingsRecord SettingsRecord::blank()
{
    // Going through decode sets the members from the blank image and keeps that image, so a later
    // encode finds the reserved bytes in place.
    return decode(blankSettingsImage());
}

SettingsRecord SettingsRecord::decode(const QByteArray& bytes)
{
    SettingsRecord record;
    // Any other length, such as an empty or short buffer, is replaced by the blank image, so the
    // members get blank values instead of being read from misaligned bytes.
    record.image = bytes.size() == Length ? bytes : blankSettingsImage();
    visitFields(record, FieldDecoder(record.image));
    return record;
}

QByteArray SettingsRecord::encode() const
{
    // A record whose image was never set, such as a default-constructed one, is encoded over the
    // blank image instead.
    QByteArray bytes = image.size() == Length ? image : blankSettingsImage();
    visitFields(*this, FieldEncoder(bytes));
    return bytes;
}

SettingsRecord::MonthCounts* SettingsRecord::classPlayers(int memberClass)
{
    MonthCounts* arrays[] = {&MenPlayers,    &LadiesPlayers, &JuniorPlayers,
                             &SeniorPlayers, &ClassAPlayers, &ClassBPlayers};
    // Class 6 or -1 gives nullptr, so callers must check the result before indexing into it.
    return memberClass >= 0 && memberClass < 6 ? arrays[memberClass] : nullptr;
}

const SettingsRecord::MonthCounts* SettingsRecord::classPlayers(int memberClass) const
{
    // Reuses the non-const lookup, which only takes addresses and changes nothing.
    return const_cast<SettingsRecord*>(this)->classPlayers(memberClass);
}

SettingsRecord::WeekdayRestriction& SettingsRecord::restriction(int weekday)
{
    WeekdayRestriction* days[] = {&RestrictSun, &RestrictMon, &RestrictTue, &RestrictWed,
                                  &RestrictThu, &RestrictFri, &RestrictSat};
    // An out-of-range weekday is clamped, not refused: 9 gives Saturday's array and -1 gives
    // Sunday's.
    return *days[qBound(0, weekday, 6)];
}

const SettingsRecord::WeekdayRestriction& SettingsRecord::restriction(int weekday) const
{
    return const_cast<SettingsRecord*>(this)->restriction(weekday);
}
