/*
 * Purge Membership Records screen. Display fills the members list from PurgeMembers::display.
 * Clicking an item, or pressing Enter on it, moves it from the members list to the purge listing,
 * or removes it from the purge listing. Purge passes the listing's codes and record numbers to
 * PurgeMembers::purge and then displays again. Each row carries its member code and record number
 * as item data, so nothing is parsed back out of the text. Display and Purge act only in mode "M".
 */
#include "members/purgemembersdialog.h"

#include "store/dataset.h"
#include "ui/busypointer.h"
#include "ui/screenservices.h"
#include "ui/statushints.h"
#include "ui/windowservices.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
// The member an item of the lists stands for.
constexpr int CodeRole = Qt::UserRole;
constexpr int RecordNumberRole = Qt::UserRole + 1;
// The button column starts 10 pixels to the right of the lists, which end at x 438.
constexpr int ButtonLeft = 448;
constexpr int ButtonWidth = 104;

// A visible caption over a list, whose access key takes the focus to the list.
void addCaptionTo(QWidget* parent, const QString& text, QWidget* buddy, const QRect& place)
{
    auto* caption = new QLabel(text, parent);
    caption->setTextFormat(Qt::PlainText);
    caption->setBuddy(buddy);
    caption->setGeometry(place);
}

QListWidget* makeList(QWidget* parent, const QString& name, const QString& accessibleName, const QRect& place)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setAccessibleName(accessibleName);
    // A fixed-width font keeps the padded columns of the item text aligned.
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list->setGeometry(place);
    return list;
}
} // namespace

PurgeMembersDialog::PurgeMembersDialog(const ScreenContext& context, const QString& mode, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_mode(mode)
    , m_purge(context.data, context.feedback)
{
    setObjectName(QStringLiteral("pgm"));
    setWindowTitle(QStringLiteral("Purge Membership Records"));
    resize(564, 404);

    m_membersList = makeList(this, QStringLiteral("membersList"), QStringLiteral("Members"), {10, 28, 428, 188});
    m_purgeList = makeList(this, QStringLiteral("purgeList"), QStringLiteral("Purge listing"), {10, 242, 428, 126});
    addCaptionTo(this, QStringLiteral("&Members"), m_membersList, {10, 6, 428, 20});
    addCaptionTo(this, QStringLiteral("Purge &listing"), m_purgeList, {10, 220, 428, 20});
    m_countPanel = new QLabel(QStringLiteral("0"), this);
    m_countPanel->setTextFormat(Qt::PlainText);
    m_countPanel->setObjectName(QStringLiteral("countPanel"));
    m_countPanel->setAccessibleName(QStringLiteral("Members in purge listing"));
    m_countPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_countPanel->setAlignment(Qt::AlignCenter);
    m_countPanel->setGeometry(ButtonLeft, 26, ButtonWidth, 20);
    auto* countCaption = new QLabel(QStringLiteral("To purge"), this);
    countCaption->setTextFormat(Qt::PlainText);
    countCaption->setGeometry(ButtonLeft, 6, ButtonWidth, 20);
    m_displayButton = addButton(QStringLiteral("displayButton"), QStringLiteral("&Display"), 50);
    m_redoButton = addButton(QStringLiteral("redoButton"), QStringLiteral("&Redo"), 88);
    m_purgeButton = addButton(QStringLiteral("purgeButton"), QStringLiteral("&Purge"), 126);
    m_exitButton = addButton(QStringLiteral("exitButton"), QStringLiteral("E&xit"), 164);
    m_statusPanel = new QLabel(this);
    m_statusPanel->setTextFormat(Qt::PlainText);
    m_statusPanel->setObjectName(QStringLiteral("statusPanel"));
    m_statusPanel->setAccessibleName(QStringLiteral("Hint"));
    m_statusPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_statusPanel->setGeometry(0, 376, 564, 28);

    setTabOrder(m_membersList, m_purgeList);
    setTabOrder(m_purgeList, m_displayButton);
    setTabOrder(m_displayButton, m_redoButton);
    setTabOrder(m_redoButton, m_purgeButton);
    setTabOrder(m_purgeButton, m_exitButton);

    connect(m_displayButton, &QPushButton::clicked, this, &PurgeMembersDialog::display);
    // Redo runs the same reload as Display, which empties the purge listing and drops every pick
    // made so far.
    connect(m_redoButton, &QPushButton::clicked, this, &PurgeMembersDialog::display);
    connect(m_purgeButton, &QPushButton::clicked, this, &PurgeMembersDialog::purge);
    connect(m_exitButton, &QPushButton::clicked, this, &PurgeMembersDialog::reject);
    connect(m_membersList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { transfer(m_membersList->row(item)); });
    connect(m_purgeList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { release(m_purgeList->row(item)); });
    // The filters let Return and Enter move items within the lists.
    m_membersList->installEventFilter(this);
    m_purgeList->installEventFilter(this);

    m_hints = ScreenServices::install(this, HelpTopic::Purge, m_statusPanel, context.data.settings());
    m_hints->add(m_membersList, QStringLiteral(" Click item to transfer to purge listing "));
    m_hints->add(m_purgeList, QStringLiteral(" Click to remove from purge listing "));
    m_hints->add(m_redoButton, QStringLiteral(" Redo from start (before purging only)"));
    m_hints->add(m_displayButton, QStringLiteral(" Display all items for selection "));
    m_hints->add(m_purgeButton, QStringLiteral(" Purges all selected items. Creates [.bak] file "));
    m_hints->add(m_exitButton, QString());

    WindowServices::centreWindow(this);
}

QPushButton* PurgeMembersDialog::addButton(const QString& name, const QString& caption, int top)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // The access key mark is removed for screen readers, so "&Display" becomes "Display".
    button->setAccessibleName(QString(caption).remove(u'&'));
    // Enter in the lists moves items; it must not press a button.
    button->setAutoDefault(false);
    button->setGeometry(ButtonLeft, top, ButtonWidth, 30);
    return button;
}

