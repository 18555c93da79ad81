/*
 * Turns the tee-time fields of the in-memory settings record into the text boxes, switches and
 * weekday ticks of a Form, and turns a Form back into the record. show only reads the record,
 * except that it writes a default interval into it when none is stored. save writes the whole form
 * into the record and asks the DataSet to write it; if that fails, it puts back the copy taken at
 * the start. The two static helpers serve the screen's boxes while the user types and when a box
 * is left.
 */
#include "booking/teetimesettings.h"

#include "store/conversions.h"
#include "store/dataset.h"

#include <cmath>
#include <limits>

namespace {
// A stored 0 shows as an empty box rather than as "0".
QString numberText(qint16 value)
{
    return value == 0 ? QString() : QString::number(value);
}

// Zero or negative minutes leave the box empty instead of showing a time.
QString timeText(qint16 minutes)
{
    return minutes <= 0 ? QString() : Conversions::minutesToTime(minutes);
}

QString flag(bool ticked)
{
    return ticked ? QStringLiteral("Y") : QStringLiteral("N");
}
} // namespace

TeeTimeSettings::TeeTimeSettings(DataSet& data)
    : m_data(data)
{
}

TeeTimeSettings::Form TeeTimeSettings::show()
{
    SettingsRecord& s = m_data.settings();
    // The default goes into the record in memory only, so a later save stores it unless the box is
    // changed.
    if (s.TeeInterval <= 0)
        s.TeeInterval = DefaultInterval;
    Form form;
    form.boxes[MinLeadDaysBox] = numberText(s.MinLeadDays);
    form.boxes[MaxLeadDaysBox] = numberText(s.MaxLeadDays);
    // Seven significant digits: what a 4-byte float holds, so 7.5 shows as 7.5.
    form.boxes[IntervalBox] = QString::number(double(s.TeeInterval), 'g', 7);
    form.boxes[GuestEntryBox] = numberText(s.GuestEntryNumber);
    form.boxes[TwosomesAMBox] = numberText(s.TwosomesAM);
    form.boxes[TwosomesPMBox] = numberText(s.TwosomesPM);
    form.boxes[CartsBox] = numberText(s.CartsAvailable);
    form.boxes[StartTimeBox] = timeText(s.FirstTeeTime);
    form.boxes[EndTimeBox] = timeText(s.LastTeeTime);

    form.switches[AlternateGuestsSwitch] = SettingsRecord::isSet(s.AlternateGuests);
    form.switches[NamesInFoursomeSwitch] = SettingsRecord::isSet(s.NamesInFoursome);
    form.switches[SingleWithThreeSwitch] = SettingsRecord::isSet(s.AllowSingleWithThree);
    form.switches[ShowRandomTimesSwitch] = SettingsRecord::isSet(s.ShowRandomTimes);
    form.switches[TwosomesSwitch] = SettingsRecord::isSet(s.AllowTwosomes);
    form.switches[CartsSwitch] = SettingsRecord::isSet(s.AllowCarts);
    // Only an "R" ticks a weekday; any other stored text leaves it unticked, and save then writes
    // "I" for it.
    for (int day = 0; day < 7; ++day)
        form.randomDays[day] = s.RandomSortDays[day] == QLatin1String("R");
    return form;
}

int TeeTimeSettings::save(Form& form)
{
    SettingsRecord& s = m_data.settings();
    // The whole record is copied before any field changes, so a failed write can restore every
    // field, including the defaults filled in below.
    const SettingsRecord before = s;
    s.FirstTeeTime = qint16(Conversions::timeToMinutes(form.boxes[StartTimeBox].trimmed()));
    s.LastTeeTime = qint16(Conversions::timeToMinutes(form.boxes[EndTimeBox].trimmed()));
    // The record then gets 360 and 360 + 719 = 1079 minutes, that is 06:00 and 17:59, whatever the
    // end box held.
    if (s.FirstTeeTime <= 0) {
        // Without a start the given end means nothing: the default day replaces both.
        s.FirstTeeTime = DefaultFirstTeeTime;
        s.LastTeeTime = qint16(s.FirstTeeTime + DefaultDayLength);
        form.boxes[StartTimeBox] = Conversions::minutesToTime(s.FirstTeeTime);
        form.boxes[EndTimeBox] = Conversions::minutesToTime(s.LastTeeTime);
    }
    s.MinLeadDays = Conversions::wholeNumber(form.boxes[MinLeadDaysBox]);
    s.MaxLeadDays = Conversions::wholeNumber(form.boxes[MaxLeadDaysBox]);
    s.GuestEntryNumber = Conversions::wholeNumber(form.boxes[GuestEntryBox]);
    // The negated test turns away NaN as well as zero and negatives; a plain <= 0 would let NaN
    // through.
    s.TeeInterval = float(Conversions::numericValue(form.boxes[IntervalBox]));
    if (!(s.TeeInterval > 0))
        s.TeeInterval = DefaultInterval;

    s.AlternateGuests = flag(form.switches[AlternateGuestsSwitch]);
    s.NamesInFoursome = flag(form.switches[NamesInFoursomeSwitch]);
    s.AllowSingleWithThree = flag(form.switches[SingleWithThreeSwitch]);
    s.ShowRandomTimes = flag(form.switches[ShowRandomTimesSwitch]);
    s.AllowTwosomes = flag(form.switches[TwosomesSwitch]);
    s.AllowCarts = flag(form.switches[CartsSwitch]);
    for (int day = 0; day < 7; ++day)
        s.RandomSortDays[day] = form.randomDays[day] ? QStringLiteral("R") : QStringLiteral("I");

    // Hidden boxes keep their values and are saved all the same.
    s.TwosomesAM = Conversions::wholeNumber(form.boxes[TwosomesAMBox]);
    s.TwosomesPM = Conversions::wholeNumber(form.boxes[TwosomesPMBox]);
    s.CartsAvailable = Conversions::wholeNumber(form.boxes[CartsBox]);
    const int error = m_data.saveSettings();
    if (error != 0)
        s = before;
    return error;
}

QString TeeTimeSettings::leaveTimeBox(const QString& text)
{
    // The text makes a round trip through minutes, so the box shows the stored form of the time
    // rather than what was typed.
    return Conversions::minutesToTime(Conversions::timeToMinutes(text));
}

bool TeeTimeSettings::fitsIntervalBox(const QString& text)
{
    // The value is narrowed to float as save does; a value that becomes infinite or NaN as a float
    // is refused.
    return std::isfinite(float(Conversions::numericValue(text)));
}
