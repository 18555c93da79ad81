/*
 * Builds the Program Default Settings window and moves values between its controls and the
 * ProgramSettings object, which holds the form and does the opening, saving, access-code checks
 * and mail-account lookup. Each command first copies the controls into the form with readForm,
 * lets ProgramSettings act on the form, and, where the form may have changed, copies it back with
 * showForm. announce turns the results of save and exit into the lockRequested, unlockRequested
 * and dataSetReopened signals. The constructor keeps a fixed order: build the controls, register
 * their hints, open the settings, then show the form.
 */
#include "members/programsettingsdialog.h"

#include "store/dataset.h"
#include "ui/keyfilter.h"
#include "ui/leavestep.h"
#include "ui/screencontext.h"
#include "ui/screenservices.h"
#include "ui/showtoggle.h"
#include "ui/statushints.h"
#include "ui/windowservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <iterator>

ProgramSettingsDialog::ProgramSettingsDialog(const ScreenContext& context, QWidget* parent,
                                             std::unique_ptr<MailAccountLookup> mailAccounts)
    : QDialog(parent)
    , m_mailAccounts(mailAccounts ? std::move(mailAccounts) : std::make_unique<MailAccountLookup>())
    , m_settings(context.data, context.feedback, *m_mailAccounts)
{
    setObjectName(QStringLiteral("sup"));
    setWindowTitle(QStringLiteral("Program Default Settings"));
    resize(472, 398);
    // The hints below are registered against control pointers, which stay null until buildControls
    // has created the controls.
    buildControls();
    // install receives m_statusPanel, which buildControls has just created.
    m_hints = ScreenServices::install(this, HelpTopic::ProgramSettings, m_statusPanel, context.data.settings());
    m_hints->add(m_accessCode, QStringLiteral(" Restricted access password. Maximum 8 numerics"));
    m_hints->add(m_saveButton, QStringLiteral(" Save Settings"));
    m_hints->add(m_kioskTimeout,
                 QStringLiteral(" Seconds without input before a member's tee sheet closes. Off = never"));
    m_hints->add(m_findButton, QStringLiteral(" Fills the mail boxes from your own mail account"));
    m_hints->add(m_mailSecurity,
                 QStringLiteral(" STARTTLS usually on port 587, TLS from the start usually on port 465"));
    m_hints->add(m_exitButton, QString());

    // open fills the form from the data set before showForm copies it into the controls. Swapping
    // the two calls would put on screen whatever the form held before open.
    m_settings.open();
    showForm();
    // Centring comes last, after the size and every control are in place.
    WindowServices::centreWindow(this);
}

// The list is owned by the dialog through its parent and placed at a fixed position; the returned
// pointer is kept by the caller.
QComboBox* ProgramSettingsDialog::addList(const char* name, const QString& accessibleName, const QStringList& items,
                                          const QRect& place)
{
    auto* list = new QComboBox(this);
    list->setObjectName(QLatin1String(name));
    list->setAccessibleName(accessibleName);
    list->addItems(items);
    list->setGeometry(place);
    return list;
}

// The caption sits in the left column at x 16 and the box at x 160, both on the row given by top.
// The caption is set 2 pixels lower so its text lines up with the box's. The buddy lets an access
// key in the caption move focus to the box.
QLineEdit* ProgramSettingsDialog::addBox(const char* name, const QString& label, int top)
{
    auto* caption = new QLabel(label, this);
    caption->setTextFormat(Qt::PlainText);
    caption->setGeometry(16, top + 2, 140, 20);
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(label);
    box->setGeometry(160, top, 296, 24);
    caption->setBuddy(box);
    return box;
}

