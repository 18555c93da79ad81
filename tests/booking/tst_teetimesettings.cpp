// The tee-time default settings: what the screen shows for a record, what Save stores and writes.
#include "booking/teetimesettings.h"
#include "booking/teetimesettingsdialog.h"
#include "store/conversions.h"
#include "store/fileerror.h"
#include "support/datafolder.h"
#include "support/filesizelimit.h"
#include "support/fixedclock.h"
#include "support/widgetfinder.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
using TS = TeeTimeSettings;

// Sends a synthetic FocusOut with TabFocusReason, so the box's leave handling runs without the
// dialog being shown or real focus moving.
void leave(QWidget* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}
} // namespace

// Cases drive either TeeTimeSettings directly or the TeeTimeSettingsDialog over a DataFolder. On
// the model, show() returns a Form of box texts, switches and day ticks, and save(form) returns 0
// on success. folder.reopen() reloads from disk, so any comparison after it checks what was
// written rather than what is held in memory.
class TestTeeTimeSettings : public QObject
{
    Q_OBJECT
private slots:
    void blankRecordShowsOnlyTheInterval();
    void recordIsShownInItsBoxes();
    void leavingATimeBox_data();
    void leavingATimeBox();
    void typedStartTimeIsRewrittenAndStoredAsMinutes();
    void aSaveThatDoesNotLandIsToldAndKeepsWhatWasTyped();
    void aCommandByAccessKeyCompletesTheTimeBoxFirst_data();
    void aCommandByAccessKeyCompletesTheTimeBoxFirst();
    void emptyStartStoresTheDefaultDay();
    void intervalOfZeroOrNothingStoresTheDefault_data();
    void intervalOfZeroOrNothingStoresTheDefault();
    void weekdayTicksStoreRandomOrInOrder();
    void switchesStoreYesOrNo();
    void hiddenTwosomeAndCartBoxesAreStillSaved();
    void wholeNumberBoxesRefuseWhatTheFieldCannotHold_data();
    void wholeNumberBoxesRefuseWhatTheFieldCannotHold();
    void intervalBeyondAFloatIsRefused();
    void typingBeyondTheFieldBeepsAndLeavesTheBox();
    void exitAsksOnlyAfterUnsavedChanges();
    void exitYesSaves();
    void saveKeepsTheOtherSettings();

private:
    // A fixed date keeps anything that depends on today the same on every run.
    FixedClock m_clock{QDate(2024, 5, 6)};
};

// A blank record is saved first, so the dialog reads a record with every field unset.
void TestTeeTimeSettings::blankRecordShowsOnlyTheInterval()
{
    DataFolder folder;
    folder.data().settings() = SettingsRecord::blank(); // not even the first run's guest entry number
    QCOMPARE(folder.data().saveSettings(), 0);
    TeeTimeSettingsDialog window({folder.data(), m_clock, folder.feedback()});
    for (int i = 0; i < TS::BoxCount; ++i) {
        const auto* box = findControl<QLineEdit>(window, QStringLiteral("Text1_%1").arg(i));
        QVERIFY(box);
        // Only the interval box shows a value, 7.5, though the record holds 0.0.
        QCOMPARE(box->text(), i == TS::IntervalBox ? QStringLiteral("7.5") : QString());
    }
    for (const QCheckBox* tick : window.findChildren<QCheckBox*>())
        QVERIFY2(!tick->isChecked(), qPrintable(tick->objectName()));
    for (const char* hidden : {"Text1_4", "Text1_5", "Text1_6"})
        QVERIFY(findControl<QLineEdit>(window, QLatin1String(hidden))->isHidden());
    // The title is compared exactly, odd spacing and trailing space included.
    QCOMPARE(window.windowTitle(), QStringLiteral("Tee -Time Reservation Default Settings "));
    // Shown, not stored: nothing is written by opening.
    QVERIFY(folder.reopen());
    // On disk the interval is still 0.0, so 7.5 is only what the box shows for an unset interval.
    QCOMPARE(folder.data().settings().TeeInterval, 0.0f);
}

