/*
 * Builds the tup dialog by hand at fixed twip positions, fills it from TeeTimeSettings::show and
 * sends its entries back through TeeTimeSettings::save. The constructor calls build, addHints,
 * showForm and showOptionalBoxes in that order, and only then connects the change signals. As a
 * result m_EntryChanged records the user's edits and not the first filling. Ticking a switch also
 * shows or hides the twosome or cart boxes that belong to it. Save leaves the screen open; Exit
 * asks whether to save when entries changed and no save has succeeded, then closes.
 */
#include "booking/teetimesettingsdialog.h"

#include "store/conversions.h"
#include "store/dataset.h"
#include "store/feedback.h"
#include "store/fileerror.h"
#include "ui/fieldvalidator.h"
#include "ui/keyfilter.h"
#include "ui/leavestep.h"
#include "ui/screenservices.h"
#include "ui/statushints.h"
#include "ui/windowservices.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {
using TS = TeeTimeSettings;

// Places are given in twips, shown at 12 twips to the pixel.
QRect at(int left, int top, int width, int height)
{
    // Integer division drops remainders: at(360, 240, 720, 240) gives x 30, y 20, width 60 and
    // height 20 pixels, and an offset of 15 twips becomes 1 pixel.
    return QRect(left / 12, top / 12, width / 12, height / 12);
}

constexpr int BoxHeight = 240;
constexpr int LabelHeight = 240;

// Index 0 is Sunday, matching Form::randomDays and the RandomSortDays of the settings record.
const char* const DayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
} // namespace

