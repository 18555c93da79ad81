/*
 * Drives SignIn, the calendar's member-number entry, through a ClubFixture whose feedback records
 * every message and beep, so each test can check the Outcome of a day click and what the user was
 * told. Digits go in through typeDigit; dayClicked then takes the year, the month, the day
 * button's text and an optional callback that closes an open sheet. In member entry a number, a
 * known member and a day within the lead times are all needed, while operator entry opens any
 * date. Every test builds its own fixture, so no state carries from one test to the next.
 */
#include "clubfixture.h"
#include "mainwin/signin.h"
#include "store/conversions.h"

#include <QTest>

using Outcome = SignIn::Outcome;

class TestSignIn : public QObject
{
    Q_OBJECT
private slots:
    void collectsDigitsOnly();
    void memberEntryWithoutNumber();
    void memberEntryWithUnknownNumber();
    void memberEntryOpensWithinLeadTimes();
    void memberEntryRefusesOutsideLeadTimes_data();
    void memberEntryRefusesOutsideLeadTimes();
    void eachClickSignsInAfresh();
    void buttonWithoutDayDoesNothing();
    void operatorEntryOpensAnyDate_data();
    void operatorEntryOpensAnyDate();
};

namespace {
// Feeds each character to typeDigit and ignores its result, so any non-digits in the text are
// dropped silently.
void type(SignIn& signIn, const QString& text)
{
    for (QChar c : text)
        signIn.typeDigit(c);
}
} // namespace

void TestSignIn::collectsDigitsOnly()
{
    ClubFixture club;
    SignIn signIn(club.context());
    // typeDigit returns true only for a digit it keeps; letters, blanks and signs are refused and
    // leave the collected text as it was.
    QVERIFY(signIn.typeDigit(u'1'));
    QVERIFY(!signIn.typeDigit(u'a'));
    QVERIFY(!signIn.typeDigit(u' '));
    QVERIFY(!signIn.typeDigit(u'-'));
    QVERIFY(signIn.typeDigit(u'9'));
    QCOMPARE(signIn.collected(), QStringLiteral("19"));
}

void TestSignIn::memberEntryWithoutNumber()
{
    ClubFixture club;
    SignIn signIn(club.context());
    bool closed = false;
    // With nothing typed, the click fails before the close callback runs, so an open sheet stays
    // as it is.
    const SignIn::Result result = signIn.dayClicked(2024, 6, QStringLiteral("11"), [&] { closed = true; });
    QCOMPARE(result.outcome, Outcome::NumberMissing);
    QCOMPARE(club.feedback.messages.size(), 1);
    QCOMPARE(club.feedback.messages[0].text, QStringLiteral("Enter Your Membership Number"));
    QCOMPARE(club.feedback.messages[0].title, QStringLiteral("Attention"));
    QCOMPARE(club.feedback.messages[0].icon, Feedback::Icon::Warning);
    QVERIFY(!closed);
}

void TestSignIn::memberEntryWithUnknownNumber()
{
    ClubFixture club;
    SignIn signIn(club.context());
    type(signIn, QStringLiteral("555"));
    const SignIn::Result result = signIn.dayClicked(2024, 6, QStringLiteral("11"));
    QCOMPARE(result.outcome, Outcome::MemberNotFound);
    QCOMPARE(club.feedback.messageTexts(), QStringList{QStringLiteral("Membership Number Not Found")});
    QCOMPARE(club.feedback.messages[0].title, QStringLiteral("Attention"));
    // An unknown number clears what was typed, so the next click starts from nothing.
    QCOMPARE(signIn.collected(), QString());
}

void TestSignIn::memberEntryOpensWithinLeadTimes()
{
    ClubFixture club;
    SignIn signIn(club.context());
    // The leading zero does not stop 0123 from finding the fixture's member.
    type(signIn, QStringLiteral("0123"));
    bool closed = false;
    const SignIn::Result result = signIn.dayClicked(2024, 6, QStringLiteral("11"), [&] { closed = true; });
    QCOMPARE(result.outcome, Outcome::Open);
    // Worked: 2024 × 420 = 850080, plus 6 × 32 = 192, plus 11 gives 850283.
    QCOMPARE(result.dateCode, 2024 * 420 + 6 * 32 + 11);
    QCOMPARE(result.memberCode, ClubFixture::MemberCode);
    QVERIFY(closed);
    QVERIFY(club.feedback.messages.isEmpty());
    QCOMPARE(club.feedback.beeps, 0);
}