// The fields are changed in memory only, without saveSettings, so show() renders the in-memory
// record.
void TestTeeTimeSettings::recordIsShownInItsBoxes()
{
    DataFolder folder;
    SettingsRecord& s = folder.data().settings();
    s.MinLeadDays = 2;
    s.MaxLeadDays = 14;
    s.TeeInterval = 8.5f;
    s.FirstTeeTime = 420;
    s.LastTeeTime = 1140;
    s.AllowTwosomes = QStringLiteral("Y");
    s.TwosomesAM = 3;
    s.AllowCarts = QStringLiteral("N");
    s.CartsAvailable = 12;
    s.RandomSortDays[0] = QStringLiteral("R");
    s.RandomSortDays[6] = QStringLiteral("I");
    const TS::Form form = TeeTimeSettings(folder.data()).show();
    QCOMPARE(form.boxes[TS::MinLeadDaysBox], QStringLiteral("2"));
    QCOMPARE(form.boxes[TS::MaxLeadDaysBox], QStringLiteral("14"));
    QCOMPARE(form.boxes[TS::IntervalBox], QStringLiteral("8.5"));
    // 999 comes from the folder's initial record, not from anything set here.
    QCOMPARE(form.boxes[TS::GuestEntryBox], QStringLiteral("999"));
    QCOMPARE(form.boxes[TS::TwosomesAMBox], QStringLiteral("3"));
    QCOMPARE(form.boxes[TS::TwosomesPMBox], QString());
    QCOMPARE(form.boxes[TS::CartsBox], QStringLiteral("12"));
    // Times are minutes after midnight: 420 is 7*60, shown as 07:00, and 1140 is 19*60, shown as
    // 19:00.
    QCOMPARE(form.boxes[TS::StartTimeBox], QStringLiteral("07:00"));
    QCOMPARE(form.boxes[TS::EndTimeBox], QStringLiteral("19:00"));
    QVERIFY(form.switches[TS::TwosomesSwitch]);
    QVERIFY(!form.switches[TS::CartsSwitch]);
    QVERIFY(form.randomDays[0]);
    QVERIFY(!form.randomDays[6]);

    TeeTimeSettingsDialog window({folder.data(), m_clock, folder.feedback()});
    // Twosomes allowed keeps Text1_4 visible, and carts set to N hide Text1_6. Opening alone does
    // not count as a change.
    QVERIFY(!findControl<QLineEdit>(window, QStringLiteral("Text1_4"))->isHidden());
    QVERIFY(findControl<QLineEdit>(window, QStringLiteral("Text1_6"))->isHidden());
    QVERIFY(!window.entryChanged());
}

// leaveTimeBox examples: four digits split into hh:mm, one digit is a whole hour, three digits are
// h:mm, and empty gives 00:00. Text already formatted is unchanged, and 2600 is capped at 24:00.
void TestTeeTimeSettings::leavingATimeBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("hhmm") << "1530"
                          << "15:30";
    QTest::newRow("h") << "7"
                       << "07:00";
    QTest::newRow("hmm") << "730"
                         << "07:30";
    QTest::newRow("empty") << ""
                           << "00:00";
    QTest::newRow("already shown") << "15:30"
                                   << "15:30";
    QTest::newRow("past midnight") << "2600"
                                   << "24:00";
}

void TestTeeTimeSettings::leavingATimeBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(TeeTimeSettings::leaveTimeBox(typed), shown);
}

void TestTeeTimeSettings::typedStartTimeIsRewrittenAndStoredAsMinutes()
{
    DataFolder folder;
    TeeTimeSettingsDialog window({folder.data(), m_clock, folder.feedback()});
    auto* start = findControl<QLineEdit>(window, QStringLiteral("Text1_7"));
    // The key filter drops the a, leaving 1530.
    QTest::keyClicks(start, QStringLiteral("15a30"));
    QCOMPARE(start->text(), QStringLiteral("1530"));
    QCOMPARE(folder.feedback().beeps, 0); // the key filter's own beep goes to the system, not here
    leave(start);
    QCOMPARE(start->text(), QStringLiteral("15:30"));
    auto* end = findControl<QLineEdit>(window, QStringLiteral("Text1_8"));
    QTest::keyClicks(end, QStringLiteral("1900"));
    window.save();
    QVERIFY(folder.reopen());
    // 15:30 is stored as 15*60+30 = 930. The end box was never left, yet its raw 1900 is still
    // stored as 1140, so save converts unformatted text too.
    QCOMPARE(folder.data().settings().FirstTeeTime, qint16(930));
    QCOMPARE(folder.data().settings().LastTeeTime, qint16(1140));
}