// Every control has a fixed geometry on the 472 by 398 window. Qt's default Tab order follows
// creation order, so Tab goes from the entry mode list to the access code and the kiosk timeout
// before it reaches the code lists on the left.
void ProgramSettingsDialog::buildControls()
{
    m_entryMode = addList("EntryModeList", QStringLiteral("Entry Mode"), ProgramSettings::entryModeItems(),
                          QRect(16, 16, 250, 24));
    auto* accessLabel = new QLabel(QStringLiteral("Access Code"), this);
    accessLabel->setTextFormat(Qt::PlainText);
    accessLabel->setGeometry(280, 18, 88, 20);
    m_accessCode = new QLineEdit(this);
    m_accessCode->setObjectName(QStringLiteral("AccessCodeBox"));
    m_accessCode->setAccessibleName(QStringLiteral("Access Code"));
    m_accessCode->setGeometry(372, 16, 84, 24);
    accessLabel->setBuddy(m_accessCode);
    KeyFilter::install(m_accessCode, Conversions::KeyFilterMode::Digits);
    // The dialog watches the access code's events so that eventFilter can reposition the caret
    // when the box gains focus.
    m_accessCode->installEventFilter(this);
    // When focus leaves the access code, the on-screen values are first copied into the form and
    // then leaveAccessCode decides. On false, the form is shown again with whatever
    // leaveAccessCode left in it, focus returns to the box, and false is passed back to LeaveStep.
    LeaveStep::install(m_accessCode, [this] {
        readForm();
        if (m_settings.leaveAccessCode())
            return true;
        showForm();
        m_accessCode->setFocus();
        return false;
    });
    // textEdited fires only on user edits and not on setText, so showForm writing the code does
    // not count as typing.
    connect(m_accessCode, &QLineEdit::textEdited, this, [this] { m_settings.typedAccessCode(); });
    // The code is masked as it is typed, unless the operator asks to see it.
    auto* show = new ShowToggle(m_accessCode, QStringLiteral("Show Access Code"), this);
    show->setObjectName(QStringLiteral("ShowAccessCodeCheck"));
    show->setGeometry(372, 50, 84, 24);

    auto* kioskLabel = new QLabel(QStringLiteral("Kiosk &Timeout"), this);
    kioskLabel->setTextFormat(Qt::PlainText);
    kioskLabel->setGeometry(280, 86, 88, 20);
    m_kioskTimeout = new QSpinBox(this);
    m_kioskTimeout->setObjectName(QStringLiteral("KioskTimeoutBox"));
    m_kioskTimeout->setAccessibleName(QStringLiteral("Kiosk Timeout in Seconds"));
    m_kioskTimeout->setRange(0, WorkstationSettings::MaxKioskTimeout);
    m_kioskTimeout->setSuffix(QStringLiteral(" s"));
    // At the minimum, 0, the box shows "Off" instead of "0 s", matching a kioskTimeout of 0 in the
    // form.
    m_kioskTimeout->setSpecialValueText(QStringLiteral("Off"));
    m_kioskTimeout->setGeometry(372, 84, 84, 24);
    kioskLabel->setBuddy(m_kioskTimeout);

    m_codeDigits = addList("CodeDigitsList", QStringLiteral("Member Code Digits"), ProgramSettings::codeDigitsItems(),
                           QRect(16, 50, 250, 24));
    m_codeSelection = addList("CodeSelectionList", QStringLiteral("Member Code Selection"),
                              ProgramSettings::codeSelectionItems(), QRect(16, 84, 250, 24));

    m_clubName = addBox("ClubNameBox", QStringLiteral("Club Name"), 122);
    // The club name is shown but cannot be edited, so readForm copies back exactly what showForm
    // put there.
    m_clubName->setEnabled(false);
    m_email = addBox("EmailBox", QStringLiteral("Your Email Address"), 154);
    m_email->setMaxLength(40);
    m_smtp = addBox("SmtpBox", QStringLiteral("Your SMTP Address"), 186);
    m_smtp->setMaxLength(40);
    // Both mail boxes make room for the button that proposes the user's own mail account.
    for (QLineEdit* box : {m_email, m_smtp})
        box->resize(220, box->height());
    auto* find = new QPushButton(QStringLiteral("&Find"), this);
    find->setObjectName(QStringLiteral("FindButton"));
    find->setAccessibleName(QStringLiteral("Find Email Addresses"));
    find->setAutoDefault(false);
    // At top 154 and 56 pixels high, the button spans both the email row at 154 and the SMTP row
    // at 186.
    find->setGeometry(388, 154, 68, 56);
    LeaveStep::connectCommand(find, &QPushButton::clicked, this, &ProgramSettingsDialog::findMailAccount);
    m_findButton = find;
    // The mail sign-in controls are created here, so in creation order, and therefore Tab order,
    // they follow the Find button and come before the check boxes.
    buildMailSignIn();

    m_helpPrompts = new QCheckBox(QStringLiteral("Display Help Prompts"), this);
    m_helpPrompts->setObjectName(QStringLiteral("HelpPromptsCheck"));
    m_helpPrompts->setGeometry(16, 286, 200, 24);
    m_hideDesktop = new QCheckBox(QStringLiteral("Hide Desktop"), this);
    m_hideDesktop->setObjectName(QStringLiteral("HideDesktopCheck"));
    m_hideDesktop->setGeometry(230, 286, 200, 24);

    auto* save = new QPushButton(QStringLiteral("Sa&ve"), this);
    save->setObjectName(QStringLiteral("SaveButton"));
    save->setAutoDefault(false);
    save->setGeometry(110, 328, 100, 28);
    LeaveStep::connectCommand(save, &QPushButton::clicked, this, &ProgramSettingsDialog::save);
    m_saveButton = save;
    auto* exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("ExitButton"));
    exit->setAutoDefault(false);
    exit->setGeometry(260, 328, 100, 28);
    LeaveStep::connectCommand(exit, &QPushButton::clicked, this, &ProgramSettingsDialog::exit);
    m_exitButton = exit;

    // The panel fills the bottom 26 pixels of the window, from y 372 to 398, across its full
    // width.
    m_statusPanel = new QLabel(this);
    m_statusPanel->setTextFormat(Qt::PlainText);
    m_statusPanel->setObjectName(QStringLiteral("StatusPanel"));
    m_statusPanel->setFrameShape(QFrame::Panel);
    m_statusPanel->setFrameShadow(QFrame::Sunken);
    m_statusPanel->setGeometry(0, 372, 472, 26);
}

