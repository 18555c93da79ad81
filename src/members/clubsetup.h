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
        // Member entry with an access code: the main window's operator commands are to be locked.
        bool lock = false;
    };

    // What a workstation needs besides the name and the folder before its tee sheet has rows and its
    // new members get codes. Each starts at a default that works.
    struct Essentials
    {
        bool memberEntry = false;
        QString accessCode;
        int firstTeeTime = 360; // 06:00
        int lastTeeTime = 1079; // 17:59
        double interval = 7.5;
        int minLeadDays = 0;
        int maxLeadDays = 7;
        int carts = 0; // none for rent
        bool randomCodes = true;
        bool fourDigitCodes = false;
    };

    static constexpr int ClubNameLength = 42;
    static constexpr int HostDirectoryLength = 40;

    ClubSetup(DataSet& data, Feedback& feedback);

    // A workstation without a club name has not been set up.
    static bool isNeeded(const SettingsRecord& settings);

    QString clubName() const;
    // The essentials as this workstation's settings hold them; a default where they hold none, so
    // that the settings of an existing installation are shown, and kept by OK, as they are.
    Essentials essentials() const;
    // The shared data folder as stored, empty for the program's own folder.
    QString folder() const;
    // The host directory that stands for a chosen folder: empty for none or the program's own
    // folder, otherwise the absolute path with its trailing separator.
    QString hostDirectoryOf(const QString& folder) const;

    // Stores the name and the folder and opens the data set again when the folder changed. A folder
    // whose path does not fit the settings is refused with a message and nothing is stored.
    Outcome apply(const QString& name, const QString& folder);
    // The first start: the essentials as well. Essentials that do not hold together are refused with a
    // message and nothing is stored.
    Outcome apply(const QString& name, const QString& folder, const Essentials& essentials);

    static constexpr int AccessCodeLength = 8;
    static constexpr int MaxCarts = 999;

private:
    // The stored form of the folder into hostDirectory; false, after saying so, when it does not fit.
    bool storedFolder(const QString& folder, QString& hostDirectory) const;
    bool refuses(const Essentials& essentials) const;
    Outcome store(const QString& name, const QString& hostDirectory);

    DataSet& m_data;
    Feedback& m_feedback;
};
