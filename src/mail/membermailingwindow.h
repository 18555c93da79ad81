#pragma once

#include "mail/membermailing.h"
#include "ui/screencontext.h"

#include <QWidget>

#include <memory>

class SmtpMailer;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class StatusHints;

// Membership Mailing (form cnt): sends one HTML message to a single member, to every member or to every member
// of one class. Modeless; open it with new and show(); it deletes itself when closed.
class MemberMailingWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MemberMailingWindow(const ScreenContext& context, QWidget* parent = nullptr);
    ~MemberMailingWindow() override;

    // The screen's mail sender (tests point it at their own server).
    SmtpMailer* sender() const { return m_sender.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void addHints();
    void chooseScope();
    // Leaving the member box: a code fills the list and the address, letters list the members to
    // pick from. False when the user has still to pick or the code is unknown.
    bool findMember();
    void chooseMember();
    void paste();
    void send();
    void showRecipientCount(int recipient, int total);
    int scope() const;
    // The body as typed, with the text box's line breaks as CRLF.
    QString body() const;

    ScreenContext m_context;
    MemberMailing m_mailing;
    std::unique_ptr<SmtpMailer> m_sender;
    StatusHints* m_hints = nullptr;
    // Sends running (the button may be pressed again while one waits for the server).
    int m_sending = 0;
    // Closed during a send: the screen goes once the send has returned.
    bool m_closeWhenDone = false;

    QComboBox* m_Combo2 = nullptr;
    QLabel* m_Label1_0 = nullptr;
    QLineEdit* m_Text1 = nullptr;
    QComboBox* m_Combo1 = nullptr;
    QLineEdit* m_Text3 = nullptr;
    QLineEdit* m_Text4 = nullptr;
    QPlainTextEdit* m_Text2 = nullptr;
    QPushButton* m_cmd1 = nullptr;
    QPushButton* m_cmd2 = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_SSPanel3 = nullptr;
    QLabel* m_Label2 = nullptr;
    QLabel* m_pan1 = nullptr;
};
