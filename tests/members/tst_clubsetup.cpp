/*
 * Tests club setup, both the ClubSetup logic called directly and the modal ClubSetupDialog worked
 * through its named controls. The dialog tests call ClubSetupDialog::runIfNeeded or run, which
 * block in the dialog's own event loop, so whenClubSetupShows queues the user's actions beforehand
 * and they run once the dialog is active. Results are read back as raw bytes of the settings file
 * at fixed offsets, and the Outcome flags tell whether settings were saved, the data set reopened
 * or a lock asked for. Each test gets a fresh DataFolder, and the clock stays at 14 May 2024.
 */
#include "members/clubsetup.h"
#include "members/clubsetupdialog.h"
#include "members/hostfolder.h"
#include "support/datafolder.h"
#include "support/fixedclock.h"
#include "support/widgetfinder.h"
#include "ui/screencontext.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// Lets Essentials be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(ClubSetup::Essentials)

namespace {
// Returns the whole file, or an empty array when it cannot be opened.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two bytes, low byte first, as the settings file holds its integers: 999 becomes 0xE7 then 0x03,
// since 999 = 3 × 256 + 231.
QByteArray integer(int value)
{
    return QByteArray(1, char(value & 0xff)) + QByteArray(1, char((value >> 8) & 0xff));
}

// Reads only the first SettingsRecord::Length bytes, so comparisons cover just that record's
// length.
QByteArray settingsBytes(DataSet& data)
{
    QFile file(data.settingsPath());
    return file.open(QIODevice::ReadOnly) ? file.read(SettingsRecord::Length) : QByteArray();
}

// Works the Club Setup window as soon as it is up, as a user would.
void whenClubSetupShows(const std::function<void(QDialog&)>& work)
{
    // A zero-delay timer fires only once an event loop runs, which here is the dialog's modal
    // loop; QTRY_VERIFY then waits until a dialog is the active modal widget. The work must accept
    // or reject the dialog, or the blocking call does not return.
    QTimer::singleShot(0, [work] {
        QTRY_VERIFY(qobject_cast<QDialog*>(QApplication::activeModalWidget()));
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QCOMPARE(dialog->objectName(), QStringLiteral("ClubSetup"));
        work(*dialog);
    });
}
} // namespace

// Covers when setup is asked for, what the dialog offers and writes, how folders are stored and
// reopened, and which inputs are refused with the settings file left as it was.
class ClubSetupTest : public QObject
{
    Q_OBJECT
private slots:
    void firstStartInAnEmptyFolderAsksForTheClub();
    void cancelLeavesTheNameBlankForTheNextStart();
    void aNamedClubIsNotAsked();
    void okNeedsAName();
    void aNewFolderReopensTheDataSetThere();
    void theProgramFolderIsStoredBlank();
    void anUnchangedFolderKeepsItsStoredForm();
    void aFolderTooLongForTheSettingsIsRefused();
    void firstStartShowsTheEssentialsAtTheirDefaults();
    void okWritesEveryEssential_data();
    void okWritesEveryEssential();
    void memberEntryAsksForAMaskedAccessCodeAndLocks();
    void essentialsThatDoNotHoldTogetherAreRefused_data();
    void essentialsThatDoNotHoldTogetherAreRefused();
    void anExistingSharedFolderIsUntouched();
    void anExistingWorkstationKeepsItsSettings();
    void theSetupCommandAsksForNameAndFolderOnly();

private:
    // Every ScreenContext built in these tests shares this fixed date.
    FixedClock m_clock{QDate(2024, 5, 14)};
};

