#pragma once

#include "members/programsettingsform.h"

#include <QStringList>

class DataSet;
class Feedback;
class MailAccountLookup;

// The working state and the steps of the Program Default Settings screen: showing the settings,
// proposing the user's own mail account when the club has none, and saving with its effects on the
// main window's lock and on the open data set.
class ProgramSettings
{
public:
    // What a save asks of the main window's operator commands.
    enum class Lock { Unchanged, Lock, Unlock };
    struct SaveResult
    {
        bool saved = false;
        Lock lock = Lock::Unchanged;
        // The host directory changed and the data set was opened again from it.
        bool reopened = false;
    };

    ProgramSettings(DataSet& data, Feedback& feedback, const MailAccountLookup& mailAccounts);

    static QStringList entryModeItems();
    static QStringList codeDigitsItems();
    static QStringList codeSelectionItems();
    static constexpr int AccessCodeLength = 8;

    ProgramSettingsForm& form() { return m_form; }
    const ProgramSettingsForm& form() const { return m_form; }
    bool changed() const { return m_changed; }

    void open();
    // "Find": proposes the user's own mail account for the two mail boxes; says so when there is none
    // and leaves the boxes as they are.
    void findMailAccount();
    // Typing into the access code box.
    void typedAccessCode() { m_changed = true; }
    // Leaving the access code box; false when the code was too long (the box is emptied and takes the
    // focus back).
    bool leaveAccessCode();
    SaveResult save();
    // Exit: asks "Save Entries?" when the access code was typed into and not saved; saves on Yes.
    SaveResult exit();

private:
    // At opening, while the club has no mail account: the user's own is proposed. Only the first
    // opening at this workstation says when none is found.
    void proposeMailAccount();
    // The user's own mail account; false when there is none (both texts then empty).
    bool readMailAccount(QString& address, QString& server);
    void noMailAccount();

    DataSet& m_data;
    Feedback& m_feedback;
    const MailAccountLookup& m_mailAccounts;
    ProgramSettingsForm m_form;
    QString m_hostDirectory;
    bool m_changed = false;
    bool m_saved = false;
};