void TestTeeTimeSettings::aSaveThatDoesNotLandIsToldAndKeepsWhatWasTyped()
{
    DataFolder folder;
    TeeTimeSettingsDialog window({folder.data(), m_clock, folder.feedback()});
    auto* start = findControl<QLineEdit>(window, QStringLiteral("Text1_7"));
    QTest::keyClicks(start, QStringLiteral("0700"));
    leave(start);
    {
        // The size limit applies only inside this scope and is lifted when `full` is destroyed.
        const FileSizeLimit full(1000);
        QVERIFY(full.isActive());
        window.save();
    }
    // The message is the fixed prefix followed by the disk-full description.
    QCOMPARE(folder.feedback().messageTexts(),
             QStringList{QStringLiteral("Settings Not Saved! ") + FileError::describe(FileError::DiskFull)});
    // The box keeps the formatted text that was typed.
    QCOMPARE(start->text(), QStringLiteral("07:00"));
    // Nothing took effect: the tee sheet would still build the day from the settings on file.
    QCOMPARE(folder.data().settings().FirstTeeTime, qint16(0));
    QVERIFY(folder.reopen());
    QCOMPARE(folder.data().settings().FirstTeeTime, qint16(0));
}

// Both rows queue a Yes answer, but only Alt+X asks a question.
void TestTeeTimeSettings::aCommandByAccessKeyCompletesTheTimeBoxFirst_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Alt+V") << int(Qt::Key_V);
    QTest::newRow("Alt+X and Yes") << int(Qt::Key_X);
}

void TestTeeTimeSettings::aCommandByAccessKeyCompletesTheTimeBoxFirst()
{
    QFETCH(int, key);
    DataFolder folder;
    TeeTimeSettingsDialog window({folder.data(), m_clock, folder.feedback()});
    // The window is shown and made active because access keys need an active window.
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    findControl<QLineEdit>(window, QStringLiteral("Text1_7"))->setText(QStringLiteral("06:30"));
    auto* end = findControl<QLineEdit>(window, QStringLiteral("Text1_8"));
    end->setFocus();
    // 730 is typed into the end box while it has focus and is never left.
    QTest::keyClicks(end, QStringLiteral("730"));
    folder.feedback().answerNext({Feedback::Answer::Yes});
    QTest::keyClick(end, Qt::Key(key), Qt::AltModifier);
    // The box shows what is stored, as if it had been left before the command.
    QTRY_COMPARE(end->text(), QStringLiteral("07:30"));
    QTRY_VERIFY(key == Qt::Key_V ? window.isVisible() : !window.isVisible());
    QVERIFY(folder.reopen());
    // Both commands store 7*60+30 = 450.
    QCOMPARE(folder.data().settings().LastTeeTime, qint16(450));
}

// Only the end time is set. After save the case expects the start box at 06:00 and the typed 20:00
// replaced by 17:59, stored as 360 and 1079.
void TestTeeTimeSettings::emptyStartStoresTheDefaultDay()
{
    DataFolder folder;
    TeeTimeSettingsDialog window({folder.data(), m_clock, folder.feedback()});
    findControl<QLineEdit>(window, QStringLiteral("Text1_8"))->setText(QStringLiteral("20:00"));
    window.save();
    QCOMPARE(findControl<QLineEdit>(window, QStringLiteral("Text1_7"))->text(), QStringLiteral("06:00"));
    QCOMPARE(findControl<QLineEdit>(window, QStringLiteral("Text1_8"))->text(), QStringLiteral("17:59"));
    QVERIFY(folder.reopen());
    QCOMPARE(folder.data().settings().FirstTeeTime, qint16(360));
    QCOMPARE(folder.data().settings().LastTeeTime, qint16(1079));
}

// Empty, zero and negative intervals store 7.5. A fraction is kept, and 240 is stored with no
// upper limit.
void TestTeeTimeSettings::intervalOfZeroOrNothingStoresTheDefault_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("stored");
    QTest::newRow("empty") << "" << 7.5f;
    QTest::newRow("zero") << "0" << 7.5f;
    QTest::newRow("negative") << "-3" << 7.5f;
    QTest::newRow("fraction") << "8.25" << 8.25f;
    QTest::newRow("hours are not checked") << "240" << 240.0f;
}

void TestTeeTimeSettings::intervalOfZeroOrNothingStoresTheDefault()
{
    QFETCH(QString, typed);
    QFETCH(float, stored);
    DataFolder folder;
    TeeTimeSettings settings(folder.data());
    TS::Form form = settings.show();
    form.boxes[TS::IntervalBox] = typed;
    QCOMPARE(settings.save(form), 0);
    QVERIFY(folder.reopen());
    QCOMPARE(folder.data().settings().TeeInterval, stored);
}