TeeTimeSettingsDialog::TeeTimeSettingsDialog(const ScreenContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_settings(context.data)
{
    setObjectName(QStringLiteral("tup"));
    setWindowTitle(QStringLiteral("Tee -Time Reservation Default Settings "));
    // build must run first, because addHints, showForm and showOptionalBoxes all use the widgets
    // it stores in the member arrays.
    build();
    addHints();
    showForm(m_settings.show());
    // This needs the switches that showForm has already set, since it reads their ticks to decide
    // which optional boxes show.
    showOptionalBoxes();
    // Connected after the form is filled: only the user's own changes count.
    for (QLineEdit* box : m_boxes)
        connect(box, &QLineEdit::textChanged, this, &TeeTimeSettingsDialog::markChanged);
    for (QCheckBox* day : m_days)
        connect(day, &QCheckBox::toggled, this, &TeeTimeSettingsDialog::markChanged);
    // Switches go through switchToggled, so the optional boxes follow the tick and the change is
    // also marked.
    for (QCheckBox* option : m_switches)
        connect(option, &QCheckBox::toggled, this, &TeeTimeSettingsDialog::switchToggled);
    LeaveStep::connectCommand(m_save, &QPushButton::clicked, this, &TeeTimeSettingsDialog::save);
    LeaveStep::connectCommand(m_exit, &QPushButton::clicked, this, &TeeTimeSettingsDialog::exitScreen);
    WindowServices::centreWindow(this);
}

void TeeTimeSettingsDialog::build()
{
    // 6840 by 4200 twips is 570 by 350 pixels.
    resize(6840 / 12, 4200 / 12);
    auto label = [this](const QString& text, QRect place) {
        auto* l = new QLabel(text, this);
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(place);
        return l;
    };
    auto box = [this](int index, QRect place, const QString& caption) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QStringLiteral("Text1_%1").arg(index));
        b->setAccessibleName(caption);
        b->setGeometry(place);
        // The interval may be fractional; every other box takes digits only.
        KeyFilter::install(b, index == TS::IntervalBox ? Conversions::KeyFilterMode::SignedDecimal
                                                       : Conversions::KeyFilterMode::Digits);
        // The start and end boxes get no validator; instead, the leave step installed further down
        // rewrites their text.
        if (index == TS::IntervalBox)
            b->setValidator(new FieldValidator(m_context.feedback, &TS::fitsIntervalBox, b));
        else if (index != TS::StartTimeBox && index != TS::EndTimeBox)
            b->setValidator(new FieldValidator(m_context.feedback, &Conversions::fitsWholeNumber, b));
        // The calls below fill every index from 0 to BoxCount - 1, and showForm and readForm rely
        // on that when they loop over all the boxes.
        m_boxes[index] = b;
        return b;
    };
    auto option = [this](int index, QRect place, const QString& caption) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(QStringLiteral("chk1_%1").arg(index));
        c->setAccessibleName(caption);
        c->setGeometry(place);
        m_switches[index] = c;
    };

    // A box with its caption to the right; the caption names the box unless the box has a name of its own.
    auto labelledBox = [&](int index, int left, int top, int width, int labelWidth, const QString& caption,
                           const QString& boxName = QString()) {
        // Example: the minimum lead box at left 360 with width 720 gets its caption at 360 + 720 +
        // 120 = 1200 twips across and 255 twips down, which is 100 and 21 pixels.
        box(index, at(left, top, width, BoxHeight), boxName.isEmpty() ? caption : boxName);
        return label(caption, at(left + width + 120, top + 15, labelWidth, LabelHeight));
    };
    labelledBox(TS::MinLeadDaysBox, 360, 240, 720, 2300, QStringLiteral("Minimum Days Lead Time"));
    labelledBox(TS::MaxLeadDaysBox, 3600, 240, 600, 2400, QStringLiteral("Maximum Days Lead Time"));
    labelledBox(TS::IntervalBox, 360, 480, 720, 2300, QStringLiteral("Minutes Between Tee-Offs"));
    labelledBox(TS::GuestEntryBox, 3600, 480, 600, 2400, QStringLiteral("Guest Entry Number"));

    option(TS::AlternateGuestsSwitch, at(360, 960, 3000, LabelHeight), QStringLiteral("Alternate Members/Guests"));
    option(TS::ShowRandomTimesSwitch, at(3600, 960, 3100, LabelHeight), QStringLiteral("Show Random Sorted Times"));
    option(TS::SingleWithThreeSwitch, at(360, 1200, 3000, LabelHeight),
           QStringLiteral("Allow Grouping Singles with 3's"));
    option(TS::NamesInFoursomeSwitch, at(3600, 1200, 3100, LabelHeight), QStringLiteral("Enter Names in Foursome"));
    option(TS::TwosomesSwitch, at(360, 1440, 3000, LabelHeight), QStringLiteral("Allow Grouping Twosomes"));
    option(TS::CartsSwitch, at(3600, 1440, 3100, LabelHeight), QStringLiteral("Allow Booking Electric Carts"));

    const QString twosomes = QStringLiteral("Number  Allowed AM/PM");
    // The AM box has no caption of its own: the PM box's caption labels the pair, while the
    // accessible names tell the two apart by (AM) and (PM).
    box(TS::TwosomesAMBox, at(360, 1800, 240, BoxHeight), twosomes + QStringLiteral(" (AM)"));
    m_twosomesLabel =
        labelledBox(TS::TwosomesPMBox, 600, 1800, 240, 2400, twosomes, twosomes + QStringLiteral(" (PM)"));
    m_cartsLabel = labelledBox(TS::CartsBox, 3600, 1800, 600, 2000, QStringLiteral("Number Available"));

    m_randomSort = new QGroupBox(QStringLiteral("Random Sort"), this);
    m_randomSort->setObjectName(QStringLiteral("Frame3D1"));
    m_randomSort->setGeometry(at(240, 2280, 3960, 1500));
    // The day checkboxes are children of the group box, so their places count from the group box's
    // corner.
    for (int day = 0; day < 7; ++day) {
        auto* c = new QCheckBox(QLatin1String(DayNames[day]), m_randomSort);
        c->setObjectName(QStringLiteral("chk2_%1").arg(day));
        c->setAccessibleName(QLatin1String(DayNames[day]));
        // Sunday to Wednesday in the left column, Thursday to Saturday in the right.
        const int column = day < 4 ? 0 : 1;
        // Thursday, day 4, goes to column 1, row 0: left 240 + 1920 = 2160 and top 300 twips.
        const int row = day < 4 ? day : day - 4;
        c->setGeometry(at(240 + column * 1920, 300 + row * 270, 1700, LabelHeight));
        m_days[day] = c;
    }

    labelledBox(TS::StartTimeBox, 4440, 2400, 1080, 1150, QStringLiteral("Start Time"));
    labelledBox(TS::EndTimeBox, 4440, 2760, 1080, 1150, QStringLiteral("End Time"));
    // Leaving a time box shows what will be stored.
    for (int time : {TS::StartTimeBox, TS::EndTimeBox}) {
        QLineEdit* timeBox = m_boxes[time];
        LeaveStep::install(timeBox, [timeBox] {
            timeBox->setText(TeeTimeSettings::leaveTimeBox(timeBox->text()));
            return true;
        });
    }

    m_save = new QPushButton(QStringLiteral("Sa&ve"), this);
    m_save->setObjectName(QStringLiteral("Cmd1"));
    m_save->setAccessibleName(QStringLiteral("Save"));
    m_save->setGeometry(at(4440, 3360, 1080, 360));
    m_exit = new QPushButton(QStringLiteral("E&xit"), this);
    m_exit->setObjectName(QStringLiteral("Cmd2"));
    m_exit->setAccessibleName(QStringLiteral("Exit"));
    m_exit->setGeometry(at(5640, 3360, 1080, 360));
    for (QPushButton* button : {m_save, m_exit})
        button->setAutoDefault(false); // Enter moves on in the boxes; it never presses a button

    m_statusLine = new QLabel(this);
    m_statusLine->setTextFormat(Qt::PlainText);
    m_statusLine->setObjectName(QStringLiteral("Panel3D3"));
    m_statusLine->setAccessibleName(QStringLiteral("Status"));
    m_statusLine->setFrameShape(QFrame::Panel);
    m_statusLine->setFrameShadow(QFrame::Sunken);
    // This is a strip 300 twips high across the full width at the bottom, handed to
    // ScreenServices::install in addHints.
    m_statusLine->setGeometry(at(0, 3900, 6840, 300));
}

