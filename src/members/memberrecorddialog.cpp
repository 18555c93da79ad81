/*
 * Builds the Membership Data screen and runs each of its steps through MemberEditor. Every step
 * copies all the controls into the editor's form (readForm), runs one editor step, copies the form
 * back (showForm) and then moves the focus where the step's Focus result asks. The code and search
 * boxes run their steps through LeaveStep when they are left, the member and class lists on
 * activation, Save as a LeaveStep command and closing through reject. The m_closing flag is shared
 * by reject and leaveBox so that leave steps do nothing while the window is closing. The member
 * list is rebuilt only when the form's list differs from the copy kept in m_shownMembers.
 */
#include "members/memberrecorddialog.h"

#include "members/webpinissuer.h"
#include "store/dataset.h"
#include "ui/keyfilter.h"
#include "ui/leavestep.h"
#include "ui/screencontext.h"
#include "ui/screenservices.h"
#include "ui/statushints.h"
#include "ui/windowservices.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <algorithm>

namespace {
const QString NameHint = QStringLiteral(" Enter name and (optionally) address of member");

// Adds a sunken boxed frame at a fixed place; the frames group the controls and also carry status
// hints of their own.
QFrame* addFrame(QWidget* parent, const char* name, const QRect& place)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(place);
    return frame;
}
} // namespace

MemberRecordDialog::MemberRecordDialog(const ScreenContext& context, const QString& modeTag, QWidget* parent,
                                       RandomSource random)
    : QDialog(parent)
    , m_editor(context.data, context.feedback, MemberEditor::modeOfTag(modeTag), std::move(random))
    , m_data(context.data)
    , m_feedback(context.feedback)
{
    setObjectName(QStringLiteral("adm"));
    const bool adding = m_editor.mode() == MemberEditor::Mode::Add;
    setWindowTitle(adding ? QStringLiteral("Add Membership Record") : QStringLiteral("Edit Membership Record"));
    resize(560, 404);
    buildControls();
    addHints(context.data.settings());

    // Only editing finds an existing member, so the member label, search box and member list are
    // hidden when adding.
    m_memberLabel->setVisible(!adding);
    m_search->setVisible(!adding);
    m_members->setVisible(!adding);
    // open runs only after buildControls, because showForm and applyFocus need every widget in
    // place; addHints comes after buildControls for the same reason, since it needs m_statusPanel
    // and the boxes.
    const MemberEditor::Focus focus = m_editor.open();
    showForm();
    applyFocus(focus);
    WindowServices::centreWindow(this);
}

// maxLength caps what can be typed; for the code box, showForm may widen it later.
QLineEdit* MemberRecordDialog::addBox(QWidget* parent, const char* name, const QString& accessibleName,
                                      const QRect& place, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessibleName);
    box->setGeometry(place);
    box->setMaxLength(maxLength);
    return box;
}

QLabel* MemberRecordDialog::addLabel(QWidget* parent, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    return label;
}

QList<QLineEdit*> MemberRecordDialog::nameBoxes() const
{
    return {m_lastName, m_firstName, m_street, m_cityState, m_postalCode, m_creditCard, m_phone1, m_phone2};
}

