/*
 * Builds the Club Setup window over a ClubSetup object and hands what is typed to it. The
 * constructor lays out the name and folder boxes, and adds the essentials boxes through
 * buildEssentials only for the FirstStart scope, which also sets the window's height and where the
 * buttons sit. OK calls store, which passes the name, the folder and, when the essentials boxes
 * exist, the values read back by essentials() to one of ClubSetup's two apply overloads. The
 * window closes only when that outcome says saved, so a refused entry leaves it open with
 * everything as typed. run and runIfNeeded show the window modally and return the outcome, which
 * stays all false when Cancel closes it.
 */
#include "members/clubsetupdialog.h"

#include "members/programsettings.h"
#include "store/conversions.h"
#include "store/dataset.h"
#include "ui/keyfilter.h"
#include "ui/screencontext.h"
#include "ui/screenservices.h"
#include "ui/showtoggle.h"
#include "ui/windowservices.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {
// Index of the operator entry item in the entry-mode list; buildEssentials and essentials() both
// treat every other index as member entry, so index 0 stands for member entry.
constexpr int OperatorEntryItem = 1;
// Upper bound of both lead-day boxes.
constexpr int MaxLeadDays = 9999;

// A caption to the left of its box; Alt with its underlined letter moves to the box.
void addCaption(QWidget* parent, const QString& text, QWidget* box, int left, int width)
{
    auto* caption = new QLabel(text, parent);
    caption->setTextFormat(Qt::PlainText);
    // The caption's top is read from the box, so the box must be placed before its caption is
    // added.
    caption->setGeometry(left, box->y() + 2, width, 20);
    caption->setBuddy(box);
    // The accessible name is the caption without its mnemonic sign: "&Club Name" gives "Club
    // Name".
    box->setAccessibleName(QString(text).remove(QLatin1Char('&')));
}

// The new widget belongs to parent under Qt's parent-child rule, so the pointer returned never
// needs a delete.
template <typename Box> Box* addBox(QWidget* parent, const char* name, const QRect& place)
{
    auto* box = new Box(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    return box;
}

// A time box takes digits, hhmm as on the tee-time settings screen, and shows HH:MM once left.
QLineEdit* addTime(QWidget* parent, const char* name, int minutes, const QRect& place)
{
    auto* box = addBox<QLineEdit>(parent, name, place);
    // Five characters hold the shown "HH:MM" form.
    box->setMaxLength(5);
    box->setText(Conversions::minutesToTime(minutes));
    KeyFilter::install(box, Conversions::KeyFilterMode::Digits);
    // The round trip through minutes, the same conversion minutesOf uses, is what turns the typed
    // digits into the form shown.
    QObject::connect(box, &QLineEdit::editingFinished, box,
                     [box] { box->setText(Conversions::minutesToTime(Conversions::timeToMinutes(box->text()))); });
    return box;
}

QSpinBox* addNumber(QWidget* parent, const char* name, int value, int maximum, const QRect& place)
{
    auto* box = addBox<QSpinBox>(parent, name, place);
    // The range is set before the value: a QSpinBox starts at 0 to 99, so a stored 120 lead days
    // set first would be cut to 99.
    box->setRange(0, maximum);
    box->setValue(value);
    return box;
}

int minutesOf(const QLineEdit* box)
{
    // Blanks around the text are trimmed before the conversion.
    return Conversions::timeToMinutes(box->text().trimmed());
}
} // namespace