void TeeTimeSettingsDialog::addHints()
{
    // Help opens from a click on the window itself, below.
    m_hints = ScreenServices::install(this, std::nullopt, m_statusLine, m_context.data.settings());
    // The frame and each of its day boxes carry the same hint text.
    m_hints->add(m_randomSort, QStringLiteral(" Select days for randomly selecting all tee-times"));
    for (QCheckBox* day : m_days)
        m_hints->add(day, QStringLiteral(" Select days for randomly selecting all tee-times"));
    m_hints->add(m_boxes[TS::MinLeadDaysBox],
                 QStringLiteral(" Minimum number of days prior that a tee-time may be entered"));
    m_hints->add(m_boxes[TS::MaxLeadDaysBox],
                 QStringLiteral(" Maximum number of days prior that a tee-time may be entered"));
    m_hints->add(m_boxes[TS::IntervalBox], QStringLiteral(" Defaults to 7.5"));
    m_hints->add(m_boxes[TS::GuestEntryBox], QStringLiteral(" Code required to enter times for green-fee players"));
    m_hints->add(m_switches[TS::AlternateGuestsSwitch],
                 QStringLiteral(" Alternates tee-times between members and guests "));
    m_hints->add(m_switches[TS::NamesInFoursomeSwitch],
                 QStringLiteral(" Allows entry and display of names on reservations listing "));
    m_hints->add(m_switches[TS::SingleWithThreeSwitch],
                 QStringLiteral(" Allows single players to team with existing three-somes "));
    m_hints->add(m_switches[TS::ShowRandomTimesSwitch],
                 QStringLiteral(" Will display randomly selected times only if within minimum days lead time "));
    m_hints->add(m_switches[TS::TwosomesSwitch],
                 QStringLiteral(" Click to enter number of twosomes in AM and PM for subsequent grouping "));
    m_hints->add(m_switches[TS::CartsSwitch],
                 QStringLiteral(" Cart reservations. Click to enter number of carts available "));
    for (int twosomes : {TS::TwosomesAMBox, TS::TwosomesPMBox})
        m_hints->add(m_boxes[twosomes], QStringLiteral(" Maximum number of open twosomes allowed for AM and PM "));
    m_hints->add(m_boxes[TS::CartsBox], QStringLiteral(" Number of carts available for daily rental"));
    m_hints->add(m_save, QStringLiteral(" Save settings"));
    for (int time : {TS::StartTimeBox, TS::EndTimeBox})
        m_hints->add(m_boxes[time],
                     QStringLiteral(" Reservations start and end times. 24 hour clock eg. enter 1530 for 3:30pm"));
    // Exit is registered with an empty hint, matching the empty hint that exitScreen selects
    // before closing.
    m_hints->add(m_exit, QString());
}

