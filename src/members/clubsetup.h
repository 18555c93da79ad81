#pragma once

#include <QString>

class DataSet;
class Feedback;
struct SettingsRecord;

// The club's name and the folder of its shared data files, asked for on a workstation's first start
// and changed later by the operator.
class ClubSetup
{
public:
    struct Outcome
    {
        bool saved = false;
        // The folder changed and the data set was opened again from it.
        bool reopened = false;
    };

    static constexpr int ClubNameLength = 42;
    static constexpr int HostDirectoryLength = 40;

    ClubSetup(DataSet& data, Feedback& feedback);

    // A workstation without a club name has not been set up.
    static bool isNeeded(const SettingsRecord& settings);

    QString clubName() const;
    // The shared data folder as stored, empty for the program's own folder.
    QString folder() const;
    // The host directory that stands for a chosen folder: empty for none or the program's own
    // folder, otherwise the absolute path with its trailing separator.
    QString hostDirectoryOf(const QString& folder) const;

    // Stores the name and the folder and opens the data set again when the folder changed. A folder
    // whose path does not fit the settings is refused with a message and nothing is stored.
    Outcome apply(const QString& name, const QString& folder);

private:
    DataSet& m_data;
    Feedback& m_feedback;
};