// Ticking a day marks the entry as changed. Each unticked day is written as I, not left as it was.
void TestTeeTimeSettings::weekdayTicksStoreRandomOrInOrder()
{
    DataFolder folder;
    TeeTimeSettingsDialog window({folder.data(), m_clock, folder.feedback()});
    findControl<QCheckBox>(window, QStringLiteral("chk2_6"))->setChecked(true);
    QVERIFY(window.entryChanged());
    window.save();
    QVERIFY(folder.reopen());
    const auto& days = folder.data().settings().RandomSortDays;
    QCOMPARE(days[6], QStringLiteral("R"));
    for (int day = 0; day < 6; ++day)
        QCOMPARE(days[day], QStringLiteral("I"));
}

// chk1_1 and chk1_2 store Y in NamesInFoursome and AllowSingleWithThree. The four other switches
// are unticked and store N.
void TestTeeTimeSettings::switchesStoreYesOrNo()
{
    DataFolder folder;
    TeeTimeSettingsDialog window({folder.data(), m_clock, folder.feedback()});
    findControl<QCheckBox>(window, QStringLiteral("chk1_1"))->setChecked(true);
    findControl<QCheckBox>(window, QStringLiteral("chk1_2"))->setChecked(true);
    window.save();
    QVERIFY(folder.reopen());
    const SettingsRecord& s = folder.data().settings();
    QCOMPARE(s.NamesInFoursome, QStringLiteral("Y"));
    QCOMPARE(s.AllowSingleWithThree, QStringLiteral("Y"));
    for (const QString* unset : {&s.AlternateGuests, &s.ShowRandomTimes, &s.AllowTwosomes, &s.AllowCarts})
        QCOMPARE(*unset, QStringLiteral("N"));
}

// Unticking a switch hides its boxes but keeps their text, so the counts typed while they were
// visible are still written. AllowTwosomes is N, yet TwosomesAM is 2, TwosomesPM is 5 and
// CartsAvailable is 18.
void TestTeeTimeSettings::hiddenTwosomeAndCartBoxesAreStillSaved()
{
    DataFolder folder;
    TeeTimeSettingsDialog window({folder.data(), m_clock, folder.feedback()});
    auto* twosomes = findControl<QCheckBox>(window, QStringLiteral("chk1_4"));
    auto* am = findControl<QLineEdit>(window, QStringLiteral("Text1_4"));
    auto* pm = findControl<QLineEdit>(window, QStringLiteral("Text1_5"));
    twosomes->setChecked(true);
    QVERIFY(!am->isHidden());
    QVERIFY(!pm->isHidden());
    QTest::keyClicks(am, QStringLiteral("2"));
    QTest::keyClicks(pm, QStringLiteral("5"));
    twosomes->setChecked(false);
    QVERIFY(am->isHidden());
    QVERIFY(pm->isHidden());
    auto* carts = findControl<QCheckBox>(window, QStringLiteral("chk1_5"));
    carts->setChecked(true);
    QTest::keyClicks(findControl<QLineEdit>(window, QStringLiteral("Text1_6")), QStringLiteral("18"));
    carts->setChecked(false);
    window.save();
    QVERIFY(folder.reopen());
    const SettingsRecord& s = folder.data().settings();
    QCOMPARE(s.AllowTwosomes, QStringLiteral("N"));
    QCOMPARE(s.TwosomesAM, qint16(2));
    QCOMPARE(s.TwosomesPM, qint16(5));
    QCOMPARE(s.CartsAvailable, qint16(18));
}

// The limit is the qint16 maximum: 32767 fits and 32768 does not. Leading zeros are judged by
// value, not length, and empty fits.
void TestTeeTimeSettings::wholeNumberBoxesRefuseWhatTheFieldCannotHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("largest") << "32767" << true;
    QTest::newRow("one more") << "32768" << false;
    QTest::newRow("leading zeros") << "0000000012" << true;
    QTest::newRow("six digits") << "100000" << false;
}

void TestTeeTimeSettings::wholeNumberBoxesRefuseWhatTheFieldCannotHold()
{
    QFETCH(QString, text);
    QFETCH(bool, fits);
    QCOMPARE(Conversions::fitsWholeNumber(text), fits);
}

// 1 followed by 39 zeros is 1e39, larger than the largest float (about 3.4e38), so it is refused.
// Empty text is accepted.
void TestTeeTimeSettings::intervalBeyondAFloatIsRefused()
{
    QVERIFY(TeeTimeSettings::fitsIntervalBox(QStringLiteral("7.5")));
    QVERIFY(TeeTimeSettings::fitsIntervalBox(QString()));
    QVERIFY(!TeeTimeSettings::fitsIntervalBox(QStringLiteral("1") + QString(39, u'0')));
}

