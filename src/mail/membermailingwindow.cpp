/*
 * Builds the Membership Mailing window by hand with fixed geometry, wires its controls and drives
 * a send. Leaving the member box resolves the typed text through MemberMailing and fills the
 * found-members list and the address. Choosing a group scope hides those member controls. send
 * checks refusal, gathers the recipients and hands everything to SmtpMailer, whose signals write
 * progress into Label2. m_sending and m_closeWhenDone let a close made during a send wait until
 * that send has returned.
 */
#include "mail/membermailingwindow.h"

#include "mail/mailpasswordvault.h"
#include "mail/smtpmailer.h"
#include "store/conversions.h"
#include "store/dataset.h"
#include "store/feedback.h"
#include "ui/busypointer.h"
#include "ui/keyfilter.h"
#include "ui/leavestep.h"
#include "ui/screenservices.h"
#include "ui/statushints.h"
#include "ui/windowservices.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace {
// Neither combo gets a hint in addHints; eventFilter selects these texts when a combo takes focus.
const QString ComboScopeHint = QStringLiteral(" Select member classification for multiple mailings");
const QString ComboMemberHint = QStringLiteral(" Select member");

template <typename Control>
Control* place(QWidget* window, const char* name, const QString& accessibleName, const QRect& geometry)
{
    auto* control = new Control(window);
    control->setObjectName(QLatin1String(name));
    control->setAccessibleName(accessibleName);
    control->setGeometry(geometry);
    return control;
}

// The caption also serves as the accessible name, and the buddy receives focus when the label's
// mnemonic is used.
QLabel* label(QWidget* window, const char* name, const QString& caption, const QRect& geometry, QWidget* buddy)
{
    auto* control = place<QLabel>(window, name, caption, geometry);
    control->setTextFormat(Qt::PlainText);
    control->setText(caption);
    control->setBuddy(buddy);
    return control;
}
} // namespace

MemberMailingWindow::MemberMailingWindow(const ScreenContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
    , m_mailing(context.data)
    , m_sender(std::make_unique<SmtpMailer>(context.data.programFolder(), context.clock))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("cnt"));
    setWindowTitle(QStringLiteral("Membership Mailing"));
    buildControls();
    addHints();
    // These connections need the controls made by buildControls, so they must come after it.
    connect(m_sender.get(), &SmtpMailer::statusUpdate, m_Label2, &QLabel::setText);
    connect(m_sender.get(), &SmtpMailer::offeringRecipient, this, &MemberMailingWindow::showRecipientCount);
    connect(m_stop, &QPushButton::clicked, m_sender.get(), &SmtpMailer::stop);
    WorkstationSettings& workstation = context.data.workstation();
    m_sender->setPort(quint16(workstation.mailPort()));
    m_sender->setSecurity(SmtpMailer::Security(workstation.mailSecurity()));
    // The password comes from the keyring first and falls back to the settings file; asking the
    // keyring can wait up to KeyringWaitMs.
    m_sender->setSignIn(workstation.mailUser(), MailPasswordVault(workstation).password());
    resize(640, 456);
    // Centring comes after resize so the final size is used.
    WindowServices::centreWindow(this);
}

MemberMailingWindow::~MemberMailingWindow() = default;

