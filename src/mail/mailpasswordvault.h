#pragma once

#include <QString>

#include <functional>

class WorkstationSettings;

namespace QKeychain {
class Job;
}

// Where the password of the mail sign-in is kept: in the desktop's keyring where the session has one,
// otherwise in this workstation's own settings file, which only its owner may read. The settings
// screen and the mailing screen go through here and never know which it is.
//
// The keyring answers asynchronously; each question waits for it at most KeyringWaitMs in a local
// event loop, so a keyring that does not answer never holds up the program, and counts as absent.
class MailPasswordVault
{
public:
    explicit MailPasswordVault(WorkstationSettings& workstation);

    static constexpr int KeyringWaitMs = 3000;

    // The password kept; empty when there is none.
    QString password() const;
    // Keeps the password (an empty one removes it): in the keyring when it takes it, and then the
    // settings file holds none; otherwise in the settings file. The caller saves the settings file.
    void keep(const QString& password);
    // Whether the keyring holds the password.
    bool inKeyring() const;

    // Whether this session has a keyring to ask: a session bus on which the Secret Service is running
    // or can be started.
    static bool keyringPresent();

private:
    QString keyringKey() const;
    // Runs a keyring job to its end or until the wait is over; done sees a job that succeeded. False
    // when it failed or did not answer.
    static bool run(QKeychain::Job* job, const std::function<void(QKeychain::Job*)>& done = {});
    // The password in the keyring; ok is false when the keyring has none or cannot tell.
    QString readKeyring(bool& ok) const;

    WorkstationSettings& m_workstation;
};
