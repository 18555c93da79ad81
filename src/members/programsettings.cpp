/*
 * Keeps the working state of the Program Default Settings screen. open loads the shared settings
 * record and this workstation's settings into a ProgramSettingsForm and, while the club's mail
 * fields are blank, proposes the user's own mail account. save checks the access code, writes both
 * stores and reports through SaveResult whether the main window should lock or unlock and whether
 * the data set was reopened. m_changed is set only by typing into the access code box. m_saved is
 * set by a save and cleared by exit, so exit asks to save only when the access code changed since
 * the last save. m_hostDirectory keeps the folder as it was opened, so that save can tell whether
 * it changed.
 */
#include "members/programsettings.h"

#include "mail/mailpasswordvault.h"

#include "members/hostfolder.h"
#include "members/lefttrimmed.h"
#include "members/mailaccountlookup.h"
#include "store/conversions.h"
#include "store/dataset.h"
#include "store/feedback.h"
#include "store/fileerror.h"

#include <QCoreApplication>

ProgramSettings::ProgramSettings(DataSet& data, Feedback& feedback, const MailAccountLookup& mailAccounts)
    : m_data(data)
    , m_feedback(feedback)
    , m_mailAccounts(mailAccounts)
{
}

QStringList ProgramSettings::entryModeItems()
{
    return {QStringLiteral("Configure For Member Entry"), QStringLiteral("Configure For Operator Entry")};
}

QStringList ProgramSettings::codeDigitsItems()
{
    return {QStringLiteral("Three Digit Member Codes"), QStringLiteral("Four Digit Member Codes")};
}

QStringList ProgramSettings::codeSelectionItems()
{
    return {QStringLiteral("Random Code Selection"), QStringLiteral("Manual Code Selection")};
}

void ProgramSettings::open()
{
    const SettingsRecord& settings = m_data.settings();
    m_form.clubName = settings.ClubName.trimmed();
    m_form.emailAddress = settings.EmailAddress.trimmed();
    m_form.smtpServer = settings.SmtpServer.trimmed();
    // A blank field sorts before "1": the club has no mail account yet.
    if (settings.SmtpServer < QLatin1String("1") || settings.EmailAddress < QLatin1String("1"))
        proposeMailAccount();
    m_form.accessCode = settings.AccessCode.trimmed();
    // Each of these list positions matches its items list: "C" gives 1, Operator Entry; 4 digits
    // gives 1; "M" gives 1, Manual.
    m_form.entryMode = settings.EntryMode == QLatin1String("C") ? 1 : 0;
    m_form.codeDigits = settings.CodeDigits == 4 ? 1 : 0;
    m_form.codeSelection = settings.CodeSelection == QLatin1String("M") ? 1 : 0;
    m_form.helpPrompts = SettingsRecord::isSet(settings.HelpPrompts);
    m_form.hideDesktop = SettingsRecord::isSet(settings.HideDesktop);
    const WorkstationSettings& workstation = m_data.workstation();
    m_form.kioskTimeout = workstation.kioskTimeout();
    m_form.mailPort = workstation.mailPort();
    m_form.mailSecurity = workstation.mailSecurity();
    m_form.mailUser = workstation.mailUser();
    m_form.mailPassword = MailPasswordVault(m_data.workstation()).password();
    // The host folder is not in the form; it is kept here for save to hand on to HostFolder.
    m_hostDirectory = settings.HostDirectory.trimmed();
    m_changed = false;
    m_saved = false;
}

bool ProgramSettings::readMailAccount(QString& address, QString& server)
{
    const std::optional<MailAccount> account = m_mailAccounts.account();
    // Without an account both boxes are emptied all the same.
    const MailAccount found = account.value_or(MailAccount{});
    address = found.address;
    server = found.smtpServer;
    return account.has_value();
}

// Fills the mail boxes when an account is found, or on the first look at this workstation even
// when none is found (both boxes then empty). On the first look with nothing found, the user is
// told. For example, on the second opening with nothing found, the boxes keep the values loaded
// from the settings, and no message is shown.
void ProgramSettings::proposeMailAccount()
{
    WorkstationSettings& workstation = m_data.workstation();
    const bool firstLook = !workstation.mailAccountSought();
    QString address;
    QString server;
    const bool found = readMailAccount(address, server);
    if (found || firstLook) {
        m_form.emailAddress = address;
        m_form.smtpServer = server;
    }
    if (!firstLook)
        return;
    if (!found)
        noMailAccount();
    // Marks the first look as done and saves it, so only the first opening at this workstation
    // reports that no account was found.
    workstation.setMailAccountSought(true);
    if (const int error = workstation.save())
        m_feedback.attention(FileError::describe(error));
}

