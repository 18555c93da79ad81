#pragma once

class Clock;
class DataSet;
class Feedback;

// What every screen works with: the open data set, the clock and the way to speak to the user.
struct ScreenContext
{
    DataSet& data;
    const Clock& clock;
    Feedback& feedback;
};
