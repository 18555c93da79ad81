/*
 * Tests the member-purge screen and the PurgeMembers code behind it, working on a DataFolder whose
 * record 1 is the guests pseudo-member. PurgeMembers::display builds the list of members that can
 * be picked and clears every purge mark, and purge removes the picked members, drops every member
 * without a code, rewrites both indexes and leaves members.bak. Most tests drive the dialog as a
 * user would: Display fills the members list, clicks or Enter move items to the purge listing, and
 * Purge rewrites the file and shows the members afresh. The dialog needs mode "M" to act at all.
 */
#include "members/purgecommand.h"
#include "members/purgemembers.h"
#include "members/purgemembersdialog.h"
#include "store/memberlookup.h"
#include "store/recordfile.h"
#include "support/datafolder.h"
#include "support/fixedclock.h"
#include "support/widgetfinder.h"
#include "ui/htmlhelp.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTest>

namespace {
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A club of seven members behind the guests pseudo-member (record 1), one of them without a code.
void addClub(DataFolder& folder)
{
    folder.addMember(101, "SMITH", "JOHN");  // 2
    folder.addMember(102, "ADAMS", "MARY");  // 3
    folder.addMember(103, "BROWN", "PETER"); // 4
    folder.addMember(104, "JONES", "ANN");   // 5
    folder.addMember(0, "ZERO", "NOCODE");   // 6
    folder.addMember(105, "WHITE", "TOM");   // 7
    folder.addMember(1006, "CLARK", "JOE");  // 8
}

QStringList lastNamesOnFile(DataSet& data)
{
    QStringList names;
    // Reads every record from 1 to count, guests and uncoded members included, so the comparisons
    // show exactly what remains on file and in what order.
    for (int n = 1; n <= data.members().count(); ++n)
        names << data.members().readOrBlank(n).LastName.trimmed();
    return names;
}

void clickItem(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    // QVERIFY returns from this helper only, so the calling test goes on after a missing row. A
    // later comparison then fails instead.
    QVERIFY(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

QStringList itemsOf(const QListWidget* list)
{
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

// The screen's controls, found as a user finds them.
struct Screen
{
    // findControl looks the controls up by object name, so renaming one in the dialog breaks every
    // test that uses Screen.
    explicit Screen(PurgeMembersDialog& screen)
        : members(findControl<QListWidget>(screen, "membersList"))
        , listing(findControl<QListWidget>(screen, "purgeList"))
        , count(findControl<QLabel>(screen, "countPanel"))
        , display(findControl<QPushButton>(screen, "displayButton"))
        , redo(findControl<QPushButton>(screen, "redoButton"))
        , purge(findControl<QPushButton>(screen, "purgeButton"))
    {
    }
    QListWidget* members;
    QListWidget* listing;
    QLabel* count;
    QPushButton* display;
    QPushButton* redo;
    QPushButton* purge;
};
} // namespace

class TestPurgeMembers : public QObject
{
    Q_OBJECT
private slots:
    void itemLayout();
    void displayListsMembersWithACodeInNameOrder();
    void displayClearsEveryPurgeMark();
    void transferThreeRemoveOnePurgesTwo();
    void listShownBeforeAPurgeElsewherePurgesThePickedMembers();
    void repeatedEnterMovesTheFollowingItems();
    void redoStartsAgain();
    void noMemberWithACode();
    void emptyFileListsNothing();
    void otherModeDoesNothing();
    void hintsAndHelp();
    void bothListsAndTheCountHaveVisibleCaptions();
};

void TestPurgeMembers::itemLayout()
{
    MemberRecord member = MemberRecord::blank();
    member.MemberCode = 101;
    member.LastName = QStringLiteral("SMITH");
    member.FirstName = QStringLiteral("JOHN");
    const PurgeItem item = PurgeMembers::itemOf(member, 2);
    // A code of three digits is padded to five columns, and the record number comes last. The row
    // keeps code and record number as fields, so the text is never parsed back.
    QCOMPARE(item.text, QStringLiteral("  101 SMITH JOHN                               2"));
    QCOMPARE(item.recordNumber, 2);
    QCOMPARE(item.code, 101);

    member.MemberCode = 7;
    member.LastName = QStringLiteral("O NEIL");
    member.FirstName = QStringLiteral("ANN");
    QCOMPARE(PurgeMembers::itemOf(member, 12345).text,
             QStringLiteral("    7 O NEIL ANN                                12345"));
    // Record number 0 marks the "No Records on File!" row. Picking it marks no member for purging.
    QCOMPARE(PurgeMembers::noRecordsItem().recordNumber, 0);
}

void TestPurgeMembers::displayListsMembersWithACodeInNameOrder()
{
    DataFolder folder;
    addClub(folder);
    const QList<PurgeItem> items = PurgeMembers(folder.data(), folder.feedback()).display();
    QStringList numbers;
    for (const PurgeItem& item : items)
        numbers << QString::number(item.recordNumber);
    // ADAMS BROWN CLARK JONES SMITH WHITE; ZERO has no code, and GUESTS (record 1), which carries
    // every guest booking, is never offered.
    QCOMPARE(numbers, (QStringList{"3", "4", "8", "5", "2", "7"}));
    // A code of four digits fills the five-column field with a single leading space.
    QVERIFY(items[2].text.startsWith(QLatin1String(" 1006 CLARK JOE ")));
    QCOMPARE(items[2].code, 1006);
}

void TestPurgeMembers::displayClearsEveryPurgeMark()
{
    DataFolder folder;
    addClub(folder);
    // Record 6 is ZERO, which display does not list. The loop below still expects its mark to be
    // cleared, so display resets every record and not only the ones it lists.
    for (int n : {3, 6}) {
        MemberRecord member = folder.data().members().readOrBlank(n);
        member.PurgeMark = QStringLiteral("X");
        folder.data().members().write(n, member);
    }
    PurgeMembers(folder.data(), folder.feedback()).display();
    for (int n = 1; n <= folder.data().members().count(); ++n)
        QCOMPARE(folder.data().members().readOrBlank(n).PurgeMark, QStringLiteral(" "));
}

void TestPurgeMembers::transferThreeRemoveOnePurgesTwo()
{
    DataFolder folder;
    addClub(folder);
    FixedClock clock(QDate(2024, 4, 2));
    PurgeMembersDialog screen({folder.data(), clock, folder.feedback()}, "M");
    screen.show();
    Screen ui(screen);
    QCOMPARE(ui.count->text(), QStringLiteral("0"));
    ui.display->click();

    // Each click moves a row to the purge listing and the rows below slide up. After ADAMS and
    // BROWN leave, row 1 is JONES in the list CLARK JONES SMITH WHITE.
    clickItem(ui.members, 0); // ADAMS
    clickItem(ui.members, 0); // BROWN slid into its place
    clickItem(ui.members, 1); // JONES: CLARK JONES …
    QCOMPARE(ui.count->text(), QStringLiteral("3"));
    QCOMPARE(ui.members->count(), 3);
    // A listing row removed by a click is dropped entirely, so the members list stays at three and
    // only ADAMS and JONES are purged.
    clickItem(ui.listing, 1); // BROWN leaves the listing, not back to the members
    QCOMPARE(ui.count->text(), QStringLiteral("2"));
    QCOMPARE(ui.members->count(), 3);
    const QByteArray before = contentsOf(folder.filePath("members.txt"));
    ui.purge->click();

    DataSet& data = folder.data();
    // Eight records become five: ADAMS (3) and JONES (5) are purged, and ZERO (6) goes because it
    // has no code. The others close up in their old order.
    QCOMPARE(lastNamesOnFile(data), (QStringList{"GUESTS", "SMITH", "BROWN", "WHITE", "CLARK"}));
    // Both indexes find every other member at its new record number.
    const QList<QPair<int, int>> codes{{999, 1}, {101, 2}, {103, 3}, {105, 4}, {1006, 5}};
    for (const auto& [code, number] : codes)
        QCOMPARE(data.members().findByCode(code), number);
    QCOMPARE(data.members().findByCode(102), 0);
    QCOMPARE(data.members().findByCode(104), 0);
    for (const char* name : {"GUESTS", "SMITH", "BROWN", "WHITE", "CLARK"}) {
        const QList<MemberItem> found = MemberLookup::find(data.members(), name, folder.feedback());
        QCOMPARE(found.size(), 1);
        QVERIFY(found[0].text.startsWith(QLatin1String(name)));
    }
    QVERIFY(MemberLookup::find(data.members(), "ADAMS", folder.feedback()).isEmpty());
    QVERIFY(MemberLookup::find(data.members(), "ZERO", folder.feedback()).isEmpty());
    // Five entries each: the guests record is indexed too, and the purged and uncoded members
    // leave no stale entries.
    QCOMPARE(int(data.members().codeIndex().size()), 5);
    QCOMPARE(int(data.members().nameIndex().size()), 5);

    // members.bak is the file as it was, with the two picked members marked.
    const QByteArray backup = contentsOf(folder.filePath("members.bak"));
    // The backup keeps all eight records, ZERO included, while only records 3 and 5 carry the X
    // mark. The drop of uncoded members is therefore not driven by the mark.
    QCOMPARE(backup.size(), before.size());
    for (int n = 1; n <= 8; ++n) {
        const MemberRecord kept =
            MemberRecord::decode(backup.mid((n - 1) * MemberRecord::Length, MemberRecord::Length));
        QCOMPARE(kept.PurgeMark, QString(n == 3 || n == 5 ? "X" : " "));
    }
    // The screen shows the members afresh.
    QCOMPARE(ui.members->count(), 4);
    QCOMPARE(ui.listing->count(), 0);
    QCOMPARE(ui.count->text(), QStringLiteral("0"));
    QVERIFY(folder.feedback().messages.isEmpty());
}

void TestPurgeMembers::listShownBeforeAPurgeElsewherePurgesThePickedMembers()
{
    DataFolder folder;
    addClub(folder);
    const QList<PurgeItem> shown = PurgeMembers(folder.data(), folder.feedback()).display();
    const auto itemOfCode = [&shown](int code) {
        for (const PurgeItem& item : shown) {
            if (item.code == code)
                return item;
        }
        // A default PurgeItem is returned when the code is not shown. The check below makes sure
        // 1006 is really in the list.
        return PurgeItem();
    };
    QCOMPARE(itemOfCode(1006).code, 1006);

    // Meanwhile another workstation purges SMITH: every member behind it moves up one record.
    RecordingFeedback otherFeedback;
    DataSet other(folder.path());
    QVERIFY(other.open(otherFeedback));
    // After this the file reads GUESTS ADAMS BROWN JONES WHITE CLARK, with ZERO dropped too. The
    // stale record numbers 4 and 8 would now point at JONES and at nothing.
    QCOMPARE(PurgeMembers(other, otherFeedback).purge({itemOfCode(101)}), 0);

    // The result can only come out right if purge finds the members by code rather than by their
    // shown record numbers.
    QCOMPARE(PurgeMembers(folder.data(), folder.feedback()).purge({itemOfCode(103), itemOfCode(1006)}), 0);
    QCOMPARE(lastNamesOnFile(folder.data()), (QStringList{"GUESTS", "ADAMS", "JONES", "WHITE"}));
    QVERIFY(folder.feedback().messages.isEmpty());
}

void TestPurgeMembers::repeatedEnterMovesTheFollowingItems()
{
    DataFolder folder;
    addClub(folder);
    FixedClock clock(QDate(2024, 4, 2));
    PurgeMembersDialog screen({folder.data(), clock, folder.feedback()}, "M");
    screen.show();
    Screen ui(screen);
    ui.display->click();
    const QStringList shown = itemsOf(ui.members);

    // The current row stays at 3 after the move, so each Return moves SMITH and then WHITE, the
    // items that slide into that place.
    clickItem(ui.members, 3); // JONES
    QTest::keyClick(ui.members, Qt::Key_Return);
    QTest::keyClick(ui.members, Qt::Key_Return);
    QCOMPARE(itemsOf(ui.listing), shown.mid(3, 3));
    QCOMPARE(ui.count->text(), QStringLiteral("3"));
    // Nothing is left below the moved place.
    QTest::keyClick(ui.members, Qt::Key_Return);
    QCOMPARE(ui.listing->count(), 3);
    QCOMPARE(itemsOf(ui.members), shown.mid(0, 3));
}

void TestPurgeMembers::redoStartsAgain()
{
    DataFolder folder;
    addClub(folder);
    FixedClock clock(QDate(2024, 4, 2));
    PurgeMembersDialog screen({folder.data(), clock, folder.feedback()}, "M");
    screen.show();
    Screen ui(screen);
    ui.display->click();
    clickItem(ui.members, 0);
    clickItem(ui.members, 0);
    // Redo rebuilds the members list from the file, so the two transfers are undone and nothing on
    // file has changed.
    ui.redo->click();
    QCOMPARE(ui.members->count(), 6);
    QCOMPARE(ui.listing->count(), 0);
    QCOMPARE(ui.count->text(), QStringLiteral("0"));
}

void TestPurgeMembers::noMemberWithACode()
{
    DataFolder folder;
    // A members file whose only records carry no code (the guests record included).
    RecordFile file;
    // The file is rewritten through RecordFile, below the DataSet, so reopen is needed before the
    // data set sees the two uncoded records.
    QCOMPARE(file.open(folder.filePath("members.txt"), MemberRecord::Length), 0);
    for (int n = 1; n <= 2; ++n) {
        MemberRecord member = MemberRecord::blank();
        member.LastName = QStringLiteral("NOBODY%1").arg(n);
        file.write(n, member.encode());
    }
    file.close();
    QVERIFY(folder.reopen());

    FixedClock clock(QDate(2024, 4, 2));
    PurgeMembersDialog screen({folder.data(), clock, folder.feedback()}, "M");
    screen.show();
    Screen ui(screen);
    ui.display->click();
    // With no coded member, display yields the single message row instead of an empty list.
    QCOMPARE(itemsOf(ui.members), QStringList{"No Records on File!"});
    // Purging the message marks nothing; the records without a code go, as every purge drops them.
    clickItem(ui.members, 0);
    ui.purge->click();
    QCOMPARE(folder.data().members().count(), 0);
    // Both uncoded records go to the backup in full before they are dropped from members.txt.
    QCOMPARE(contentsOf(folder.filePath("members.bak")).size(), 2 * MemberRecord::Length);
    QCOMPARE(ui.members->count(), 0);
}

void TestPurgeMembers::emptyFileListsNothing()
{
    DataFolder folder;
    QVERIFY(QFile::resize(folder.filePath("members.txt"), 0));
    // A zero-length file yields an empty list, not the message row that noMemberWithACode gets for
    // uncoded records.
    QVERIFY(PurgeMembers(folder.data(), folder.feedback()).display().isEmpty());
}

void TestPurgeMembers::otherModeDoesNothing()
{
    DataFolder folder;
    addClub(folder);
    const QByteArray before = contentsOf(folder.filePath("members.txt"));
    FixedClock clock(QDate(2024, 4, 2));
    // Any mode other than "M" leaves Display and Purge inert: no list, no rewrite and no backup.
    PurgeMembersDialog screen({folder.data(), clock, folder.feedback()}, "R");
    screen.show();
    Screen ui(screen);
    ui.display->click();
    ui.purge->click();
    QCOMPARE(ui.members->count(), 0);
    QCOMPARE(contentsOf(folder.filePath("members.txt")), before);
    QVERIFY(!QFile::exists(folder.filePath("members.bak")));
}

void TestPurgeMembers::hintsAndHelp()
{
    DataFolder folder;
    folder.data().settings().HelpPrompts = QStringLiteral("Y");
    FixedClock clock(QDate(2024, 4, 2));
    PurgeMembersDialog screen({folder.data(), clock, folder.feedback()}, "M");
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("Purge Membership Records"));
    Screen ui(screen);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(ui.purge, &enter);
    const auto* status = findControl<QLabel>(screen, "statusPanel");
    // QTRY polls for up to 2500 ms, since the hint appears only after the hover is noticed. It is
    // shown because HelpPrompts is "Y".
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral(" Purges all selected items. Creates [.bak] file "), 2500);

    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(500, 300), screen.mapToGlobal(QPoint(500, 300)));
    QCoreApplication::sendEvent(&screen, &click);
    // A right-click anywhere on the screen opens help topic 80.
    QCOMPARE(HTMLHelp::instance().currentTopic(), 80);
}

void TestPurgeMembers::bothListsAndTheCountHaveVisibleCaptions()
{
    DataFolder folder;
    FixedClock clock(QDate(2024, 4, 2));
    PurgeMembersDialog screen({folder.data(), clock, folder.feedback()}, "M");
    screen.show();
    Screen ui(screen);
    QMap<QWidget*, QString> captions;
    // Only visible labels with a buddy count, so each caption is the text a user sees next to its
    // list, mnemonic included.
    for (QLabel* label : screen.findChildren<QLabel*>()) {
        if (label->buddy() && label->isVisible())
            captions.insert(label->buddy(), label->text());
    }
    QCOMPARE(captions.value(ui.members), QStringLiteral("&Members"));
    QCOMPARE(captions.value(ui.listing), QStringLiteral("Purge &listing"));
    // The count panel has no caption label, so its accessible name is the only thing that names
    // it.
    QVERIFY(!ui.count->accessibleName().isEmpty());
    for (QWidget* control : {static_cast<QWidget*>(ui.members), static_cast<QWidget*>(ui.listing)})
        QVERIFY(!control->accessibleName().isEmpty());
}

QTEST_MAIN(TestPurgeMembers)
#include "tst_purgemembers.moc"