ClubSetupDialog::ClubSetupDialog(const ScreenContext& context, QWidget* parent, Scope scope)
    : QDialog(parent)
    , m_setup(context.data, context.feedback)
{
    setObjectName(QStringLiteral("ClubSetup"));
    setWindowTitle(QStringLiteral("Club Setup"));
    const bool firstStart = scope == Scope::FirstStart;
    // Height follows the scope: 364 + 42 = 406 pixels at a first start, 130 + 42 = 172 for the
    // name and folder alone.
    const int buttonsTop = firstStart ? 364 : 130;
    resize(440, buttonsTop + 42);
    ScreenServices::install(this, std::nullopt);

    m_name = addBox<QLineEdit>(this, "ClubNameBox", QRect(150, 16, 274, 24));
    m_name->setText(m_setup.clubName());
    m_name->setMaxLength(ClubSetup::ClubNameLength);
    addCaption(this, QStringLiteral("&Club Name"), m_name, 16, 130);

    // The folder box has no length limit; apply refuses a path too long for the settings, with a
    // message.
    m_folder = addBox<QLineEdit>(this, "FolderBox", QRect(150, 50, 190, 24));
    m_folder->setText(m_setup.folder());
    addCaption(this, QStringLiteral("Shared &Data Folder"), m_folder, 16, 130);
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    browse->setObjectName(QStringLiteral("BrowseButton"));
    // Not auto-default, so Enter goes to OK, the default button, even while Browse has the focus.
    browse->setAutoDefault(false);
    browse->setGeometry(346, 50, 78, 24);
    connect(browse, &QPushButton::clicked, this, &ClubSetupDialog::chooseFolder);

    auto* note = new QLabel(QStringLiteral("Leave the folder empty to keep the club's data files in the program's "
                                           "folder. Workstations that share the files name the same folder."),
                            this);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setGeometry(16, 80, 408, 40);

    // Otherwise m_entryMode stays null, and store takes that as the sign to use the
    // name-and-folder overload.
    if (firstStart)
        buildEssentials();

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("OkButton"));
    m_ok->setDefault(true);
    m_ok->setGeometry(110, buttonsTop, 100, 28);
    // OK does not accept directly; store closes the window only after a saved outcome.
    connect(m_ok, &QPushButton::clicked, this, &ClubSetupDialog::store);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setAutoDefault(false);
    cancel->setGeometry(230, buttonsTop, 100, 28);
    // Reject leaves m_outcome as constructed, all false.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // A club needs a name; without one there is nothing to store.
    const auto nameGiven = [this] { m_ok->setEnabled(!m_name->text().trimmed().isEmpty()); };
    connect(m_name, &QLineEdit::textChanged, this, nameGiven);
    // Run once so that a workstation with no name yet starts with OK disabled.
    nameGiven();
    WindowServices::centreWindow(this);
}

void ClubSetupDialog::buildEssentials()
{
    // The settings' values, or a working default for each missing one.
    const ClubSetup::Essentials shown = m_setup.essentials();
    m_entryMode = addBox<QComboBox>(this, "EntryModeList", QRect(150, 128, 274, 24));
    m_entryMode->addItems(ProgramSettings::entryModeItems());
    // memberEntry true shows item 0, false the operator entry item.
    m_entryMode->setCurrentIndex(shown.memberEntry ? 0 : OperatorEntryItem);
    addCaption(this, QStringLiteral("&Entry Mode"), m_entryMode, 16, 130);

    m_accessCode = addBox<QLineEdit>(this, "AccessCodeBox", QRect(150, 160, 100, 24));
    m_accessCode->setMaxLength(ClubSetup::AccessCodeLength);
    m_accessCode->setText(shown.accessCode);
    // At most eight characters, digits only.
    KeyFilter::install(m_accessCode, Conversions::KeyFilterMode::Digits);
    addCaption(this, QStringLiteral("&Access Code"), m_accessCode, 16, 130);
    auto* show = new ShowToggle(m_accessCode, QStringLiteral("Show Access Code"), this);
    show->setObjectName(QStringLiteral("ShowAccessCodeCheck"));
    show->setGeometry(262, 160, 162, 24);
    // Only member entry locks the club's settings behind a code.
    const auto codeNeeded = [this, show] {
        const bool memberEntry = m_entryMode->currentIndex() != OperatorEntryItem;
        m_accessCode->setEnabled(memberEntry);
        show->setEnabled(memberEntry);
    };
    connect(m_entryMode, &QComboBox::currentIndexChanged, this, codeNeeded);
    // Run once so the code box and its toggle start disabled when operator entry is shown.
    codeNeeded();

    m_firstTeeTime = addTime(this, "FirstTeeTimeBox", shown.firstTeeTime, QRect(150, 194, 80, 24));
    addCaption(this, QStringLiteral("&First Tee Time"), m_firstTeeTime, 16, 130);
    m_lastTeeTime = addTime(this, "LastTeeTimeBox", shown.lastTeeTime, QRect(344, 194, 80, 24));
    addCaption(this, QStringLiteral("&Last Tee Time"), m_lastTeeTime, 244, 96);

    m_interval = addBox<QDoubleSpinBox>(this, "IntervalBox", QRect(150, 226, 80, 24));
    m_interval->setDecimals(2);
    // The lowest interval is 0.01, so no interval of zero can be entered; two decimals show 7.5 as
    // 7.50.
    m_interval->setRange(0.01, 999.99);
    m_interval->setSingleStep(0.5);
    m_interval->setValue(shown.interval);
    addCaption(this, QStringLiteral("&Interval (Minutes)"), m_interval, 16, 130);
    m_carts = addNumber(this, "CartsBox", shown.carts, ClubSetup::MaxCarts, QRect(344, 226, 80, 24));
    // At the minimum, 0, the box reads "None", matching carts = 0 meaning none for rent.
    m_carts->setSpecialValueText(QStringLiteral("None"));
    addCaption(this, QStringLiteral("Carts for Ren&t"), m_carts, 244, 96);

    // The boxes do not check least against most here; ClubSetup refuses essentials that do not
    // hold together.
    m_minLeadDays = addNumber(this, "MinLeadDaysBox", shown.minLeadDays, MaxLeadDays, QRect(150, 258, 80, 24));
    addCaption(this, QStringLiteral("Least Lead Da&ys"), m_minLeadDays, 16, 130);
    m_maxLeadDays = addNumber(this, "MaxLeadDaysBox", shown.maxLeadDays, MaxLeadDays, QRect(344, 258, 80, 24));
    addCaption(this, QStringLiteral("&Most Lead Days"), m_maxLeadDays, 244, 96);

    m_codeDigits = addBox<QComboBox>(this, "CodeDigitsList", QRect(150, 290, 274, 24));
    m_codeDigits->addItems(ProgramSettings::codeDigitsItems());
    // Index 1 is four-digit codes, anything else three.
    m_codeDigits->setCurrentIndex(shown.fourDigitCodes ? 1 : 0);
    addCaption(this, QStringLiteral("Membe&r Codes"), m_codeDigits, 16, 130);
    m_codeSelection = addBox<QComboBox>(this, "CodeSelectionList", QRect(150, 322, 274, 24));
    m_codeSelection->addItems(ProgramSettings::codeSelectionItems());
    m_codeSelection->setCurrentIndex(shown.randomCodes ? 0 : 1);
    // This list has no caption, so it gets its accessible name directly.
    m_codeSelection->setAccessibleName(QStringLiteral("Member Code Selection"));
}

