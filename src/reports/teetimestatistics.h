#pragma once

#include <QStringList>

class DataSet;
class Feedback;
class ReportOutput;
struct SettingsRecord;

// The monthly counts of players by member class, carts and cancellations, kept in this
// workstation's settings: the tee-time summary of them and the command that clears them together
// with every member's rounds.
class TeeTimeStatistics
{
public:
    TeeTimeStatistics(DataSet& data, Feedback& feedback);

    // The summary of the settings held in memory; changes nothing.
    void StatisticsSummary(ReportOutput& output);
    // Asks first; then every member's rounds and months 0 to 12 of every count become 0.
    void ClearStatistics();

    // Header, empty line, twelve month rows, empty line, totals, two empty lines, carts, cancellations.
    static QStringList summaryLines(const SettingsRecord& settings);

private:
    bool clearRounds();

    DataSet& m_data;
    Feedback& m_feedback;
};