void MemberRecordDialog::buildControls()
{
    m_entryFrame = addFrame(this, "EntryFrame", QRect(8, 8, 544, 318));

    auto* codeLabel = addLabel(m_entryFrame, QStringLiteral("Code"), QRect(12, 14, 36, 20));
    m_code =
        addBox(m_entryFrame, "CodeBox", QStringLiteral("Member Code"), QRect(48, 12, 48, 24), MemberEditor::CodeWidth);
    codeLabel->setBuddy(m_code);
    // Typed keys are filtered to digits here; the validator on the next line covers pasted text.
    KeyFilter::install(m_code, Conversions::KeyFilterMode::Digits);
    // Pasted text passes no key filter: the validator keeps the box to digits that fit the code field.
    m_code->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_code));
    // The leave step returns false to keep the focus in the box when leaveBox reports a refused
    // code.
    LeaveStep::install(m_code, [this] { return leaveBox(m_code); });

    m_memberLabel = addLabel(m_entryFrame, QStringLiteral("Member"), QRect(100, 14, 56, 20));
    m_memberLabel->setObjectName(QStringLiteral("MemberLabel"));
    m_search = addBox(m_entryFrame, "SearchBox", QStringLiteral("Member"), QRect(160, 12, 100, 24), 32);
    m_memberLabel->setBuddy(m_search);
    LeaveStep::install(m_search, [this] { return leaveBox(m_search); });
    m_members = new QComboBox(m_entryFrame);
    m_members->setObjectName(QStringLiteral("MemberList"));
    m_members->setAccessibleName(QStringLiteral("Member List"));
    m_members->setGeometry(268, 12, 264, 24);

    m_boxesFrame = addFrame(m_entryFrame, "BoxesFrame", QRect(8, 44, 528, 232));
    const int labelWidth = 146;
    addLabel(m_boxesFrame, QStringLiteral("Last/First Name"), QRect(8, 10, labelWidth, 20));
    m_lastName = addBox(m_boxesFrame, "LastNameBox", QStringLiteral("Last Name"), QRect(160, 8, 170, 24), 15);
    m_firstName = addBox(m_boxesFrame, "FirstNameBox", QStringLiteral("First Name"), QRect(336, 8, 180, 24), 12);
    addLabel(m_boxesFrame, QStringLiteral("Street"), QRect(8, 42, labelWidth, 20));
    m_street = addBox(m_boxesFrame, "StreetBox", QStringLiteral("Street"), QRect(160, 40, 356, 24), 32);
    addLabel(m_boxesFrame, QStringLiteral("City/State-Prov"), QRect(8, 74, labelWidth, 20));
    m_cityState = addBox(m_boxesFrame, "CityStateBox", QStringLiteral("City/State-Prov"), QRect(160, 72, 356, 24), 32);
    addLabel(m_boxesFrame, QStringLiteral("Zip-Pcode-/Crd Card"), QRect(8, 106, labelWidth, 20));
    m_postalCode = addBox(m_boxesFrame, "PostalCodeBox", QStringLiteral("Zip-Pcode"), QRect(160, 104, 110, 24), 10);
    m_creditCard = addBox(m_boxesFrame, "CreditCardBox", QStringLiteral("Crd Card"), QRect(276, 104, 240, 24), 20);
    addLabel(m_boxesFrame, QStringLiteral("Phone1/Phone2"), QRect(8, 138, labelWidth, 20));
    m_phone1 = addBox(m_boxesFrame, "Phone1Box", QStringLiteral("Phone1"), QRect(160, 136, 170, 24), 12);
    m_phone2 = addBox(m_boxesFrame, "Phone2Box", QStringLiteral("Phone2"), QRect(336, 136, 180, 24), 12);
    m_emailLabel = addLabel(m_boxesFrame, QStringLiteral("Email Address"), QRect(8, 170, labelWidth, 20));
    m_emailLabel->setObjectName(QStringLiteral("EmailLabel"));
    m_email = addBox(m_boxesFrame, "EmailBox", QStringLiteral("Email Address"), QRect(160, 168, 356, 24), 32);
    m_classLabel = addLabel(m_boxesFrame, QStringLiteral("Member Class"), QRect(8, 202, labelWidth, 20));
    m_classLabel->setObjectName(QStringLiteral("ClassLabel"));
    m_class = new QComboBox(m_boxesFrame);
    m_class->setObjectName(QStringLiteral("ClassList"));
    m_class->setAccessibleName(QStringLiteral("Member Class"));
    m_class->setGeometry(160, 200, 150, 24);
    m_class->addItems(MemberEditor::classItems());
    m_classLabel->setBuddy(m_class);

    m_reservationsFrame = addFrame(m_entryFrame, "ReservationsFrame", QRect(8, 282, 528, 30));
    addLabel(m_reservationsFrame, QStringLiteral("Reservations Made"), QRect(8, 5, labelWidth, 20));
    m_reservations = addLabel(m_reservationsFrame, QString(), QRect(160, 5, 80, 20));
    m_reservations->setObjectName(QStringLiteral("ReservationsPanel"));
    m_reservations->setAccessibleName(QStringLiteral("Reservations Made"));

    // These boxes take capitals only; the search and email boxes are not in nameBoxes and stay as
    // typed.
    for (QLineEdit* box : nameBoxes())
        KeyFilter::install(box, Conversions::KeyFilterMode::Capitals);
    // textEdited fires only on user edits, not on setText, so showForm never marks the form as
    // changed. The code box is not in this list.
    for (QLineEdit* box : {m_search, m_lastName, m_firstName, m_street, m_cityState, m_postalCode, m_creditCard,
                           m_phone1, m_phone2, m_email})
        connect(box, &QLineEdit::textEdited, this, [this] { m_editor.typed(); });

    auto* save = new QPushButton(QStringLiteral("Sa&ve"), this);
    save->setObjectName(QStringLiteral("SaveButton"));
    save->setAutoDefault(false);
    save->setGeometry(150, 336, 100, 28);
    // As with closing, the leave step of the focused box is completed before save runs. The step
    // can then still refuse a code in use before anything is saved.
    LeaveStep::connectCommand(save, &QPushButton::clicked, this, &MemberRecordDialog::save);
    m_saveButton = save;
    auto* exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("ExitButton"));
    exit->setAutoDefault(false);
    exit->setGeometry(310, 336, 100, 28);
    connect(exit, &QPushButton::clicked, this, &MemberRecordDialog::reject);
    m_exitButton = exit;
    auto* webPin = new QPushButton(QStringLiteral("&Web PIN…"), this);
    webPin->setObjectName(QStringLiteral("WebPinButton"));
    webPin->setAccessibleName(QStringLiteral("Web PIN"));
    webPin->setAutoDefault(false);
    webPin->setGeometry(440, 336, 100, 28);
    // The Web PIN button takes the code box's text directly, without readForm or any editor step.
    connect(webPin, &QPushButton::clicked, this, [this] { WebPinIssuer::issue(m_data, m_feedback, m_code->text()); });

    m_statusPanel = new QLabel(this);
    m_statusPanel->setTextFormat(Qt::PlainText);
    m_statusPanel->setObjectName(QStringLiteral("StatusPanel"));
    m_statusPanel->setFrameShape(QFrame::Panel);
    m_statusPanel->setFrameShadow(QFrame::Sunken);
    m_statusPanel->setGeometry(0, 378, 560, 26);

    // activated fires only on a user's choice; chooseMember may fill the whole form, so the form
    // is shown again and the focus moved.
    connect(m_members, &QComboBox::activated, this, [this](int item) {
        readForm();
        const MemberEditor::Focus focus = m_editor.chooseMember(item);
        showForm();
        applyFocus(focus);
    });
    // Choosing a class only records it in the editor; there is no Focus result and no showForm.
    connect(m_class, &QComboBox::activated, this, [this](int item) {
        readForm();
        m_editor.chooseClass(item);
    });
}