// 400000 typed into Text1_1: the first four digits are kept, the fifth and sixth are refused with
// one beep each, and 4000 is saved.
void TestTeeTimeSettings::typingBeyondTheFieldBeepsAndLeavesTheBox()
{
    DataFolder folder;
    TeeTimeSettingsDialog window({folder.data(), m_clock, folder.feedback()});
    auto* maxLead = findControl<QLineEdit>(window, QStringLiteral("Text1_1"));
    QTest::keyClicks(maxLead, QStringLiteral("400000"));
    QCOMPARE(maxLead->text(), QStringLiteral("4000"));
    QCOMPARE(folder.feedback().beeps, 2);
    window.save();
    QVERIFY(folder.reopen());
    QCOMPARE(folder.data().settings().MaxLeadDays, qint16(4000));
}

// The three dialogs share one feedback log. With nothing typed, exit asks nothing. With typing, it
// asks once and gets No. Typing again after a save is expected to exit without asking.
void TestTeeTimeSettings::exitAsksOnlyAfterUnsavedChanges()
{
    DataFolder folder;
    {
        TeeTimeSettingsDialog window({folder.data(), m_clock, folder.feedback()});
        window.exitScreen();
        QVERIFY(folder.feedback().questions.isEmpty());
    }
    {
        TeeTimeSettingsDialog window({folder.data(), m_clock, folder.feedback()});
        QTest::keyClicks(findControl<QLineEdit>(window, QStringLiteral("Text1_0")), QStringLiteral("3"));
        window.exitScreen();
        QCOMPARE(folder.feedback().questions.size(), 1);
        QCOMPARE(folder.feedback().questions[0].title, QStringLiteral("Save Entries?"));
        QCOMPARE(folder.feedback().questions[0].text, QString());
    }
    QVERIFY(folder.reopen()); // answered No: nothing written
    QCOMPARE(folder.data().settings().MinLeadDays, qint16(0));
    // The recorded questions are cleared so the third dialog's check starts from an empty log.
    folder.feedback().clear();
    {
        TeeTimeSettingsDialog window({folder.data(), m_clock, folder.feedback()});
        QTest::keyClicks(findControl<QLineEdit>(window, QStringLiteral("Text1_0")), QStringLiteral("3"));
        window.save();
        QTest::keyClicks(findControl<QLineEdit>(window, QStringLiteral("Text1_0")), QStringLiteral("4"));
        window.exitScreen();
        QVERIFY(folder.feedback().questions.isEmpty());
    }
}

// The 5 is appended to the box's existing 999, giving 9995. The Yes answer makes exit save, and
// the empty start box is stored as the default 360.
void TestTeeTimeSettings::exitYesSaves()
{
    DataFolder folder;
    TeeTimeSettingsDialog window({folder.data(), m_clock, folder.feedback()});
    QTest::keyClicks(findControl<QLineEdit>(window, QStringLiteral("Text1_3")), QStringLiteral("5"));
    folder.feedback().answerNext({Feedback::Answer::Yes});
    window.exitScreen();
    QVERIFY(folder.reopen());
    QCOMPARE(folder.data().settings().GuestEntryNumber, qint16(9995));
    QCOMPARE(folder.data().settings().FirstTeeTime, qint16(360));
}

// The record is saved with values outside the tee-time rules, then encoded before and after a save
// through TeeTimeSettings.
void TestTeeTimeSettings::saveKeepsTheOtherSettings()
{
    DataFolder folder;
    SettingsRecord& s = folder.data().settings();
    s.AccessCode = QStringLiteral("SECRET");
    s.SeriesCounter = 41;
    s.MenPlayers[3] = 77;
    s.RestrictSat[4] = 600;
    QCOMPARE(folder.data().saveSettings(), 0);
    const QByteArray before = folder.data().settings().encode();
    TeeTimeSettings settings(folder.data());
    TS::Form form = settings.show();
    form.boxes[TS::StartTimeBox] = QStringLiteral("07:00");
    QCOMPARE(settings.save(form), 0);
    QVERIFY(folder.reopen());
    const QByteArray after = folder.data().settings().encode();
    // Only the tee-time rules (bytes 55..87 and 1952..1966) may differ.
    QCOMPARE(after.left(55), before.left(55));
    QCOMPARE(after.mid(88, 1952 - 88), before.mid(88, 1952 - 88));
    QCOMPARE(after.mid(1967), before.mid(1967));
    // 07:00 is stored as 7*60 = 420.
    QCOMPARE(folder.data().settings().FirstTeeTime, qint16(420));
}

QTEST_MAIN(TestTeeTimeSettings)
#include "tst_teetimesettings.moc"