void TestSignIn::memberEntryRefusesOutsideLeadTimes_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("message");
    // Today is Monday 10 June 2024; the fixture's lead times are 1 and 7 days.
    const QString exceeds = QStringLiteral("Exceeds Allowed Lead Times\n\n"
                                           "Tee times can be booked from Tuesday 11 June 2024 to Monday 17 June 2024.");
    const QString noRecords = QStringLiteral("No Records Available");
    // Going by these rows, today and yesterday are refused with the lead-time window, while two
    // days back or a day of last month gets only No Records Available.
    QTest::newRow("today") << 6 << 10 << Outcome::ExceedsLeadTimes << exceeds;
    QTest::newRow("yesterday") << 6 << 9 << Outcome::ExceedsLeadTimes << exceeds;
    QTest::newRow("two days back") << 6 << 8 << Outcome::NoRecords << noRecords;
    QTest::newRow("eight days ahead") << 6 << 18 << Outcome::ExceedsLeadTimes << exceeds;
    QTest::newRow("last month") << 5 << 30 << Outcome::NoRecords << noRecords;
}

void TestSignIn::memberEntryRefusesOutsideLeadTimes()
{
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(Outcome, outcome);
    QFETCH(QString, message);
    ClubFixture club;
    SignIn signIn(club.context());
    type(signIn, QStringLiteral("123"));
    bool closed = false;
    const SignIn::Result result = signIn.dayClicked(2024, month, QString::number(day), [&] { closed = true; });
    QCOMPARE(result.outcome, outcome);
    QCOMPARE(club.feedback.messageTexts(), QStringList{message});
    QCOMPARE(club.feedback.messages[0].title, QStringLiteral("Attention"));
    // Each refusal here beeps exactly once, besides showing its single message.
    QCOMPARE(club.feedback.beeps, 1);
    QVERIFY(closed); // the member and the day were known: an open sheet went first
}

void TestSignIn::eachClickSignsInAfresh()
{
    ClubFixture club;
    SignIn signIn(club.context());
    type(signIn, QStringLiteral("123"));
    // A refused click clears the typed number too, so the next click without typing reports
    // NumberMissing instead of reusing 123.
    QCOMPARE(signIn.dayClicked(2024, 6, QStringLiteral("10")).outcome, Outcome::ExceedsLeadTimes);
    QCOMPARE(signIn.dayClicked(2024, 6, QStringLiteral("11")).outcome, Outcome::NumberMissing);
    type(signIn, QStringLiteral("123"));
    QCOMPARE(signIn.dayClicked(2024, 6, QStringLiteral("11")).outcome, Outcome::Open);
    // Opening the day also clears the collected digits.
    QCOMPARE(signIn.collected(), QString());
}

void TestSignIn::buttonWithoutDayDoesNothing()
{
    ClubFixture club;
    club.data.settings().EntryMode = QStringLiteral("O");
    SignIn signIn(club.context());
    bool closed = false;
    // An empty day text, as on a calendar button without a day, gives NoDay even in operator
    // entry, with no callback and no message.
    QCOMPARE(signIn.dayClicked(2024, 6, QString(), [&] { closed = true; }).outcome, Outcome::NoDay);
    QVERIFY(!closed);
    QVERIFY(club.feedback.messages.isEmpty());
}

void TestSignIn::operatorEntryOpensAnyDate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("memberCode");
    QTest::newRow("no number, a past date") << QString() << 1 << 3 << 0;
    QTest::newRow("no number, today") << QString() << 6 << 10 << 0;
    // Operator entry passes the typed number through as the member code even when no member holds
    // it; with nothing typed the code is 0.
    QTest::newRow("a number nobody holds, far ahead") << QStringLiteral("555") << 12 << 31 << 555;
    QTest::newRow("a member's number") << QStringLiteral("123") << 6 << 9 << 123;
}

void TestSignIn::operatorEntryOpensAnyDate()
{
    QFETCH(QString, typed);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, memberCode);
    ClubFixture club;
    club.data.settings().EntryMode = QStringLiteral("O");
    SignIn signIn(club.context());
    type(signIn, typed);
    const SignIn::Result result = signIn.dayClicked(2024, month, QString::number(day));
    QCOMPARE(result.outcome, Outcome::Open);
    // The date code is checked against Conversions::codeOf instead of the formula, so the two must
    // agree for any date.
    QCOMPARE(result.dateCode, Conversions::codeOf(QDate(2024, month, day)));
    QCOMPARE(result.memberCode, memberCode);
    QVERIFY(club.feedback.messages.isEmpty());
}

QTEST_GUILESS_MAIN(TestSignIn)
#include "tst_signin.moc"
