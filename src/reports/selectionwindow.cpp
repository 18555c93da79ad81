/*
 * Builds the Selection screen and turns its choices into one report run. The scope list (Total, By
 * Class, and Single only in label mode) decides which controls are shown. The Display and Print
 * buttons decide the target, and in label mode they also show or hide the label-size list. For
 * Single, leaving the member box fills the found-members list, and choosing from that list stores
 * the member in m_member. Continue hands ReportCommands::runReport a run function: the listing
 * leaves the screen open, the labels close it first, and a single label always goes to Print.
 */
#include "reports/selectionwindow.h"

#include "reports/mailinglabels.h"
#include "reports/membershiplisting.h"
#include "reports/reportcommands.h"
#include "reports/reportoutput.h"
#include "store/clock.h"
#include "store/conversions.h"
#include "store/dataset.h"
#include "store/feedback.h"
#include "store/memberlookup.h"
#include "ui/keyfilter.h"
#include "ui/leavestep.h"
#include "ui/screencontext.h"
#include "ui/screenservices.h"
#include "ui/statushints.h"
#include "ui/windowservices.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {
// These are combo1's item indexes in the order the items are added; Single exists only in label
// mode.
enum Scope { Total = 0, ByClass = 1, Single = 2 };

// Gives a new control its object name and its accessible name, then returns it so that a control
// is created and named in one expression.
template <typename Control> Control* named(Control* control, const char* name, const QString& accessibleName)
{
    control->setObjectName(QLatin1String(name));
    control->setAccessibleName(accessibleName);
    return control;
}

// The visible caption of a list, whose access key moves to it.
QLabel* caption(QWidget* window, const char* name, const QString& text, const QRect& geometry, QWidget* buddy)
{
    // The accessible name drops the access-key marker, so "C&lass" is announced as "Class".
    auto* label = named(new QLabel(text, window), name, QString(text).remove(u'&'));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setBuddy(buddy);
    return label;
}
} // namespace

