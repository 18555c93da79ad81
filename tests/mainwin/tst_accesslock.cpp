/*
 * Checks the access lock and the code entry on their own, without any window or application
 * object. It covers when a stored code counts as set, how a typed code is matched against the
 * stored one, and that loading a code locks. It also covers how activation treats the lock with
 * and without a code, what a tried code does to the lock and to the feedback, and which typed keys
 * the entry collects in capitals.
 */
#include "mainwin/accesscodeentry.h"
#include "mainwin/accesslock.h"
#include "support/recordingfeedback.h"

#include <QTest>

class TestAccessLock : public QObject
{
    Q_OBJECT
private slots:
    void codeIsSet_data();
    void codeIsSet();
    void matches_data();
    void matches();
    void lockedOnLoadExactlyWhenCodeSet();
    void activationWithoutCodeUnlocksAndHidesAccess();
    void activationWithCodeKeepsState();
    void rightCodeInSmallLettersUnlocks();
    void wrongCodeStaysLocked();
    void entryCollectsCapitalsFromBlankUp();
};

// By these rows a stored code counts as set when its first character is a letter or a digit. An
// empty code, an all-blank code, or one that begins with a blank, '-' or '#' counts as unset.
void TestAccessLock::codeIsSet_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("set");
    QTest::newRow("blank") << QStringLiteral("        ") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("leading blank") << QStringLiteral(" GREEN  ") << false;
    QTest::newRow("minus first") << QStringLiteral("-GREEN  ") << false;
    QTest::newRow("hash first") << QStringLiteral("#1      ") << false;
    QTest::newRow("zero") << QStringLiteral("0       ") << true;
    QTest::newRow("digits") << QStringLiteral("4711    ") << true;
    QTest::newRow("letters") << QStringLiteral("GREEN   ") << true;
    QTest::newRow("small letters") << QStringLiteral("green   ") << true;
}

void TestAccessLock::codeIsSet()
{
    QFETCH(QString, stored);
    QFETCH(bool, set);
    QCOMPARE(AccessLock::isCodeSet(stored), set);
}

// Matching ignores letter case on either side, blanks around the typed code and the blanks that
// pad the stored one. A typed prefix or a longer code fails, and so does nothing typed.
void TestAccessLock::matches_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("match");
    QTest::newRow("same") << QStringLiteral("GREEN") << QStringLiteral("GREEN   ") << true;
    QTest::newRow("small letters typed") << QStringLiteral("green") << QStringLiteral("GREEN   ") << true;
    QTest::newRow("small letters stored") << QStringLiteral("GREEN") << QStringLiteral("green   ") << true;
    QTest::newRow("blanks around") << QStringLiteral(" GREEN ") << QStringLiteral("GREEN   ") << true;
    QTest::newRow("shorter") << QStringLiteral("GREE") << QStringLiteral("GREEN   ") << false;
    QTest::newRow("longer") << QStringLiteral("GREENS") << QStringLiteral("GREEN   ") << false;
    QTest::newRow("nothing typed") << QString() << QStringLiteral("GREEN   ") << false;
}

void TestAccessLock::matches()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, match);
    QCOMPARE(AccessLock::matches(typed, stored), match);
}

void TestAccessLock::lockedOnLoadExactlyWhenCodeSet()
{
    AccessLock lock;
    lock.load(QStringLiteral("GREEN   "));
    QVERIFY(lock.isLocked());
    lock.load(QStringLiteral("        "));
    QVERIFY(!lock.isLocked());
}

// With no code set, activation returns false and also unlocks a lock that was set by hand.
void TestAccessLock::activationWithoutCodeUnlocksAndHidesAccess()
{
    AccessLock lock;
    lock.lock();
    QVERIFY(!lock.activated(QStringLiteral("        ")));
    QVERIFY(!lock.isLocked());
}

// With a code, activation returns true and leaves the lock as it finds it: locked stays locked,
// unlocked stays unlocked.
void TestAccessLock::activationWithCodeKeepsState()
{
    AccessLock lock;
    lock.load(QStringLiteral("GREEN   "));
    QVERIFY(lock.activated(QStringLiteral("GREEN   ")));
    QVERIFY(lock.isLocked());
    lock.unlock();
    QVERIFY(lock.activated(QStringLiteral("GREEN   ")));
    QVERIFY(!lock.isLocked());
}

void TestAccessLock::rightCodeInSmallLettersUnlocks()
{
    RecordingFeedback feedback;
    AccessLock lock;
    lock.load(QStringLiteral("GREEN   "));
    QVERIFY(lock.tryCode(QStringLiteral("green"), QStringLiteral("GREEN   "), feedback));
    QVERIFY(!lock.isLocked());
    QVERIFY(feedback.messages.isEmpty());
}

// A wrong code keeps the lock and gives exactly one warning, with this fixed text and title.
void TestAccessLock::wrongCodeStaysLocked()
{
    RecordingFeedback feedback;
    AccessLock lock;
    lock.load(QStringLiteral("GREEN   "));
    QVERIFY(!lock.tryCode(QStringLiteral("FAIRWAY"), QStringLiteral("GREEN   "), feedback));
    QVERIFY(lock.isLocked());
    QCOMPARE(feedback.messages.size(), 1);
    QCOMPARE(feedback.messages[0].text, QStringLiteral("Wrong Password. Please Try Again"));
    QCOMPARE(feedback.messages[0].title, QStringLiteral("Attention"));
    QCOMPARE(feedback.messages[0].icon, Feedback::Icon::Warning);
}

// Typing g, r, backspace, e, tab, e, blank, n gives "GREE N". Letters are raised to capitals, the
// blank is kept, and backspace does not remove the r before it.
void TestAccessLock::entryCollectsCapitalsFromBlankUp()
{
    AccessCodeEntry entry;
    for (QChar key : QStringLiteral("gr\be\te n"))
        entry.type(key);
    QCOMPARE(entry.collected(), QStringLiteral("GREE N")); // backspace and tab are not collected
    entry.clear();
    QCOMPARE(entry.collected(), QString());
}

QTEST_APPLESS_MAIN(TestAccessLock)
#include "tst_accesslock.moc"