void ClubSetupTest::firstStartInAnEmptyFolderAsksForTheClub()
{
    DataFolder folder;
    // An empty folder has no club name yet, and that is what makes setup needed.
    QVERIFY(ClubSetup::isNeeded(folder.data().settings()));
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    bool shown = false;
    whenClubSetupShows([&shown](QDialog& dialog) {
        shown = true;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Club Setup"));
        QTest::keyClicks(findControl<QLineEdit>(dialog, QStringLiteral("ClubNameBox")),
                         QStringLiteral("Pine Valley Golf Club"));
        findControl<QPushButton>(dialog, QStringLiteral("OkButton"))->click();
    });

    const ClubSetup::Outcome outcome = ClubSetupDialog::runIfNeeded(context);
    QVERIFY(shown);
    QVERIFY(outcome.saved);
    QVERIFY(!outcome.reopened);
    // The name fills the 42 bytes from offset 1967, padded with spaces; the 40 folder bytes from
    // offset 13 stay blank because no folder was chosen.
    QCOMPARE(settingsBytes(folder.data()).mid(1967, 42), QByteArray("Pine Valley Golf Club").leftJustified(42, ' '));
    QCOMPARE(settingsBytes(folder.data()).mid(13, 40), QByteArray(40, ' '));
    QVERIFY(!ClubSetup::isNeeded(folder.data().settings()));
}

void ClubSetupTest::cancelLeavesTheNameBlankForTheNextStart()
{
    DataFolder folder;
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    whenClubSetupShows([](QDialog& dialog) {
        QTest::keyClicks(findControl<QLineEdit>(dialog, QStringLiteral("ClubNameBox")), QStringLiteral("Pine"));
        findControl<QPushButton>(dialog, QStringLiteral("CancelButton"))->click();
    });

    QVERIFY(!ClubSetupDialog::runIfNeeded(context).saved);
    // Reopening reads the file afresh, showing that Cancel wrote nothing that would skip setup on
    // the next start.
    QVERIFY(folder.reopen());
    QVERIFY(ClubSetup::isNeeded(folder.data().settings()));
}

void ClubSetupTest::aNamedClubIsNotAsked()
{
    DataFolder folder;
    folder.data().settings().ClubName = QStringLiteral("PINE VALLEY");
    folder.data().saveSettings();
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    QVERIFY(!ClubSetup::isNeeded(folder.data().settings()));

    const ClubSetup::Outcome outcome = ClubSetupDialog::runIfNeeded(context);
    QVERIFY(!outcome.saved);
    // No dialog came up at all.
    QVERIFY(!QApplication::activeModalWidget());
}

void ClubSetupTest::okNeedsAName()
{
    DataFolder folder;
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    ClubSetupDialog dialog(context);
    auto* ok = findControl<QPushButton>(dialog, QStringLiteral("OkButton"));
    auto* name = findControl<QLineEdit>(dialog, QStringLiteral("ClubNameBox"));
    QVERIFY(!ok->isEnabled());
    // A name made only of blanks counts as no name.
    name->setText(QStringLiteral("   "));
    QVERIFY(!ok->isEnabled());
    name->setText(QStringLiteral("PINE"));
    QVERIFY(ok->isEnabled());
    // The box holds no more than the 42 bytes the name takes in the file.
    QCOMPARE(name->maxLength(), 42);
}

void ClubSetupTest::aNewFolderReopensTheDataSetThere()
{
    DataFolder folder;
    QTemporaryDir shared(QDir::tempPath() + QStringLiteral("/ls-XXXXXX"));
    ClubSetup setup(folder.data(), folder.feedback());

    // Blanks around the name are trimmed, and a folder other than the program's own reopens the
    // data set there.
    const ClubSetup::Outcome outcome = setup.apply(QStringLiteral("  PINE VALLEY  "), shared.path());
    QVERIFY(outcome.saved);
    QVERIFY(outcome.reopened);
    // The folder is stored in native form with a trailing separator, and that whole text is what
    // lands in the 40 folder bytes.
    const QString stored = QDir::toNativeSeparators(shared.path()) + HostFolder::separator();
    QCOMPARE(setup.folder(), stored);
    QCOMPARE(setup.clubName(), QStringLiteral("PINE VALLEY"));
    QCOMPARE(settingsBytes(folder.data()).mid(13, 40), stored.toLocal8Bit().leftJustified(40, ' '));
    // Reopening in an empty folder creates the member file there, and findByCode(999) now answers
    // 1 from that folder's data.
    QVERIFY(QFile::exists(QDir(shared.path()).filePath(QStringLiteral("members.txt"))));
    QCOMPARE(folder.data().members().findByCode(999), 1);
}

