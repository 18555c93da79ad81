#pragma once

#include <QString>

// A mail account of the current user, as proposed for the club's mail settings.
struct MailAccount
{
    QString address;
    QString smtpServer;
};