// Creates a plain-text caption at a fixed place whose buddy takes the focus when the caption's
// access key is used.
QLabel* ProgramSettingsDialog::addLabel(const QString& text, const QRect& place, QWidget* buddy)
{
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    label->setBuddy(buddy);
    return label;
}

// The mail server's port and protection, and the sign-in, which this workstation keeps for itself.
void ProgramSettingsDialog::buildMailSignIn()
{
    m_mailPort = new QSpinBox(this);
    m_mailPort->setObjectName(QStringLiteral("MailPortBox"));
    m_mailPort->setAccessibleName(QStringLiteral("Mail Server Port"));
    // A port of 0 is outside the range; QSpinBox clamps setValue, so a form port of 0 would be
    // shown and read back as 1.
    m_mailPort->setRange(1, 65535);
    m_mailPort->setGeometry(160, 218, 84, 24);
    addLabel(QStringLiteral("Mail &Port"), QRect(16, 220, 140, 20), m_mailPort);
    // The items' order gives the indices that readForm and showForm exchange with
    // form.mailSecurity.
    m_mailSecurity = addList("MailSecurityList", QStringLiteral("Mail Connection Security"),
                             {QStringLiteral("None"), QStringLiteral("STARTTLS"), QStringLiteral("TLS from the start")},
                             QRect(316, 218, 140, 24));
    addLabel(QStringLiteral("Securit&y"), QRect(256, 220, 60, 20), m_mailSecurity);
    // Each kind of connection has its usual port; a port the user chose otherwise stays.
    connect(m_mailSecurity, &QComboBox::activated, this, [this](int security) {
        // usualPorts is indexed by the chosen security. For example, with port 25 and STARTTLS
        // chosen, index 1 gives 587; with port 2525, nothing changes. activated fires only on a
        // user's choice, so showForm's setCurrentIndex never alters the port.
        static constexpr int usualPorts[] = {25, 587, 465};
        if (std::find(std::begin(usualPorts), std::end(usualPorts), m_mailPort->value()) != std::end(usualPorts))
            m_mailPort->setValue(usualPorts[security]);
    });

    m_mailUser = new QLineEdit(this);
    m_mailUser->setObjectName(QStringLiteral("MailUserBox"));
    m_mailUser->setAccessibleName(QStringLiteral("Mail User Name"));
    m_mailUser->setGeometry(96, 250, 140, 24);
    addLabel(QStringLiteral("Mail &User"), QRect(16, 252, 80, 20), m_mailUser);
    m_mailPassword = new QLineEdit(this);
    m_mailPassword->setObjectName(QStringLiteral("MailPasswordBox"));
    m_mailPassword->setAccessibleName(QStringLiteral("Mail Password"));
    m_mailPassword->setEchoMode(QLineEdit::Password);
    m_mailPassword->setGeometry(316, 250, 140, 24);
    addLabel(QStringLiteral("Pass&word"), QRect(256, 252, 60, 20), m_mailPassword);
}