void ClubSetupTest::theProgramFolderIsStoredBlank()
{
    DataFolder folder;
    ClubSetup setup(folder.data(), folder.feedback());
    // The program's own folder, a single blank and a dot all count as no host folder.
    QCOMPARE(setup.hostDirectoryOf(folder.path()), QString());
    QCOMPARE(setup.hostDirectoryOf(QStringLiteral(" ")), QString());
    QCOMPARE(setup.hostDirectoryOf(QStringLiteral(".")), QString());

    const ClubSetup::Outcome outcome = setup.apply(QStringLiteral("PINE"), folder.path());
    QVERIFY(outcome.saved);
    QVERIFY(!outcome.reopened);
    // Choosing the program folder is saved without reopening, as 40 blanks.
    QCOMPARE(settingsBytes(folder.data()).mid(13, 40), QByteArray(40, ' '));
}

void ClubSetupTest::anUnchangedFolderKeepsItsStoredForm()
{
    DataFolder folder;
    folder.data().settings().HostDirectory = QStringLiteral("D:\\HOST\\");
    folder.data().saveSettings();
    ClubSetup setup(folder.data(), folder.feedback());

    const ClubSetup::Outcome outcome = setup.apply(QStringLiteral("PINE"), setup.folder());
    QVERIFY(outcome.saved);
    QVERIFY(!outcome.reopened);
    QCOMPARE(settingsBytes(folder.data()).mid(13, 40), QByteArray("D:\\HOST\\").leftJustified(40, ' '));
}

void ClubSetupTest::aFolderTooLongForTheSettingsIsRefused()
{
    DataFolder folder;
    const QByteArray before = settingsBytes(folder.data());
    ClubSetup setup(folder.data(), folder.feedback());

    // The five characters of /srv/ plus 40 make 45, over the 40 bytes the file holds.
    const ClubSetup::Outcome outcome = setup.apply(QStringLiteral("PINE"), QStringLiteral("/srv/") + QString(40, u'x'));
    QVERIFY(!outcome.saved);
    QCOMPARE(folder.feedback().messageTexts(),
             QStringList{QStringLiteral("Folder Path Too Long! Maximum 40 Characters")});
    // A refusal writes nothing to the file.
    QCOMPARE(settingsBytes(folder.data()), before);
}

void ClubSetupTest::firstStartShowsTheEssentialsAtTheirDefaults()
{
    DataFolder folder;
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    whenClubSetupShows([](QDialog& dialog) {
        // With a blank settings file the dialog shows operator entry, tee times 06:00 to 17:59 at
        // 7.50, lead days 0 to 7, no carts, three-digit random member codes and a disabled access
        // code box.
        QCOMPARE(findControl<QComboBox>(dialog, "EntryModeList")->currentText(),
                 QStringLiteral("Configure For Operator Entry"));
        QVERIFY(!findControl<QLineEdit>(dialog, "AccessCodeBox")->isEnabled());
        QCOMPARE(findControl<QLineEdit>(dialog, "FirstTeeTimeBox")->text(), QStringLiteral("06:00"));
        QCOMPARE(findControl<QLineEdit>(dialog, "LastTeeTimeBox")->text(), QStringLiteral("17:59"));
        QCOMPARE(findControl<QDoubleSpinBox>(dialog, "IntervalBox")->text(), QStringLiteral("7.50"));
        QCOMPARE(findControl<QSpinBox>(dialog, "MinLeadDaysBox")->text(), QStringLiteral("0"));
        QCOMPARE(findControl<QSpinBox>(dialog, "MaxLeadDaysBox")->text(), QStringLiteral("7"));
        // A carts count of 0 shows as None.
        QCOMPARE(findControl<QSpinBox>(dialog, "CartsBox")->text(), QStringLiteral("None"));
        QCOMPARE(findControl<QComboBox>(dialog, "CodeDigitsList")->currentText(),
                 QStringLiteral("Three Digit Member Codes"));
        QCOMPARE(findControl<QComboBox>(dialog, "CodeSelectionList")->currentText(),
                 QStringLiteral("Random Code Selection"));
        // Every box is named for the people who cannot see its caption.
        for (const char* name : {"ClubNameBox", "FolderBox", "EntryModeList", "AccessCodeBox", "ShowAccessCodeCheck",
                                 "FirstTeeTimeBox", "LastTeeTimeBox", "IntervalBox", "CartsBox", "MinLeadDaysBox",
                                 "MaxLeadDaysBox", "CodeDigitsList", "CodeSelectionList"}) {
            auto* box = findControl<QWidget>(dialog, name);
            QVERIFY2(box && !box->accessibleName().isEmpty(), name);
        }
        // Rejecting closes the dialog without saving.
        dialog.reject();
    });
    QVERIFY(!ClubSetupDialog::runIfNeeded(context).saved);
}