void TeeTimeSettingsDialog::showForm(const TeeTimeSettings::Form& form)
{
    // This is called only before the change signals are connected, so filling the boxes and ticks
    // does not set m_EntryChanged.
    for (int i = 0; i < TS::BoxCount; ++i)
        m_boxes[i]->setText(form.boxes[i]);
    for (int i = 0; i < TS::SwitchCount; ++i)
        m_switches[i]->setChecked(form.switches[i]);
    for (int day = 0; day < 7; ++day)
        m_days[day]->setChecked(form.randomDays[day]);
}

TeeTimeSettings::Form TeeTimeSettingsDialog::readForm() const
{
    TeeTimeSettings::Form form;
    for (int i = 0; i < TS::BoxCount; ++i)
        form.boxes[i] = m_boxes[i]->text();
    for (int i = 0; i < TS::SwitchCount; ++i)
        form.switches[i] = m_switches[i]->isChecked();
    for (int day = 0; day < 7; ++day)
        form.randomDays[day] = m_days[day]->isChecked();
    return form;
}

void TeeTimeSettingsDialog::showOptionalBoxes()
{
    // Hiding a box does not clear it; readForm still reads its text and save stores it.
    const bool twosomes = m_switches[TS::TwosomesSwitch]->isChecked();
    m_boxes[TS::TwosomesAMBox]->setVisible(twosomes);
    m_boxes[TS::TwosomesPMBox]->setVisible(twosomes);
    m_twosomesLabel->setVisible(twosomes);
    const bool carts = m_switches[TS::CartsSwitch]->isChecked();
    m_boxes[TS::CartsBox]->setVisible(carts);
    m_cartsLabel->setVisible(carts);
}

void TeeTimeSettingsDialog::switchToggled()
{
    markChanged();
    showOptionalBoxes();
}

void TeeTimeSettingsDialog::save()
{
    // The form is read fresh from the widgets, hidden boxes included.
    TeeTimeSettings::Form form = readForm();
    if (const int error = m_settings.save(form)) {
        // What was typed stays, and Exit still asks.
        m_context.feedback.attention(FileError::notSaved(QStringLiteral("Settings"), error));
        return;
    }
    m_saved = true;
    // When no start time was given, save may have replaced both time texts with the default day.
    // Showing the rewritten texts keeps the boxes in step with the record. These setText calls can
    // emit textChanged, but m_saved already stops Exit from asking.
    m_boxes[TS::StartTimeBox]->setText(form.boxes[TS::StartTimeBox]);
    m_boxes[TS::EndTimeBox]->setText(form.boxes[TS::EndTimeBox]);
}

void TeeTimeSettingsDialog::exitScreen()
{
    // Asks only when no save has succeeded since the last exit and some box or tick changed. The
    // screen still closes after a No or after a save that reports an error.
    if (!m_saved && m_EntryChanged &&
        m_context.feedback.question(QString(), QStringLiteral("Save Entries?"), Feedback::Buttons::YesNo,
                                    Feedback::Icon::Question) == Feedback::Answer::Yes)
        save();
    // Clearing the hint and resetting m_saved before closing means another Exit on this dialog
    // asks again if entries changed.
    m_hints->select(QString());
    m_saved = false;
    close();
}

void TeeTimeSettingsDialog::mousePressEvent(QMouseEvent* event)
{
    // childAt returns null only over the dialog's own background, so help opens for a click
    // outside every control; the press is still passed on to QDialog.
    if (!childAt(event->position().toPoint()))
        WindowServices::showHelpTopic(HelpTopic::TeeTimeSettings);
    QDialog::mousePressEvent(event);
}
