#pragma once

#include <QString>

// What the Program Default Settings screen shows: the chosen item of each list, the boxes, the two
// check boxes, the kiosk timeout and the mail sign-in.
struct ProgramSettingsForm
{
    // 0 "Configure For Member Entry", 1 "Configure For Operator Entry".
    int entryMode = 0;
    QString accessCode;
    // 0 "Three Digit Member Codes", 1 "Four Digit Member Codes".
    int codeDigits = 0;
    // 0 "Random Code Selection", 1 "Manual Code Selection".
    int codeSelection = 0;
    QString clubName;
    QString emailAddress;
    QString smtpServer;
    // The mail server's port; its protection: 0 none, 1 STARTTLS, 2 TLS from the start; the sign-in.
    int mailPort = 25;
    int mailSecurity = 0;
    QString mailUser;
    QString mailPassword;
    bool helpPrompts = false;
    bool hideDesktop = false;
    // Seconds without input before a member's tee sheet closes; 0 = never.
    int kioskTimeout = 0;
};