void ClubSetupTest::okWritesEveryEssential_data()
{
    QTest::addColumn<QStringList>("typed"); // box name, then keys, for each box changed
    QTest::addColumn<QByteArray>("entryMode");
    QTest::addColumn<QByteArray>("codeSelection");
    QTest::addColumn<int>("codeDigits");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QByteArray>("interval"); // the 4-byte float
    QTest::addColumn<int>("minLead");
    QTest::addColumn<int>("maxLead");
    QTest::addColumn<int>("carts");
    QTest::addColumn<QByteArray>("allowCarts");
    // The defaults row types nothing; times are stored as minutes past midnight, so 06:00 is 360
    // and 17:59 is 1079, and with no carts the allow flag is N.
    QTest::newRow("defaults") << QStringList() << QByteArray("C") << QByteArray("A") << 3 << 360 << 1079
                              << QByteArray("\x00\x00\xf0\x40", 4) << 0 << 7 << 0 << QByteArray("N");
    // Typed 0700 and 1630 become 420 and 990, and 20 carts turns the allow flag to Y.
    QTest::newRow("a club of its own") << QStringList{"FirstTeeTimeBox", "0700", "LastTeeTimeBox", "1630",
                                                      "IntervalBox",     "10",   "MinLeadDaysBox", "1",
                                                      "MaxLeadDaysBox",  "14",   "CartsBox",       "20"}
                                       << QByteArray("C") << QByteArray("A") << 3 << 420 << 990
                                       << QByteArray("\x00\x00\x20\x41", 4) << 1 << 14 << 20 << QByteArray("Y");
}

void ClubSetupTest::okWritesEveryEssential()
{
    QFETCH(QStringList, typed);
    QFETCH(QByteArray, entryMode);
    QFETCH(QByteArray, codeSelection);
    QFETCH(int, codeDigits);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QByteArray, interval);
    QFETCH(int, minLead);
    QFETCH(int, maxLead);
    QFETCH(int, carts);
    QFETCH(QByteArray, allowCarts);
    DataFolder folder;
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    whenClubSetupShows([typed](QDialog& dialog) {
        QTest::keyClicks(findControl<QLineEdit>(dialog, "ClubNameBox"), QStringLiteral("Pine Valley Golf Club"));
        // Entries come in name-and-keys pairs; i + 1 < size skips a trailing name that has no
        // keys.
        for (int i = 0; i + 1 < typed.size(); i += 2) {
            auto* box = findControl<QWidget>(dialog, qPrintable(typed[i]));
            // As reached by Tab: the whole text is selected and typing replaces it; Tab leaves.
            box->setFocus(Qt::TabFocusReason);
            // selectAll is called by name because the boxes are line edits or spin boxes, and both
            // have that slot.
            QMetaObject::invokeMethod(box, "selectAll");
            QTest::keyClicks(box, typed[i + 1]);
            QTest::keyClick(box, Qt::Key_Tab);
        }
        findControl<QPushButton>(dialog, "OkButton")->click();
    });
    QVERIFY(ClubSetupDialog::runIfNeeded(context).saved);
    QVERIFY(folder.feedback().messages.isEmpty());

    const QByteArray bytes = fileBytes(folder.data().settingsPath());
    // The whole file is 2241 bytes in both rows.
    QCOMPARE(bytes.size(), 2241);
    // With operator entry the first 8 bytes, where a member-entry club keeps its access code, stay
    // blank.
    QCOMPARE(bytes.mid(0, 8), QByteArray(8, ' '));
    QCOMPARE(bytes.mid(8, 1), entryMode);
    QCOMPARE(bytes.mid(10, 1), codeSelection);
    QCOMPARE(bytes.mid(11, 2), integer(codeDigits));
    // 999 is written at offset 55 in both rows, though no box sets it.
    QCOMPARE(bytes.mid(55, 2), integer(999));
    QCOMPARE(bytes.mid(72, 2), integer(first));
    QCOMPARE(bytes.mid(74, 2), integer(last));
    QCOMPARE(bytes.mid(76, 2), integer(minLead));
    QCOMPARE(bytes.mid(78, 2), integer(maxLead));
    QCOMPARE(bytes.mid(80, 2), integer(carts));
    // The interval is compared as its raw four bytes, not as a number.
    QCOMPARE(bytes.mid(84, 4), interval);
    QCOMPARE(bytes.mid(1960, 1), allowCarts);
    QCOMPARE(bytes.mid(1967, 42), QByteArray("Pine Valley Golf Club").leftJustified(42, ' '));
}

