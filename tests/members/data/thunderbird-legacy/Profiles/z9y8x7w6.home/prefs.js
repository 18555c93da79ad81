user_pref("mail.account.account1.identities", "id1");
user_pref("mail.accountmanager.accounts", "account1");
user_pref("mail.identity.id1.useremail", "home@legacy.example");
user_pref("mail.smtpservers", "smtp4");
user_pref("mail.smtpserver.smtp4.hostname", "smtp.home.example");