// The search, code and email boxes get their own hints, and the name boxes share NameHint. The
// frames, labels and buttons get hints of their own, and the Exit button gets an empty one.
void MemberRecordDialog::addHints(const SettingsRecord& settings)
{
    m_hints = ScreenServices::install(this, HelpTopic::MemberRecord, m_statusPanel, settings);
    for (QLineEdit* box : nameBoxes())
        m_hints->add(box, NameHint);
    m_hints->add(m_search, QStringLiteral(" Enter up to 4 letters of last name or member code"));
    m_hints->add(m_code, QStringLiteral(" Manual or random PIN entry. See system default settings"));
    m_hints->add(m_email, QStringLiteral(" Member's email address "));
    m_hints->add(m_emailLabel, QStringLiteral(" Identifies class (juniors,seniors, etc.) for printouts and tee-times"));
    m_hints->add(m_classLabel, QStringLiteral(" Type of member"));
    m_hints->add(m_boxesFrame, QStringLiteral(" Number of reservations made by member"));
    m_hints->add(m_reservationsFrame, QStringLiteral(" Number of reservations made by member"));
    m_hints->add(m_entryFrame, QStringLiteral(" "));
    m_hints->add(m_saveButton, QStringLiteral("Saves membership data and clears entries for next member"));
    m_hints->add(m_exitButton, QString());
}