void ClubSetupTest::memberEntryAsksForAMaskedAccessCodeAndLocks()
{
    DataFolder folder;
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    const QByteArray before = settingsBytes(folder.data());
    QByteArray afterRefusal;
    whenClubSetupShows([&](QDialog& dialog) {
        QTest::keyClicks(findControl<QLineEdit>(dialog, "ClubNameBox"), QStringLiteral("Pine"));
        auto* entryMode = findControl<QComboBox>(dialog, "EntryModeList");
        entryMode->setFocus();
        // Key Up moves the list from operator entry to the item above it, member entry, which
        // enables the access code box.
        QTest::keyClick(entryMode, Qt::Key_Up);
        QCOMPARE(entryMode->currentText(), QStringLiteral("Configure For Member Entry"));
        auto* code = findControl<QLineEdit>(dialog, "AccessCodeBox");
        QVERIFY(code->isEnabled());
        // Without a code the club's settings would stand open at the kiosk.
        findControl<QPushButton>(dialog, "OkButton")->click();
        // OK without a code leaves the dialog open with a message and writes nothing; the bytes
        // are captured here to prove it.
        QVERIFY(dialog.isVisible());
        afterRefusal = settingsBytes(folder.data());
        code->setFocus();
        // The code box takes digits only, so the x is dropped.
        QTest::keyClicks(code, QStringLiteral("42x17"));
        QCOMPARE(code->text(), QStringLiteral("4217"));
        QCOMPARE(code->echoMode(), QLineEdit::Password);
        // Password echo hides the digits until Show is ticked, and unticking hides them again.
        QVERIFY(!code->displayText().contains(QStringLiteral("4217")));
        auto* show = findControl<QCheckBox>(dialog, "ShowAccessCodeCheck");
        QCOMPARE(show->text().remove(u'&'), QStringLiteral("Show"));
        show->click();
        QCOMPARE(code->displayText(), QStringLiteral("4217"));
        show->click();
        QCOMPARE(code->echoMode(), QLineEdit::Password);
        findControl<QPushButton>(dialog, "OkButton")->click();
    });
    const ClubSetup::Outcome outcome = ClubSetupDialog::runIfNeeded(context);
    QCOMPARE(afterRefusal, before);
    QCOMPARE(folder.feedback().messageTexts(), QStringList{QStringLiteral("Enter an Access Code!")});
    QVERIFY(outcome.saved);
    // A member-entry club asks for a lock, and the code is padded with spaces to 8 bytes, ahead of
    // the mode byte M.
    QVERIFY(outcome.lock);
    const QByteArray bytes = settingsBytes(folder.data());
    QCOMPARE(bytes.mid(0, 8), QByteArray("4217    "));
    QCOMPARE(bytes.mid(8, 1), QByteArray("M"));
}