// Mode "L" gives the mailing labels; any other mode string gives the listing.
SelectionWindow::SelectionWindow(ScreenContext& context, const QString& mode, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
    , m_labels(mode == QLatin1String("L"))
{
    setObjectName(QStringLiteral("sel"));
    setWindowTitle(QStringLiteral("Selection"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    addHints();
    WindowServices::centreWindow(this);

    // The member search controls start hidden; only the Single scope shows them.
    m_text1->hide();
    m_textPanel->hide();
    m_combo4->hide();
    showClasses(false);
    m_combo3->addItems(
        {QStringLiteral("4\"x1\"x2 Page"), QStringLiteral("4\"x1.33\"x2 Page"), QStringLiteral("4\"x1.5\"x2 Page")});
    m_combo3->setCurrentIndex(0);
    {
        // While combo1 is filled, its first item becomes current and would call scopeChosen before
        // the other lists exist; the blocker stops that, and scopeChosen(Total) is then called
        // once by hand.
        const QSignalBlocker quiet(m_combo1);
        m_combo1->addItems({QStringLiteral("Total"), QStringLiteral("By Class")});
        if (m_labels)
            m_combo1->addItem(QStringLiteral("Single"));
        m_combo1->setCurrentIndex(Total);
    }
    scopeChosen(Total);
    // Checking a button here already fires displayChosen or printChosen. Labels start on Print
    // with the sizes shown, and the listing starts on Display.
    if (m_labels) {
        showSizes(true);
        m_opt2->setChecked(true);
    } else {
        showSizes(false);
        m_opt1->setChecked(true);
    }
    // chosenClass passes combo2's index as the class number, so this order is the class order.
    m_combo2->addItems({QStringLiteral("Men"), QStringLiteral("Ladies"), QStringLiteral("Juniors"),
                        QStringLiteral("Seniors"), QStringLiteral("A Class"), QStringLiteral("B Class")});
    m_combo2->setCurrentIndex(0);
}

void SelectionWindow::buildControls()
{
    resize(400, 270);
    m_combo1 = named(new QComboBox(this), "Combo1", QStringLiteral("Selection"));
    m_combo1->setGeometry(20, 20, 160, 26);
    m_combo2 = named(new QComboBox(this), "Combo2", QStringLiteral("Class"));
    m_combo2->setGeometry(210, 20, 170, 26);
    caption(this, "scopeCaption", QStringLiteral("&Selection"), {20, 2, 160, 17}, m_combo1);
    m_classCaption = caption(this, "classCaption", QStringLiteral("C&lass"), {210, 2, 170, 17}, m_combo2);

    m_optionPanel = named(new QFrame(this), "Frame1", QStringLiteral("Output"));
    m_optionPanel->setFrameShape(QFrame::StyledPanel);
    m_optionPanel->setGeometry(20, 60, 160, 70);
    m_opt1 = named(new QRadioButton(QStringLiteral("&Display"), m_optionPanel), "Opt1", QStringLiteral("Display"));
    m_opt1->setGeometry(10, 8, 140, 24);
    m_opt2 = named(new QRadioButton(QStringLiteral("&Print"), m_optionPanel), "Opt2", QStringLiteral("Print"));
    m_opt2->setGeometry(10, 38, 140, 24);

    m_label3 = named(new QLabel(QStringLiteral("Label Sizes"), this), "Label3", QStringLiteral("Label Sizes"));
    m_label3->setTextFormat(Qt::PlainText);
    m_label3->setGeometry(210, 60, 170, 20);
    m_combo3 = named(new QComboBox(this), "Combo3", QStringLiteral("Label Sizes"));
    m_combo3->setGeometry(210, 82, 170, 26);
    m_label3->setBuddy(m_combo3);

    m_label2 = named(new QLabel(QStringLiteral("Member"), this), "Label2", QStringLiteral("Member"));
    m_label2->setTextFormat(Qt::PlainText);
    m_label2->setGeometry(20, 140, 160, 20);
    m_textPanel = named(new QFrame(this), "Frame2", QStringLiteral("Member"));
    m_textPanel->setFrameShape(QFrame::StyledPanel);
    m_textPanel->setGeometry(20, 162, 160, 34);
    m_text1 = named(new QLineEdit(m_textPanel), "Text1", QStringLiteral("Member"));
    m_text1->setGeometry(4, 4, 152, 26);
    m_label2->setBuddy(m_text1);
    KeyFilter::install(m_text1, Conversions::KeyFilterMode::Capitals);
    // The member lookup runs when focus leaves the box.
    LeaveStep::install(m_text1, [this] {
        findMembers();
        return true;
    });
    m_combo4 = named(new QComboBox(this), "Combo4", QStringLiteral("Members found"));
    m_combo4->setGeometry(210, 166, 170, 26);

    m_cmd1 = named(new QPushButton(QStringLiteral("&Continue"), this), "cmd1", QStringLiteral("Continue"));
    m_cmd1->setGeometry(20, 208, 110, 30);
    m_cmd2 = named(new QPushButton(QStringLiteral("E&xit"), this), "cmd2", QStringLiteral("Exit"));
    m_cmd2->setGeometry(270, 208, 110, 30);

    m_statusLine = named(new QLabel(this), "StatusBar", QStringLiteral("Status"));
    m_statusLine->setTextFormat(Qt::PlainText);
    m_statusLine->setFrameShape(QFrame::Panel);
    m_statusLine->setFrameShadow(QFrame::Sunken);
    m_statusLine->setGeometry(0, 248, 400, 22);

    connect(m_combo1, &QComboBox::currentIndexChanged, this, &SelectionWindow::scopeChosen);
    connect(m_opt1, &QRadioButton::toggled, this, &SelectionWindow::displayChosen);
    connect(m_opt2, &QRadioButton::toggled, this, &SelectionWindow::printChosen);
    connect(m_combo4, &QComboBox::currentIndexChanged, this, &SelectionWindow::memberChosen);
    LeaveStep::connectCommand(m_cmd1, &QPushButton::clicked, this, &SelectionWindow::continueClicked);
    LeaveStep::connectCommand(m_cmd2, &QPushButton::clicked, this, &SelectionWindow::exitClicked);
}

void SelectionWindow::addHints()
{
    m_hints = ScreenServices::install(this, HelpTopic::ListingAndLabels, m_statusLine, m_context.data.settings());
    // Each hint is shown on the status line for its control; combo1's hint mentions a single
    // member only in label mode.
    m_hints->add(m_combo1, QStringLiteral(" Choose all members, one class") +
                               (m_labels ? QStringLiteral(" or a single member") : QString()));
    m_hints->add(m_combo2, QStringLiteral(" Choose the member class"));
    m_hints->add(m_opt1, QStringLiteral(" Show the report on the screen"));
    m_hints->add(m_opt2, QStringLiteral(" Print the report on the default printer"));
    m_hints->add(m_combo3, QStringLiteral(" Choose the size of the label sheet"));
    m_hints->add(m_text1, QStringLiteral(" Enter a member number or the first letters of a last name"));
    m_hints->add(m_combo4, QStringLiteral(" Choose the member to print a label for"));
    m_hints->add(m_cmd1, QStringLiteral(" Run the report"));
    m_hints->add(m_cmd2, QStringLiteral(" Close this screen"));
}

bool SelectionWindow::singleChosen() const
{
    // Index Single exists only in label mode, so the listing is never single.
    return m_combo1->currentIndex() == Single;
}

int SelectionWindow::chosenClass() const
{
    // By Class gives combo2's index as the class. Total and Single both give AllClasses, and
    // printSingle does not use the class.
    return m_combo1->currentIndex() == ByClass ? m_combo2->currentIndex() : MembershipListing::AllClasses;
}

void SelectionWindow::showSizes(bool shown)
{
    m_label3->setVisible(shown);
    m_combo3->setVisible(shown);
    // Showing the sizes always resets the choice to the first sheet.
    if (shown)
        m_combo3->setCurrentIndex(0);
}

void SelectionWindow::showClasses(bool shown)
{
    m_classCaption->setVisible(shown);
    m_combo2->setVisible(shown);
}

void SelectionWindow::scopeChosen(int index)
{
    switch (index) {
    case Total:
        showClasses(false);
        m_label2->hide();
        break;
    case ByClass:
        showClasses(true);
        m_label2->hide();
        break;
    case Single:
        showClasses(false);
        m_combo4->show();
        m_text1->show();
        m_textPanel->show();
        m_label2->show();
        // A single label is printed only. Checking Print fires printChosen, which shows the sizes;
        // the first sheet is then chosen.
        if (m_labels) {
            m_opt2->setChecked(true);
            m_combo3->setCurrentIndex(0);
        }
        m_text1->setFocus();
        break;
    default:
        break;
    }
}

void SelectionWindow::displayChosen(bool checked)
{
    // Only label mode reacts, and only to Display becoming checked.
    if (!checked || !m_labels)
        return;
    // Label sizes do not apply on screen. Under Single, Print is checked again at once: this
    // unchecks Display, and printChosen shows the sizes again, so Display cannot stay chosen.
    showSizes(false);
    // A single label is always printed.
    if (singleChosen())
        m_opt2->setChecked(true);
}

void SelectionWindow::printChosen(bool checked)
{
    if (checked && m_labels)
        showSizes(true);
}

void SelectionWindow::findMembers()
{
    const QString text = m_text1->text().trimmed();
    // Outside Single, or with a blank box, the found list keeps what it had.
    if (!singleChosen() || text.isEmpty())
        return;
    const QList<MemberItem> items = MemberLookup::find(m_context.data.members(), text, m_context.feedback);
    // The refill runs with signals blocked so that clear and addItem do not call memberChosen.
    // Index -1 then leaves no member chosen.
    m_combo4->blockSignals(true);
    m_combo4->clear();
    for (const MemberItem& item : items)
        m_combo4->addItem(item.text, item.code);
    m_combo4->setCurrentIndex(-1);
    m_combo4->blockSignals(false);
    m_combo4->setFocus();
    // A member number names its member at once; letters leave the choice to the user.
    if (Conversions::numericValue(text) > 0 && !items.isEmpty())
        m_combo4->setCurrentIndex(0);
}

void SelectionWindow::memberChosen(int index)
{
    // Index -1, which means no item, is ignored.
    if (index < 0 || !singleChosen())
        return;
    const int code = m_combo4->itemData(index).toInt();
    // The box is rewritten to the chosen code, so it shows the number whatever was typed.
    m_text1->setText(QString::number(code));
    MemberRecord member;
    // Only a found code replaces the member. Otherwise the member chosen earlier, if any, is kept
    // together with its flag.
    if (m_context.data.members().findByCode(code, &member) > 0) {
        m_member = member;
        m_memberChosen = true;
    }
}

void SelectionWindow::continueClicked()
{
    if (m_labels)
        runLabels();
    else
        runListing();
}

void SelectionWindow::runListing()
{
    const ReportTarget target = m_opt2->isChecked() ? ReportTarget::Print : ReportTarget::Display;
    const int memberClass = chosenClass();
    const QDate today = m_context.clock.today();
    DataSet& data = m_context.data;
    // The run function captures the data set by reference and the class and date by value;
    // runReport calls it later. The file name comes from "membership-listing" and today's date.
    ReportCommands::runReport(
        target, m_printer,
        {[&data, memberClass, today](ReportOutput& output) { MembershipListing(data).run(output, memberClass, today); },
         PaperReport::fileNameOf(QStringLiteral("membership-listing"), today), &m_context.feedback});
}

void SelectionWindow::runLabels()
{
    const bool single = singleChosen();
    if (single && !m_memberChosen) {
        // No member to print for: a label would come out empty.
        m_context.feedback.beep();
        m_text1->setFocus();
        return;
    }
    const ReportTarget target = m_opt2->isChecked() ? ReportTarget::Print : ReportTarget::Display;
    const int memberClass = chosenClass();
    // With no size item current, -1 becomes the first sheet size.
    const int sizeItem = std::max(0, m_combo3->currentIndex());
    // Everything the run needs is copied into locals before close(). The run function captures
    // only these locals, so it never reaches the window through this.
    const MemberRecord member = m_member;
    DataSet& data = m_context.data;
    Feedback& feedback = m_context.feedback;
    LinePrinter* printer = m_printer;
    const QDate today = m_context.clock.today();
    // The screen closes before any output; it is deleted only once control is back in the event loop.
    close();
    // Single overrides the Display/Print choice with Print.
    ReportCommands::runReport(single ? ReportTarget::Print : target, printer,
                              {[&data, single, member, memberClass, sizeItem](ReportOutput& output) {
                                   MailingLabels labels(data);
                                   if (single)
                                       labels.printSingle(output, member, sizeItem);
                                   else
                                       labels.PrintLabels(output, memberClass, sizeItem);
                               },
                               PaperReport::fileNameOf(QStringLiteral("mailing-labels"), today), &feedback});
}

void SelectionWindow::exitClicked()
{
    // exited is emitted before close, so whoever listens still sees the window.
    emit exited();
    close();
}

void SelectionWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc does what Exit does; every other key goes to QWidget.
    if (event->key() == Qt::Key_Escape) {
        exitClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}