void MemberMailingWindow::buildControls()
{
    // Created in tab order.
    m_Combo2 = place<QComboBox>(this, "Combo2", QStringLiteral("Mailing to"), {16, 14, 180, 24});
    m_Combo2->addItems(MemberMailing::scopeNames());
    // Single Member is the start, which matches the member controls being visible; chooseScope
    // runs only when the user picks a scope.
    m_Combo2->setCurrentIndex(MemberMailing::SingleMember);

    m_Text1 = place<QLineEdit>(this, "Text1", QStringLiteral("Members"), {290, 14, 90, 24});
    m_Label1_0 = label(this, "Label1_0", QStringLiteral("Members"), {212, 17, 74, 20}, m_Text1);
    KeyFilter::install(m_Text1, Conversions::KeyFilterMode::Capitals);
    m_Combo1 = place<QComboBox>(this, "Combo1", QStringLiteral("Members found"), {390, 14, 234, 24});

    m_Text3 = place<QLineEdit>(this, "Text3", QStringLiteral("Email Address"), {120, 48, 310, 24});
    label(this, "Label1_1", QStringLiteral("Email Address"), {16, 51, 100, 20}, m_Text3);
    m_Text4 = place<QLineEdit>(this, "Text4", QStringLiteral("Subject"), {120, 80, 504, 24});
    label(this, "Label1_2", QStringLiteral("Subject"), {16, 83, 100, 20}, m_Text4);

    m_Text2 = place<QPlainTextEdit>(this, "Text2", QStringLiteral("Message"), {16, 114, 608, 262});
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSizeF(9.75);
    m_Text2->setFont(courier);
    m_Text2->setTabChangesFocus(true);
    // The custom menu policy replaces the edit menu, and the request opens the mailing help
    // instead.
    m_Text2->setContextMenuPolicy(Qt::CustomContextMenu);

    m_cmd1 = place<QPushButton>(this, "cmd1", QStringLiteral("Paste"), {16, 388, 90, 30});
    m_cmd1->setText(QStringLiteral("Paste"));
    m_cmd2 = place<QPushButton>(this, "cmd2", QStringLiteral("Email"), {116, 388, 90, 30});
    m_cmd2->setText(QStringLiteral("&Email"));
    // Stops a send in progress; there is nothing to stop otherwise.
    m_stop = place<QPushButton>(this, "StopSending", QStringLiteral("Stop sending"), {216, 388, 90, 30});
    m_stop->setText(QStringLiteral("&Stop"));
    // The Stop button stays disabled until send starts.
    m_stop->setEnabled(false);
    m_SSPanel3 = place<QPushButton>(this, "SSPanel3", QStringLiteral("Exit"), {534, 388, 90, 30});
    m_SSPanel3->setText(QStringLiteral("E&xit"));

    // Two lines: the end of a mailing may list the addresses the server refused.
    m_Label2 = place<QLabel>(this, "Label2", QStringLiteral("Status"), {316, 384, 210, 40});
    m_Label2->setTextFormat(Qt::PlainText); // the mail server's replies are shown here
    m_Label2->setWordWrap(true);
    m_pan1 = place<QLabel>(this, "pan1", QStringLiteral("Hint"), {0, 432, 640, 24});
    m_pan1->setTextFormat(Qt::PlainText);
    m_pan1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    connect(m_Combo2, &QComboBox::activated, this, &MemberMailingWindow::chooseScope);
    // activated is emitted only for a choice the user makes, not for setCurrentIndex in code.
    connect(m_Combo1, &QComboBox::activated, this, &MemberMailingWindow::chooseMember);
    connect(m_cmd1, &QPushButton::clicked, this, &MemberMailingWindow::paste);
    LeaveStep::connectCommand(m_cmd2, &QPushButton::clicked, this, &MemberMailingWindow::send);
    connect(m_SSPanel3, &QPushButton::clicked, this, &MemberMailingWindow::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &MemberMailingWindow::close);
    connect(m_Text2, &QPlainTextEdit::customContextMenuRequested, this,
            [] { WindowServices::showHelpTopic(HelpTopic::Mailing); });
    // When the member box is left, findMember runs; its false result reports that a member must
    // still be picked or that the code was not found.
    LeaveStep::install(m_Text1, [this] { return findMember(); });
    // These filters only choose the hint text for the two combos.
    m_Combo1->installEventFilter(this);
    m_Combo2->installEventFilter(this);
}

void MemberMailingWindow::addHints()
{
    m_hints = ScreenServices::install(this, HelpTopic::Mailing, m_pan1, m_context.data.settings());
    m_hints->add(m_Text1, QStringLiteral(" Enter member's code or up to 5 letters of name for single email"));
    m_hints->add(m_Text3, QStringLiteral(" Enter member's email address"));
    m_hints->add(m_Text4, QStringLiteral(" Subject of communication"));
    m_hints->add(m_Text2, QStringLiteral(" Enter message"));
    m_hints->add(m_cmd2, QStringLiteral(" Send via email"));
    m_hints->add(m_stop, QStringLiteral(" Stop the mailing in progress"));
    m_hints->add(m_cmd1, QStringLiteral(" Paste html script to window"));
}

bool MemberMailingWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == m_Combo1)
        m_hints->select(ComboMemberHint);
    else if (event->type() == QEvent::FocusIn && watched == m_Combo2)
        m_hints->select(ComboScopeHint);
    // The event is always passed on; nothing is consumed here.
    return QWidget::eventFilter(watched, event);
}

int MemberMailingWindow::scope() const
{
    // The combo's index is the Scope value because scopeNames lists the scopes in that order.
    return m_Combo2->currentIndex();
}

void MemberMailingWindow::chooseScope()
{
    // Group scopes hide the member controls, but the address box stays visible.
    const bool single = scope() == MemberMailing::SingleMember;
    m_Label1_0->setVisible(single);
    m_Text1->setVisible(single);
    m_Combo1->setVisible(single);
    if (single)
        m_Text1->setFocus();
}