// Every command calls this first, so ProgramSettings always acts on what is currently on screen.
void ProgramSettingsDialog::readForm()
{
    ProgramSettingsForm& form = m_settings.form();
    form.entryMode = m_entryMode->currentIndex();
    form.accessCode = m_accessCode->text();
    form.codeDigits = m_codeDigits->currentIndex();
    form.codeSelection = m_codeSelection->currentIndex();
    form.clubName = m_clubName->text();
    form.emailAddress = m_email->text();
    form.smtpServer = m_smtp->text();
    form.mailPort = m_mailPort->value();
    form.mailSecurity = m_mailSecurity->currentIndex();
    form.mailUser = m_mailUser->text();
    form.mailPassword = m_mailPassword->text();
    form.helpPrompts = m_helpPrompts->isChecked();
    form.hideDesktop = m_hideDesktop->isChecked();
    form.kioskTimeout = m_kioskTimeout->value();
}

// QSpinBox clamps setValue, so a kiosk timeout above MaxKioskTimeout or a port outside 1 to 65535
// shows the nearest bound.
void ProgramSettingsDialog::showForm()
{
    const ProgramSettingsForm& form = m_settings.form();
    m_entryMode->setCurrentIndex(form.entryMode);
    m_accessCode->setText(form.accessCode);
    m_codeDigits->setCurrentIndex(form.codeDigits);
    m_codeSelection->setCurrentIndex(form.codeSelection);
    m_clubName->setText(form.clubName);
    m_email->setText(form.emailAddress);
    m_smtp->setText(form.smtpServer);
    m_mailPort->setValue(form.mailPort);
    m_mailSecurity->setCurrentIndex(form.mailSecurity);
    m_mailUser->setText(form.mailUser);
    m_mailPassword->setText(form.mailPassword);
    m_helpPrompts->setChecked(form.helpPrompts);
    m_hideDesktop->setChecked(form.hideDesktop);
    m_kioskTimeout->setValue(form.kioskTimeout);
}

// Lock and Unlock are exclusive, but either of them can come together with reopened. The lock
// signal is emitted before dataSetReopened.
void ProgramSettingsDialog::announce(const ProgramSettings::SaveResult& result)
{
    if (result.lock == ProgramSettings::Lock::Lock)
        emit lockRequested();
    else if (result.lock == ProgramSettings::Lock::Unlock)
        emit unlockRequested();
    if (result.reopened)
        emit dataSetReopened();
}

void ProgramSettingsDialog::save()
{
    readForm();
    // The form is not shown again after the save, so the controls keep what the user entered.
    announce(m_settings.save());
}

void ProgramSettingsDialog::findMailAccount()
{
    readForm();
    m_settings.findMailAccount();
    // showForm puts into the mail boxes whatever findMailAccount wrote into the form.
    showForm();
}

void ProgramSettingsDialog::exit()
{
    readForm();
    announce(m_settings.exit());
    // The hints are turned off before reject closes the dialog, after the exit result has been
    // announced.
    m_hints->setEnabled(false);
    QDialog::reject();
}

bool ProgramSettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_accessCode && event->type() == QEvent::FocusIn) {
        // Focus by Tab selects the whole text first; the caret goes to the start once that is done.
        QTimer::singleShot(0, m_accessCode, [box = m_accessCode] { box->setCursorPosition(0); });
    }
    // The event always goes on to QDialog, so focus handling itself is not interrupted.
    return QDialog::eventFilter(watched, event);
}