void ProgramSettings::findMailAccount()
{
    QString address;
    QString server;
    if (!readMailAccount(address, server)) {
        noMailAccount();
        return;
    }
    m_form.emailAddress = address;
    m_form.smtpServer = server;
}

void ProgramSettings::noMailAccount()
{
    m_feedback.message(QStringLiteral("Unable to Find Email Addresses. Enter Manually"),
                       QCoreApplication::applicationName(), Feedback::Icon::None);
}

bool ProgramSettings::leaveAccessCode()
{
    // The length is checked after trimming: 8 characters pass, 9 are refused and the box is
    // emptied.
    if (m_form.accessCode.trimmed().size() <= AccessCodeLength)
        return true;
    m_feedback.attention(QStringLiteral("Maximum 8 Characters"));
    m_form.accessCode.clear();
    return false;
}

ProgramSettings::SaveResult ProgramSettings::save()
{
    // The default result, with saved false and the lock unchanged, is returned on each refusal.
    SaveResult result;
    const bool memberEntry = m_form.entryMode == 0;
    const QString accessCode = m_form.accessCode.trimmed().toUpper();
    if (memberEntry && accessCode.isEmpty()) {
        m_feedback.attention(QStringLiteral("Enter an Access Code!"));
        return result;
    }
    // A code the field cannot hold is never cut short: it would no longer unlock.
    if (memberEntry && !leaveAccessCode())
        return result;

    SettingsRecord& settings = m_data.settings();
    // A copy is kept so that a failed write can put the settings back as they were.
    const SettingsRecord before = settings;
    settings.EntryMode = memberEntry ? QStringLiteral("M") : QStringLiteral("C");
    settings.AccessCode = accessCode;
    // Operator entry drops the access code and asks for an unlock. Member entry asks for a lock
    // only when the code sorts at or after "0".
    if (!memberEntry) {
        settings.AccessCode.clear();
        result.lock = Lock::Unlock;
    } else if (accessCode >= QLatin1String("0")) {
        result.lock = Lock::Lock;
    }
    settings.ClubName = m_form.clubName;
    // This reverses the list mapping used in open.
    settings.CodeDigits = m_form.codeDigits == 1 ? 4 : 3;
    settings.CodeSelection = m_form.codeSelection == 1 ? QStringLiteral("M") : QStringLiteral("A");
    settings.HideDesktop = m_form.hideDesktop ? QStringLiteral("Y") : QStringLiteral("N");
    settings.HelpPrompts = m_form.helpPrompts ? QStringLiteral("Y") : QStringLiteral("N");
    settings.EmailAddress = leftTrimmed(m_form.emailAddress);
    settings.SmtpServer = leftTrimmed(m_form.smtpServer);
    settings.GuestEntryNumber = Conversions::GuestCode;
    settings.HostDirectory = HostFolder::withSeparator(m_hostDirectory);
    if (const int error = m_data.saveSettings()) {
        // Nothing takes effect, and the screen keeps what was typed.
        settings = before;
        m_feedback.attention(FileError::notSaved(QStringLiteral("Settings"), error));
        return SaveResult();
    }
    // The settings are on file from here on, even if the workstation's settings then fail to save;
    // that failure is only reported.
    m_saved = true;
    WorkstationSettings& workstation = m_data.workstation();
    workstation.setKioskTimeout(m_form.kioskTimeout);
    workstation.setMailPort(m_form.mailPort);
    workstation.setMailSecurity(m_form.mailSecurity);
    workstation.setMailUser(m_form.mailUser.trimmed());
    MailPasswordVault(workstation).keep(m_form.mailPassword);
    if (const int error = workstation.save())
        m_feedback.attention(FileError::describe(error));
    result.saved = true;

    // Passed the folder as read at open; settings.HostDirectory now holds the one just saved.
    result.reopened = HostFolder::reopenIfChanged(m_data, m_feedback, m_hostDirectory);
    // The data set now stands on the saved folder; a second Save has nothing more to reopen.
    m_hostDirectory = m_data.settings().HostDirectory.trimmed();
    return result;
}

ProgramSettings::SaveResult ProgramSettings::exit()
{
    SaveResult result;
    if (!m_saved && m_changed &&
        m_feedback.question(QString(), QStringLiteral("Save Entries?"), Feedback::Buttons::YesNo,
                            Feedback::Icon::Question) == Feedback::Answer::Yes)
        result = save();
    // m_saved is cleared so the next session starts with nothing marked as saved.
    m_saved = false;
    return result;
}