void PurgeMembersDialog::display()
{
    if (m_mode != QLatin1String("M"))
        return;
    // Both lists and the count are cleared before loading; PurgeMembers::display also writes every
    // member back with a blank mark.
    m_membersList->clear();
    m_purgeList->clear();
    showCount();
    for (const PurgeItem& item : m_purge.display()) {
        auto* row = new QListWidgetItem(item.text, m_membersList);
        row->setData(CodeRole, item.code);
        row->setData(RecordNumberRole, item.recordNumber);
    }
    // With no current row, Enter does nothing until the user picks an item.
    m_membersList->setCurrentRow(-1);
}

void PurgeMembersDialog::purge()
{
    if (m_mode != QLatin1String("M"))
        return;
    QList<PurgeItem> listing;
    for (int row = 0; row < m_purgeList->count(); ++row) {
        const QListWidgetItem* item = m_purgeList->item(row);
        listing.append({item->text(), item->data(CodeRole).toInt(), item->data(RecordNumberRole).toInt()});
    }
    {
        // The busy pointer covers only the purge; it is restored before the list is reloaded.
        const BusyPointer busy;
        m_purge.purge(listing);
    }
    // Reloading clears the marks and shows the members that remain.
    display();
}

void PurgeMembersDialog::transfer(int row)
{
    if (row < 0 || row >= m_membersList->count())
        return;
    // takeItem detaches the item without deleting it, and its code and record number go with it
    // into the purge listing.
    m_purgeList->addItem(m_membersList->takeItem(row));
    showCount();
    // Enter moves the item that slid into this place next, so repeated Enter takes the following
    // items in turn; with nothing left below, Enter does nothing.
    m_membersList->setCurrentRow(row < m_membersList->count() ? row : -1);
}

void PurgeMembersDialog::release(int row)
{
    if (row < 0 || row >= m_purgeList->count())
        return;
    // A removed item is deleted rather than returned to the members list; it comes back there only
    // after Display or Redo.
    delete m_purgeList->takeItem(row);
    showCount();
}

void PurgeMembersDialog::showCount()
{
    m_countPanel->setText(QString::number(m_purgeList->count()));
}

bool PurgeMembersDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_membersList)
                transfer(m_membersList->currentRow());
            else if (watched == m_purgeList)
                release(m_purgeList->currentRow());
            // Return and Enter are consumed for both watched lists, so they never reach a button
            // or the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PurgeMembersDialog::mousePressEvent(QMouseEvent* event)
{
    // A click anywhere on the dialog brings it to the front and activates it before normal
    // handling.
    raise();
    activateWindow();
    QDialog::mousePressEvent(event);
}