void ClubSetupTest::essentialsThatDoNotHoldTogetherAreRefused_data()
{
    QTest::addColumn<ClubSetup::Essentials>("essentials");
    QTest::addColumn<QString>("message");
    // Each row starts from a default Essentials and changes one thing, except the nine-character
    // code row, which keeps memberEntry from the row before.
    ClubSetup::Essentials e;
    e.memberEntry = true;
    QTest::newRow("member entry without a code") << e << "Enter an Access Code!";
    e.accessCode = QStringLiteral("123456789");
    QTest::newRow("code of nine") << e << "Maximum 8 Characters";
    e = {};
    e.firstTeeTime = 600;
    e.lastTeeTime = 540;
    QTest::newRow("last before first") << e << "The last tee time must not come before the first.";
    e = {};
    // A first tee time of 0 counts as none entered; a last time of 1440, a full day of minutes,
    // lies past the day.
    e.firstTeeTime = 0;
    QTest::newRow("no first tee time") << e << "Enter the first and the last tee time, such as 0600 and 1759.";
    e = {};
    e.lastTeeTime = 1440;
    QTest::newRow("last beyond the day") << e << "Enter the first and the last tee time, such as 0600 and 1759.";
    e = {};
    e.interval = 0;
    QTest::newRow("no interval") << e << "Enter the minutes between tee times.";
    e = {};
    // 8 least lead days against the default most of 7.
    e.minLeadDays = 8;
    QTest::newRow("least beyond most") << e << "The most lead days must not be fewer than the least.";
    e = {};
    e.carts = -1;
    QTest::newRow("negative carts") << e << "Enter the number of carts for rent, 0 for none.";
}

void ClubSetupTest::essentialsThatDoNotHoldTogetherAreRefused()
{
    QFETCH(ClubSetup::Essentials, essentials);
    QFETCH(QString, message);
    DataFolder folder;
    const QByteArray before = settingsBytes(folder.data());
    ClubSetup setup(folder.data(), folder.feedback());
    // Each bad set gives exactly one message and no save.
    QVERIFY(!setup.apply(QStringLiteral("PINE"), QString(), essentials).saved);
    QCOMPARE(folder.feedback().messageTexts(), QStringList{message});
    QCOMPARE(settingsBytes(folder.data()), before);
}

void ClubSetupTest::anExistingSharedFolderIsUntouched()
{
    // Another workstation's club: members, a booking, a tournament and a cart on file.
    DataFolder shared;
    shared.addMember(321, QStringLiteral("HERON"));
    BookingRecord booking = BookingRecord::blank();
    booking.MemberCode = 321;
    // Worked: 850080 + 160 + 20 = 850260; add returns 0 for the first record.
    booking.DateCode = 2024 * 420 + 5 * 32 + 20;
    booking.TeeTime = 480;
    booking.Players = 2;
    QCOMPARE(shared.data().bookings().add(booking), 0);
    // Snapshots of the four shared files, to show that pointing a new workstation at them changes
    // none of them.
    const QStringList files{"members.txt", "resbook.txt", "rtimes.txt", "carts.txt"};
    QList<QByteArray> before;
    for (const QString& name : files)
        before << fileBytes(shared.filePath(name));

    DataFolder workstation;
    ScreenContext context{workstation.data(), m_clock, workstation.feedback()};
    whenClubSetupShows([&shared](QDialog& dialog) {
        QTest::keyClicks(findControl<QLineEdit>(dialog, "ClubNameBox"), QStringLiteral("Heron Creek"));
        findControl<QLineEdit>(dialog, "FolderBox")->setText(shared.path());
        findControl<QPushButton>(dialog, "OkButton")->click();
    });
    const ClubSetup::Outcome outcome = ClubSetupDialog::runIfNeeded(context);
    QVERIFY(outcome.saved);
    QVERIFY(outcome.reopened);
    // The workstation now reads the shared members: findByCode(321) gives 2.
    QCOMPARE(workstation.data().members().findByCode(321), 2);
    for (int i = 0; i < files.size(); ++i)
        QVERIFY2(fileBytes(shared.filePath(files[i])) == before[i], qPrintable(files[i]));
}