// Copies every control into the editor's form so that each editor step sees the screen as it is
// now. The index of the member list is copied as chosenMember, which is -1 when the list shows
// nothing.
void MemberRecordDialog::readForm()
{
    MemberForm& form = m_editor.form();
    form.code = m_code->text();
    form.lastName = m_lastName->text();
    form.firstName = m_firstName->text();
    form.street = m_street->text();
    form.cityState = m_cityState->text();
    form.postalCode = m_postalCode->text();
    form.creditCard = m_creditCard->text();
    form.phone1 = m_phone1->text();
    form.phone2 = m_phone2->text();
    form.email = m_email->text();
    form.memberClass = m_class->currentIndex();
    form.search = m_search->text();
    form.chosenMember = m_members->currentIndex();
}

// Shows the form after a step. The class and member-list signals are blocked from their blockers
// to the end of this method, so that setting their indexes here does not feed back into the
// editor.
void MemberRecordDialog::showForm()
{
    const MemberForm& form = m_editor.form();
    // A wider code of a member on file is shown whole, never cut to the box.
    m_code->setMaxLength(std::max(int(MemberEditor::CodeWidth), int(form.code.size())));
    m_code->setText(form.code);
    m_lastName->setText(form.lastName);
    m_firstName->setText(form.firstName);
    m_street->setText(form.street);
    m_cityState->setText(form.cityState);
    m_postalCode->setText(form.postalCode);
    m_creditCard->setText(form.creditCard);
    m_phone1->setText(form.phone1);
    m_phone2->setText(form.phone2);
    m_email->setText(form.email);
    m_reservations->setText(form.reservations);
    m_search->setText(form.search);
    const QSignalBlocker classBlocker(m_class);
    m_class->setCurrentIndex(form.memberClass);
    const QSignalBlocker membersBlocker(m_members);
    // The list is rebuilt only when the editor's items differ from those last shown. Each item's
    // code is kept as the item's data.
    if (form.members != m_shownMembers) {
        m_members->clear();
        for (const MemberItem& item : form.members)
            m_members->addItem(item.text, item.code);
        m_shownMembers = form.members;
    }
    // An index of -1 leaves the list with no current item.
    m_members->setCurrentIndex(form.chosenMember);
}

// Unchanged leaves the focus where it is.
void MemberRecordDialog::applyFocus(MemberEditor::Focus focus)
{
    switch (focus) {
    case MemberEditor::Focus::CodeBox:
        m_code->setFocus();
        break;
    case MemberEditor::Focus::LastNameBox:
        m_lastName->setFocus();
        break;
    case MemberEditor::Focus::SearchBox:
        m_search->setFocus();
        break;
    case MemberEditor::Focus::MemberList:
        m_members->setFocus();
        break;
    case MemberEditor::Focus::Unchanged:
        break;
    }
}

// Reached through connectCommand, so the focused box's leave step has already run.
void MemberRecordDialog::save()
{
    readForm();
    const MemberEditor::Focus focus = m_editor.save();
    showForm();
    applyFocus(focus);
}

void MemberRecordDialog::reject()
{
    // Closing may save: the box being typed in is completed first, as for any other command.
    if (m_closing || !LeaveStep::completeFocused(this))
        return;
    // While m_closing is set, leaveBox returns at once, so a focus change during closing runs no
    // leave step.
    m_closing = true;
    readForm();
    // close() may ask "Save Entries?" and save, so the form is read first.
    m_editor.close();
    // The hints are switched off before the window hides.
    if (m_hints)
        m_hints->setEnabled(false);
    QDialog::reject();
    // m_closing is cleared once the window is hidden, so the flag no longer blocks leave steps or
    // a later close.
    m_closing = false;
}

bool MemberRecordDialog::leaveBox(QLineEdit* box)
{
    if (m_closing)
        return true;
    readForm();
    // Only the code and search boxes have this leave step installed, so any box other than m_code
    // is the search box.
    const MemberEditor::Focus focus = box == m_code ? m_editor.leaveCode() : m_editor.leaveSearch();
    showForm();
    applyFocus(focus);
    // Only the code box refuses: a code in use takes the focus back.
    return !(box == m_code && focus == MemberEditor::Focus::CodeBox);
}