ClubSetup::Outcome ClubSetupDialog::run(const ScreenContext& context, QWidget* parent, Scope scope)
{
    ClubSetupDialog dialog(context, parent, scope);
    // exec blocks until the window closes; the outcome is read from the window before it goes out
    // of scope.
    dialog.exec();
    return dialog.outcome();
}

ClubSetup::Outcome ClubSetupDialog::runIfNeeded(const ScreenContext& context, QWidget* parent)
{
    if (!ClubSetup::isNeeded(context.data.settings()))
        return {};
    return run(context, parent, Scope::FirstStart);
}

ClubSetup::Essentials ClubSetupDialog::essentials() const
{
    ClubSetup::Essentials essentials;
    essentials.memberEntry = m_entryMode->currentIndex() != OperatorEntryItem;
    // The code is read even while its box is disabled.
    essentials.accessCode = m_accessCode->text();
    // The times go through minutesOf, not the shown form, so digits still being typed convert the
    // same way.
    essentials.firstTeeTime = minutesOf(m_firstTeeTime);
    essentials.lastTeeTime = minutesOf(m_lastTeeTime);
    essentials.interval = m_interval->value();
    essentials.minLeadDays = m_minLeadDays->value();
    essentials.maxLeadDays = m_maxLeadDays->value();
    essentials.carts = m_carts->value();
    essentials.randomCodes = m_codeSelection->currentIndex() == 0;
    essentials.fourDigitCodes = m_codeDigits->currentIndex() == 1;
    return essentials;
}

void ClubSetupDialog::chooseFolder()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Shared Data Folder"), m_folder->text().trimmed());
    // An empty result means the choice was cancelled, and the box keeps what it had.
    if (!folder.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(folder));
}

void ClubSetupDialog::store()
{
    // OK is disabled for a blank name; the check here keeps store from applying one by any other
    // path.
    if (m_name->text().trimmed().isEmpty())
        return;
    m_outcome = m_entryMode ? m_setup.apply(m_name->text(), m_folder->text(), essentials())
                            : m_setup.apply(m_name->text(), m_folder->text());
    // A refused entry leaves the window open.
    if (m_outcome.saved)
        accept();
}