void ClubSetupTest::anExistingWorkstationKeepsItsSettings()
{
    // A workstation set up before clubs had names: everything but the name is in place.
    DataFolder folder;
    // Every essential is moved away from its default before saving, so any field the dialog
    // rewrote would show in the bytes.
    SettingsRecord& settings = folder.data().settings();
    settings.EntryMode = QStringLiteral("M");
    settings.AccessCode = QStringLiteral("2468");
    settings.CodeSelection = QStringLiteral("M");
    settings.CodeDigits = 4;
    settings.FirstTeeTime = 420;
    settings.LastTeeTime = 1000;
    settings.TeeInterval = 8.33f;
    settings.MinLeadDays = 1;
    settings.MaxLeadDays = 10;
    // With 12 carts but AllowCarts N the box shows None, yet the stored 12 survives because only
    // the name is rewritten.
    settings.CartsAvailable = 12;
    settings.AllowCarts = QStringLiteral("N");
    settings.GuestEntryNumber = 555;
    QCOMPARE(folder.data().saveSettings(), 0);
    const QByteArray before = settingsBytes(folder.data());
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    whenClubSetupShows([](QDialog& dialog) {
        QCOMPARE(findControl<QComboBox>(dialog, "EntryModeList")->currentText(),
                 QStringLiteral("Configure For Member Entry"));
        QCOMPARE(findControl<QLineEdit>(dialog, "AccessCodeBox")->text(), QStringLiteral("2468"));
        QCOMPARE(findControl<QLineEdit>(dialog, "FirstTeeTimeBox")->text(), QStringLiteral("07:00"));
        QCOMPARE(findControl<QLineEdit>(dialog, "LastTeeTimeBox")->text(), QStringLiteral("16:40"));
        QCOMPARE(findControl<QDoubleSpinBox>(dialog, "IntervalBox")->text(), QStringLiteral("8.33"));
        QCOMPARE(findControl<QSpinBox>(dialog, "MinLeadDaysBox")->text(), QStringLiteral("1"));
        QCOMPARE(findControl<QSpinBox>(dialog, "MaxLeadDaysBox")->text(), QStringLiteral("10"));
        QCOMPARE(findControl<QSpinBox>(dialog, "CartsBox")->text(), QStringLiteral("None"));
        QCOMPARE(findControl<QComboBox>(dialog, "CodeDigitsList")->currentText(),
                 QStringLiteral("Four Digit Member Codes"));
        QCOMPARE(findControl<QComboBox>(dialog, "CodeSelectionList")->currentText(),
                 QStringLiteral("Manual Code Selection"));
        QTest::keyClicks(findControl<QLineEdit>(dialog, "ClubNameBox"), QStringLiteral("Heron Creek"));
        findControl<QPushButton>(dialog, "OkButton")->click();
    });
    QVERIFY(ClubSetupDialog::runIfNeeded(context).saved);
    // Only the name is new.
    QByteArray expected = before;
    // The expected file is the old one with just the 42 name bytes from 1967 replaced.
    expected.replace(1967, 42, QByteArray("Heron Creek").leftJustified(42, ' '));
    QCOMPARE(settingsBytes(folder.data()), expected);
}

void ClubSetupTest::theSetupCommandAsksForNameAndFolderOnly()
{
    DataFolder folder;
    folder.data().settings().ClubName = QStringLiteral("PINE VALLEY");
    folder.data().settings().EntryMode = QStringLiteral("M");
    folder.data().settings().AccessCode = QStringLiteral("1234");
    folder.data().settings().TeeInterval = 9;
    QCOMPARE(folder.data().saveSettings(), 0);
    const QByteArray before = settingsBytes(folder.data());
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    whenClubSetupShows([](QDialog& dialog) {
        // run, unlike runIfNeeded, shows the dialog for a named club, but without the entry mode
        // or carts controls.
        QVERIFY(!findControl<QComboBox>(dialog, "EntryModeList"));
        QVERIFY(!findControl<QSpinBox>(dialog, "CartsBox"));
        findControl<QPushButton>(dialog, "OkButton")->click();
    });
    const ClubSetup::Outcome outcome = ClubSetupDialog::run(context);
    QVERIFY(outcome.saved);
    QVERIFY(!outcome.lock);
    // OK with the name and folder unchanged writes the same bytes and asks for no lock, even
    // though the entry mode is M.
    QCOMPARE(settingsBytes(folder.data()), before);
}

QTEST_MAIN(ClubSetupTest)
#include "tst_clubsetup.moc"
