#pragma once

#include <QString>

#include <array>

class DataSet;

// The tee-time rules of the settings record as the tee-time default settings screen shows them in
// its boxes and switches, and how the screen's entries go back into the record.
class TeeTimeSettings
{
public:
    // The boxes Text1(0) … Text1(8) in their index order.
    enum Box {
        MinLeadDaysBox,
        MaxLeadDaysBox,
        IntervalBox,
        GuestEntryBox,
        TwosomesAMBox,
        TwosomesPMBox,
        CartsBox,
        StartTimeBox,
        EndTimeBox,
        BoxCount
    };
    // The switches chk1(0) … chk1(5) in their index order.
    enum Switch {
        AlternateGuestsSwitch,
        NamesInFoursomeSwitch,
        SingleWithThreeSwitch,
        ShowRandomTimesSwitch,
        TwosomesSwitch,
        CartsSwitch,
        SwitchCount
    };

    // What the screen shows: box texts, ticked switches and ticked random-sort weekdays (0 = Sunday).
    struct Form
    {
        std::array<QString, BoxCount> boxes;
        std::array<bool, SwitchCount> switches{};
        std::array<bool, 7> randomDays{};
    };

    explicit TeeTimeSettings(DataSet& data);

    // The form of the settings in memory. An interval of 0 or less becomes 7.5 in memory first, so
    // the interval box always shows a value.
    Form show();
    // Stores the form into the settings and writes them. An empty start time stands for the whole
    // default day, 06:00 to 17:59, and the two time boxes of the form are rewritten to show it.
    // 0 or a file error number; a save that did not land leaves the settings in memory as they were.
    [[nodiscard]] int save(Form& form);

    // The text of a time box after it is left: 1530 becomes 15:30, an empty box 00:00.
    static QString leaveTimeBox(const QString& text);
    // Whether a whole-number box may hold the text: its value must fit the 2-byte field.
    // Whether the interval box may hold the text: its value must fit the 4-byte float field.
    static bool fitsIntervalBox(const QString& text);

    static constexpr float DefaultInterval = 7.5f;
    static constexpr int DefaultFirstTeeTime = 360;
    // The default last tee time is this long after the first: 17:59.
    static constexpr int DefaultDayLength = 719;

private:
    DataSet& m_data;
};