bool MemberMailingWindow::findMember()
{
    const QString typed = m_Text1->text();
    switch (MemberMailing::lookupOf(typed)) {
    case MemberMailing::Lookup::Nothing:
        return true;
    case MemberMailing::Lookup::ByCode: {
        MemberRecord record;
        // When the code is unknown, a message is shown and false is returned, leaving the list and
        // the address as they were.
        if (!m_mailing.findByCode(typed, record)) {
            m_context.feedback.attention(QStringLiteral("Member Not Found!"));
            return false;
        }
        m_Combo1->clear();
        const MemberItem entry = MemberMailing::codeEntry(record);
        m_Combo1->addItem(entry.text, entry.code);
        m_Combo1->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so chooseMember is called here to fill the
        // address.
        chooseMember();
        return true;
    }
    case MemberMailing::Lookup::ByName:
        m_Combo1->setFocus();
        m_Combo1->clear();
        for (const MemberItem& item :
             MemberLookup::find(m_context.data.members(), MemberMailing::trimBlanks(typed), m_context.feedback))
            m_Combo1->addItem(item.text, item.code);
        // The list offers the members; the user picks one before any command goes on.
        m_Combo1->setCurrentIndex(-1);
        // No member is chosen yet, so the address stays unfilled until the user activates one in
        // the list.
        return false;
    }
    // This line is not reached for any of the three Lookup values.
    return true;
}

void MemberMailingWindow::chooseMember()
{
    // With no item selected, currentData is invalid and toInt gives 0, so nothing changes.
    const int code = m_Combo1->currentData().toInt();
    MemberRecord record;
    if (code > 0 && m_context.data.members().findByCode(code, &record) > 0) {
        // The box is rewritten with the code, so leaving it again finds the same member by code
        // (codes have three or four digits).
        m_Text1->setText(QString::number(code));
        // The address is copied as stored; recipients trims it for a single member.
        m_Text3->setText(record.Email);
    }
}

void MemberMailingWindow::paste()
{
    // The clipboard text replaces the whole body rather than being inserted.
    m_Text2->setPlainText(QGuiApplication::clipboard()->text());
}

QString MemberMailingWindow::body() const
{
    QString text = m_Text2->toPlainText();
    // CRLF is folded to LF first so it does not become CR CR LF; for example, "a\r\nb\nc" becomes
    // "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void MemberMailingWindow::send()
{
    BusyPointer busy;
    const int mailingScope = scope();
    // The found-members list's current text stands for the chosen member, so an empty list fails
    // the single-member check.
    const QString refusal = m_mailing.refusal(mailingScope, m_Combo1->currentText(), m_Text3->text());
    if (!refusal.isEmpty()) {
        // The busy pointer is dropped before the message is shown.
        busy.setBusy(false);
        m_context.feedback.message(refusal, QString(), Feedback::Icon::None);
        return;
    }
    const SettingsRecord& settings = m_context.data.settings();
    const QString recipients = m_mailing.recipients(mailingScope, m_Text3->text());
    ++m_sending;
    // Stop stays enabled while any send runs; after an inner send returns, it stays on if an outer
    // one is still waiting.
    m_stop->setEnabled(true);
    // Progress and the outcome reach Label2 through the sender's status updates.
    m_sender->sendEmail(MemberMailing::trimBlanks(settings.SmtpServer), MemberMailing::trimBlanks(settings.ClubName),
                        MemberMailing::trimBlanks(settings.EmailAddress), recipients,
                        MemberMailing::trimBlanks(m_Text4->text()), MemberMailing::trimBlanks(body()));
    --m_sending;
    m_stop->setEnabled(m_sending > 0);
    busy.setBusy(false);
    // A close asked for during the send was ignored; once the last send returns, close runs again
    // and is now accepted.
    if (m_closeWhenDone && m_sending == 0)
        close();
}

void MemberMailingWindow::showRecipientCount(int recipient, int total)
{
    // This is called for each recipient offered and overwrites the latest status.
    m_Label2->setText(QStringLiteral("Sending to %1 of %2 recipients").arg(recipient).arg(total));
}

void MemberMailingWindow::closeEvent(QCloseEvent* event)
{
    if (m_sending > 0) {
        // A send further down the stack is waiting for the server: releasing the sender ends it, and
        // the screen goes once that send has returned.
        m_closeWhenDone = true;
        m_sender.reset();
        hide();
        // Ignoring the close keeps the window, which has WA_DeleteOnClose, from closing and being
        // deleted while a send still runs on it.
        event->ignore();
        return;
    }
    // The sender is released before the window goes.
    m_sender.reset();
    event->accept();
}
