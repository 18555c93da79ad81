// The booking rules of a save, in the order the sheet applies them, and what a save writes.
#include "bookingfixture.h"

#include "store/fileerror.h"

#include <QFile>

class TestSaveRules : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void newMemberBooking();
    void joiningNames();
    void guestGroup();
    void operatorShrinksGroup();
    void timeReservedReloads();
    void eighteenHoleKeepsNames();
    void fullFileChangesNothing();
};

namespace {
// "07:00/3/102;08:00/2/101": time, players and member of bookings already made.
void book(BookingFixture& f, const QString& bookings)
{
    // Entries are split on ';' with empty parts skipped, so an empty string books nothing; each
    // entry is read as time/players/member.
    for (const QString& entry : bookings.split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(u'/');
        f.addBooking(BookingFixture::Tuesday, parts[0], parts[1].toInt(), parts[2].toInt());
    }
}

// Returns the player count of the first active booking at the given time on the fixture's Tuesday,
// skipping cancelled records; 0 means nothing active is booked there.
int playersAt(BookingFixture& f, const QString& time)
{
    for (const int number : f.data->bookings().ofDate(BookingFixture::Tuesday)) {
        const BookingRecord b = f.booking(number);
        if (!b.isCancelled() && b.TeeTime == Conversions::timeToMinutes(time))
            return b.Players;
    }
    return 0;
}
} // namespace

// Each row describes one save: settings, bookings already on the file, what is picked, and the
// expected note, message and player count at that time afterwards.
void TestSaveRules::rules_data()
{
    // "M" is member entry and "C" is counter (operator) entry; the blank mode is tested on its own
    // rows.
    QTest::addColumn<QString>("entryMode");
    QTest::addColumn<int>("member");
    QTest::addColumn<QString>("booked");
    QTest::addColumn<QString>("allowTwosomes");
    QTest::addColumn<QString>("singleWithThree");
    QTest::addColumn<int>("twosomesAM");
    QTest::addColumn<int>("twosomesPM");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("players");
    QTest::addColumn<QString>("guestName");
    QTest::addColumn<QString>("note");
    // Notes and messages are two separate feedback channels: f.notes() and
    // f.feedback.messageTexts().
    QTest::addColumn<QString>("message");
    // The players expected at the time after the save; 0 means nothing was booked there.
    QTest::addColumn<int>("playersAfter");

    const int smith = BookingFixture::Smith;
    const QString single = "Must team up with existing threesome";
    const QString noTwosomes = "Sorry, no twosomes allowed";
    const QString none = "No available times for twosomes. Team up with existing twosome";
    const QString pm = "PM times available for twosomes or team up with existing twosome";
    const QString am = "AM times available for twosomes or team up with existing twosome";
    const QString notMine = "Cannot replace other member's tee-time!";

    // entry, member, booked, twosomes, single+3, AM, PM, time, n, guest, note, message, players after
    QTest::newRow("single refused") << "M" << smith << ""
                                    << "Y"
                                    << "Y" << 2 << 2 << "07:00" << 1 << "" << single << "" << 0;
    // Member 102 already has a threesome at 07:00, so Smith's 4 makes a full foursome.
    QTest::newRow("single joins threesome") << "M" << smith << "07:00/3/102"
                                            << "Y"
                                            << "Y" << 2 << 2 << "07:00" << 4 << ""
                                            << ""
                                            << "" << 4;
    // With AllowSingleWithThree "N" the join is refused with a note, and the threesome stays at 3.
    QTest::newRow("single with threesome not allowed") << "M" << smith << "07:00/3/102"
                                                       << "Y"
                                                       << "N" << 2 << 2 << "07:00" << 4 << ""
                                                       << "Grouping single with 3-some not allowed!"
                                                       << "" << 3;
    QTest::newRow("twosome joins twosome") << "M" << smith << "07:00/2/102"
                                           << "Y"
                                           << "Y" << 2 << 2 << "07:00" << 4 << ""
                                           << ""
                                           << "" << 4;
    QTest::newRow("no twosomes") << "M" << smith << ""
                                 << "N"
                                 << "Y" << 2 << 2 << "07:00" << 2 << "" << noTwosomes << "" << 0;
    // The booked foursome belongs to member 101, the sheet's own member; the twosome refusal still
    // applies, and the existing 4 stay.
    QTest::newRow("no twosomes on a booked row") << "M" << smith << "07:00/4/101"
                                                 << "N"
                                                 << "Y" << 2 << 2 << "07:00" << 2 << "" << noTwosomes << "" << 4;
    // Two morning twosomes (08:00, 09:00) fill the AM limit of 2, while one afternoon twosome
    // leaves room under the PM limit of 2, so the note points to PM.
    QTest::newRow("morning full, afternoon free") << "M" << smith << "08:00/2/102;09:00/2/103;13:00/2/102"
                                                  << "Y"
                                                  << "Y" << 2 << 2 << "07:00" << 2 << "" << pm << "" << 0;
    // The same file as the previous row; 14:00 is in the afternoon, which still has room, so the
    // twosome is booked.
    QTest::newRow("afternoon twosome accepted") << "M" << smith << "08:00/2/102;09:00/2/103;13:00/2/102"
                                                << "Y"
                                                << "Y" << 2 << 2 << "14:00" << 2 << ""
                                                << ""
                                                << "" << 2;
    // Two twosomes in each half fill both limits of 2, so a new twosome can only join an existing
    // one.
    QTest::newRow("both full") << "M" << smith << "08:00/2/102;09:00/2/103;13:00/2/102;14:00/2/103"
                               << "Y"
                               << "Y" << 2 << 2 << "15:00" << 2 << "" << none << "" << 0;
    // Three morning twosomes against a limit of 1: being over the limit refuses the same way as
    // reaching it.
    QTest::newRow("morning above its limit still refuses") << "M" << smith << "08:00/2/102;09:00/2/103;10:00/2/102"
                                                           << "Y"
                                                           << "Y" << 1 << 2 << "07:00" << 2 << "" << pm << "" << 0;
    QTest::newRow("afternoon above its limit still refuses") << "M" << smith << "13:00/2/102;14:00/2/103"
                                                             << "Y"
                                                             << "Y" << 2 << 1 << "15:00" << 2 << "" << am << "" << 0;
    QTest::newRow("both above their limits") << "M" << smith << "08:00/2/102;09:00/2/103;13:00/2/102;14:00/2/103"
                                             << "Y"
                                             << "Y" << 1 << 1 << "07:00" << 2 << "" << none << "" << 0;
    // Limits of 0 in both halves leave no room for a twosome at any time.
    QTest::newRow("limits never set") << "M" << smith << ""
                                      << "Y"
                                      << "Y" << 0 << 0 << "07:00" << 2 << "" << none << "" << 0;
    // The 12:00 twosome fills the morning limit of 1, so 11:00 is refused and the afternoon is
    // offered.
    QTest::newRow("12:00 counts as morning") << "M" << smith << "12:00/2/102"
                                             << "Y"
                                             << "Y" << 1 << 1 << "11:00" << 2 << "" << pm << "" << 0;
    // Smith changing member 102's foursome to 3 is refused with a message, not a note, and the 4
    // remain.
    QTest::newRow("another member's group") << "M" << smith << "07:00/4/102"
                                            << "Y"
                                            << "Y" << 2 << 2 << "07:00" << 3 << ""
                                            << "" << notMine << 4;
    QTest::newRow("own group changed") << "M" << smith << "07:00/4/101"
                                       << "Y"
                                       << "Y" << 2 << 2 << "07:00" << 3 << ""
                                       << ""
                                       << "" << 3;
    // The guest entry needs a first guest name; without one a message is shown and nothing is
    // booked.
    QTest::newRow("guest without a name") << "M" << BookingFixture::Guests << ""
                                          << "Y"
                                          << "Y" << 2 << 2 << "07:08" << 4 << ""
                                          << ""
                                          << "Enter a Name" << 0;
    QTest::newRow("guest with a name") << "M" << BookingFixture::Guests << ""
                                       << "Y"
                                       << "Y" << 2 << 2 << "07:08" << 4 << "VISITOR"
                                       << ""
                                       << "" << 4;
    // The guest entry is not held to AllowTwosomes or the twosome limits.
    QTest::newRow("guest entry books a twosome past the limits") << "M" << BookingFixture::Guests << ""
                                                                 << "N"
                                                                 << "Y" << 0 << 0 << "07:08" << 2 << "VISITOR"
                                                                 << ""
                                                                 << "" << 2;
    // 0 and 5 players book nothing and make one beep, which rules() checks.
    QTest::newRow("no players") << "M" << smith << ""
                                << "Y"
                                << "Y" << 2 << 2 << "07:00" << 0 << ""
                                << ""
                                << "" << 0;
    QTest::newRow("five players") << "C" << smith << ""
                                  << "Y"
                                  << "Y" << 2 << 2 << "07:00" << 5 << ""
                                  << ""
                                  << "" << 0;
    // At the counter a single is booked without the member grouping rules.
    QTest::newRow("operator books a single") << "C" << smith << ""
                                             << "Y"
                                             << "Y" << 2 << 2 << "07:00" << 1 << ""
                                             << ""
                                             << "" << 1;
    QTest::newRow("operator books a twosome past the limits") << "C" << smith << "08:00/2/102"
                                                              << "N"
                                                              << "Y" << 0 << 0 << "07:00" << 2 << ""
                                                              << ""
                                                              << "" << 2;
    QTest::newRow("operator changes another member's group") << "C" << smith << "07:00/4/102"
                                                             << "Y"
                                                             << "Y" << 2 << 2 << "07:00" << 3 << ""
                                                             << ""
                                                             << "" << 3;
    // Blank entry mode still refuses to change another member's group.
    QTest::newRow("blank entry mode keeps ownership") << "" << smith << "07:00/4/102"
                                                      << "Y"
                                                      << "Y" << 2 << 2 << "07:00" << 3 << ""
                                                      << "" << notMine << 4;
    // Blank entry mode applies no grouping rules, so a single is booked with twosomes off and no
    // limits.
    QTest::newRow("blank entry mode has no grouping rules") << "" << smith << ""
                                                            << "N"
                                                            << "Y" << 0 << 0 << "07:00" << 1 << ""
                                                            << ""
                                                            << "" << 1;
}

void TestSaveRules::rules()
{
    QFETCH(QString, entryMode);
    QFETCH(int, member);
    QFETCH(QString, booked);
    QFETCH(QString, allowTwosomes);
    QFETCH(QString, singleWithThree);
    QFETCH(int, twosomesAM);
    QFETCH(int, twosomesPM);
    QFETCH(QString, time);
    QFETCH(int, players);
    QFETCH(QString, guestName);
    QFETCH(QString, note);
    QFETCH(QString, message);
    QFETCH(int, playersAfter);

    BookingFixture f;
    f.configure([&](SettingsRecord& s) {
        s.EntryMode = entryMode;
        s.AllowTwosomes = allowTwosomes;
        s.AllowSingleWithThree = singleWithThree;
        // The settings fields are 16-bit, so the int test values are narrowed here.
        s.TwosomesAM = qint16(twosomesAM);
        s.TwosomesPM = qint16(twosomesPM);
    });
    book(f, booked);
    // The member is passed as the typed code text, the same way the sheet receives it.
    auto sheet = f.openSheet(QString::number(member));
    BookingFixture::pick(*sheet, time, players);
    // Set on every row; it only matters on the guest-entry rows.
    sheet->entries().guestNames[0] = guestName;
    // Clears whatever opening the sheet and picking reported, so only the save's feedback is
    // compared.
    f.feedback.clear();
    sheet->save();

    // At most one note is expected; an empty column means the save gives none.
    QCOMPARE(f.notes(), note.isEmpty() ? QStringList() : QStringList{note});
    QCOMPARE(f.feedback.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(playersAt(f, time), playersAfter);
    // Beeps are checked only for the invalid counts, 0 and 5 players.
    if (players == 0 || players == 5)
        QCOMPARE(f.feedback.beeps, 1);
}

void TestSaveRules::newMemberBooking()
{
    BookingFixture f;
    auto sheet = f.openSheet("101");
    BookingFixture::pick(*sheet, "07:30", 3);
    SheetEntries& e = sheet->entries();
    e.carts = "1";
    // The spaces are typed on purpose; the stored name is compared trimmed.
    e.partners[0] = " GREEN ";
    e.partners[1] = "WHITE";
    // An empty third partner leaves Player4 blank.
    e.partners[2] = "";
    sheet->save();

    QCOMPARE(f.data->bookings().count(), 1);
    const BookingRecord b = f.booking(1);
    QCOMPARE(b.MemberCode, BookingFixture::Smith);
    // MemberClass 0 is taken from Smith's member record, set up by the fixture.
    QCOMPARE(b.MemberClass, 0);
    QCOMPARE(b.DateCode, BookingFixture::Tuesday);
    // 07:30 is stored as minutes: 7 × 60 + 30 = 450.
    QCOMPARE(b.TeeTime, 450);
    QCOMPARE(b.Players, 3);
    QCOMPARE(b.Carts, 1);
    QCOMPARE(b.OrderKey, 0);
    // The booker's first name goes to FirstName and the surname to Player1; the partner boxes fill
    // Player2 to Player4 in order.
    QCOMPARE(b.FirstName.trimmed(), QStringLiteral("JOHN"));
    QCOMPARE(b.Player1.trimmed(), QStringLiteral("SMITH"));
    QCOMPARE(b.Player2.trimmed(), QStringLiteral("GREEN"));
    QCOMPARE(b.Player3.trimmed(), QStringLiteral("WHITE"));
    QCOMPARE(b.Player4.trimmed(), QString());
    QVERIFY(!b.isCancelled());
    // The day index knows the new booking and the sheet shows it after the reload.
    QCOMPARE(f.data->bookings().ofDate(BookingFixture::Tuesday), std::vector<int>{1});
    // The row name joins surname, first name and partners, each followed by a space, which leaves
    // a trailing space.
    QCOMPARE(sheet->row(BookingFixture::rowOf(*sheet, "07:30")).name, QStringLiteral("SMITH JOHN GREEN WHITE "));
    // The grid stays on the booked row.
    QCOMPARE(sheet->currentRow(), BookingFixture::rowOf(*sheet, "07:30"));
    QCOMPARE(sheet->takeFocus(), TeeSheet::Focus::Grid);
}

void TestSaveRules::joiningNames()
{
    BookingFixture f;
    // Jones holds a threesome at 07:00 and Brown a twosome at 08:00, both booked by other members.
    const int threesome = f.addBooking(BookingFixture::Tuesday, "07:00", 3, BookingFixture::Jones);
    const int twosome = f.addBooking(BookingFixture::Tuesday, "08:00", 2, BookingFixture::Brown);
    auto sheet = f.openSheet("101");

    BookingFixture::pick(*sheet, "07:00", 4);
    sheet->save();
    BookingRecord b = f.booking(threesome);
    // Smith joins the threesome in the first free slot, the fourth.
    QCOMPARE(b.Player4.trimmed(), QStringLiteral("SMITH"));
    QCOMPARE(b.MemberCode, BookingFixture::Jones); // the group stays its booker's

    BookingFixture::pick(*sheet, "08:00", 4);
    // With BROWN and one more slot taken, SMITH goes to the third slot and partners[2] fills the
    // fourth.
    sheet->entries().partners[2] = "GREEN";
    sheet->save();
    b = f.booking(twosome);
    QCOMPARE(b.Player1.trimmed(), QStringLiteral("BROWN"));
    QCOMPARE(b.Player3.trimmed(), QStringLiteral("SMITH"));
    QCOMPARE(b.Player4.trimmed(), QStringLiteral("GREEN"));
    QCOMPARE(b.Players, 4);
}

void TestSaveRules::guestGroup()
{
    BookingFixture f;
    f.configure([](SettingsRecord& s) { s.EntryMode = QStringLiteral("C"); });
    // With counter entry and no member code typed, the sheet opens on the guest entry.
    auto sheet = f.openSheet(QString()); // no member typed: the guest entry
    QVERIFY(sheet->guestFrameShown());
    BookingFixture::pick(*sheet, "09:00", 4);
    SheetEntries& e = sheet->entries();
    e.carts = "3"; // guests may take more than two carts
    e.guestNames = {"ANNE", "BEN", "CARL", "DORA"};
    // Only two card boxes exist; they are stored in GuestCard1 and GuestCard2.
    e.guestCards = {"4111", "555-1234"};
    sheet->save();
    BookingRecord b = f.booking(1);
    QCOMPARE(b.MemberCode, BookingFixture::Guests);
    // The guest booking gets class 5 and no FirstName, unlike the member booking above.
    QCOMPARE(b.MemberClass, 5);
    QCOMPARE(b.FirstName.trimmed(), QString());
    QCOMPARE(b.Player1.trimmed(), QStringLiteral("ANNE"));
    QCOMPARE(b.Player2.trimmed(), QStringLiteral("BEN"));
    QCOMPARE(b.Player3.trimmed(), QStringLiteral("CARL"));
    QCOMPARE(b.Player4.trimmed(), QStringLiteral("DORA"));
    QCOMPARE(b.GuestCard1.trimmed(), QStringLiteral("4111"));
    QCOMPARE(b.GuestCard2.trimmed(), QStringLiteral("555-1234"));
    QCOMPARE(b.Carts, 3);

    // Picking the group shows its names; a smaller group keeps them whatever the boxes say.
    sheet->pickRow(BookingFixture::rowOf(*sheet, "09:00"), TeeSheet::PickBy::Enter);
    QCOMPARE(e.guestNames[0], QStringLiteral("ANNE"));
    QCOMPARE(e.guestCards[1], QStringLiteral("555-1234"));
    QCOMPARE(e.players, QStringLiteral("4"));
    // Shrinking to 2 while retyping the first name: the count changes, but the stored names do
    // not.
    e.players = "2";
    e.guestNames[0] = "ZED";
    sheet->save();
    b = f.booking(1);
    QCOMPARE(b.Players, 2);
    QCOMPARE(b.Player1.trimmed(), QStringLiteral("ANNE"));
}

void TestSaveRules::operatorShrinksGroup()
{
    BookingFixture f;
    f.configure([](SettingsRecord& s) { s.EntryMode = QStringLiteral("C"); });
    const int number = f.addBooking(BookingFixture::Tuesday, "07:00", 4, BookingFixture::Jones);
    auto sheet = f.openSheet("101");
    // A click on the group makes its member the current one, as typing the code would.
    BookingFixture::pick(*sheet, "07:00", 3);
    QCOMPARE(sheet->state().memberCode, BookingFixture::Jones);
    // memberText is set to the bare code here, while opening the sheet with a code gives it a
    // leading space.
    QCOMPARE(sheet->entries().memberText, QStringLiteral("102"));
    QCOMPARE(sheet->state().selectedBooking, number);
    sheet->entries().partners[0] = "KING";
    // KING replaces the second slot, and JONES keeps the first.
    sheet->save();
    const BookingRecord b = f.booking(number);
    QCOMPARE(b.Players, 3);
    QCOMPARE(b.Player1.trimmed(), QStringLiteral("JONES"));
    QCOMPARE(b.Player2.trimmed(), QStringLiteral("KING"));
}

void TestSaveRules::timeReservedReloads()
{
    BookingFixture f;
    auto sheet = f.openSheet("101");
    BookingFixture::pick(*sheet, "07:00", 4);
    // Another workstation takes the time after this sheet was loaded.
    f.addBooking(BookingFixture::Tuesday, "07:00", 3, BookingFixture::Jones);
    // A settings counter read before the save, to show that the refused save leaves it unchanged.
    const qint32 men = f.data->settings().MenPlayers[2];
    sheet->save();
    QCOMPARE(f.feedback.messageTexts(), QStringList{"Time Reserved!"});
    QCOMPARE(f.activeAt(BookingFixture::Tuesday, "07:00"), 1);
    QCOMPARE(f.data->bookings().count(), 1);
    QCOMPARE(f.data->settings().MenPlayers[2], men);
    // Smith's Rounds count only goes up for a booking that is actually made.
    QCOMPARE(f.member(BookingFixture::Smith).Rounds, 0);
    // The row now shows the other workstation's 3 players, so the sheet was loaded again from the
    // file.
    QCOMPARE(sheet->row(BookingFixture::rowOf(*sheet, "07:00")).players, QStringLiteral("3"));
}

void TestSaveRules::eighteenHoleKeepsNames()
{
    BookingFixture f;
    auto sheet = f.openSheet("101");
    BookingFixture::pick(*sheet, "07:00", 3);
    SheetEntries& e = sheet->entries();
    e.carts = "2";
    e.partners[0] = "GREEN";
    // Ticking eighteen holes keeps the group's boxes after the save, ready for a second booking.
    e.eighteenHoles = true;
    sheet->save();
    QCOMPARE(e.players, QStringLiteral("3"));
    QCOMPARE(e.partners[0], QStringLiteral("GREEN"));
    // Only carts and the tick are cleared; players and partners stay for the next time.
    QCOMPARE(e.carts, QString());
    QVERIFY(!e.eighteenHoles);

    // The same group at a second time, without the tick: every box is emptied afterwards.
    sheet->pickRow(BookingFixture::rowOf(*sheet, "11:30"), TeeSheet::PickBy::Click);
    sheet->save();
    QCOMPARE(f.booking(2).Player2.trimmed(), QStringLiteral("GREEN"));
    // The second booking has no carts because the carts box was cleared after the first save.
    QCOMPARE(f.booking(2).Carts, 0);
    for (const QString& box : {e.time, e.players, e.carts, e.partners[0], e.partners[1], e.partners[2]})
        QCOMPARE(box, QString());
}

void TestSaveRules::fullFileChangesNothing()
{
    BookingFixture f;
    // 32767 records of other dates: the file is full.
    {
        QFile resbook(f.data->dataPath(DataSet::BookingsFile));
        QVERIFY(resbook.open(QIODevice::ReadWrite));
        // Resizing to MaxRecords × BookingRecord::Length bytes makes the file hold the most
        // records it can take.
        QVERIFY(resbook.resize(qint64(RecordFile::MaxRecords) * BookingRecord::Length));
    }
    auto sheet = f.openSheet("101");
    const SettingsRecord before = f.data->settings();
    BookingFixture::pick(*sheet, "07:00", 4);
    sheet->entries().carts = "1";
    sheet->save();
    QCOMPARE(f.feedback.messageTexts(),
             QStringList{"The tee-time file is full. Old tee times must be purged before new ones can be booked."});
    // The count stays at MaxRecords, so no record was appended or reused.
    QCOMPARE(f.data->bookings().count(), RecordFile::MaxRecords);
    QCOMPARE(f.member(BookingFixture::Smith).Rounds, 0);
    // The refused save updates neither the player counters nor the monthly cart counters.
    QCOMPARE(f.data->settings().MenPlayers, before.MenPlayers);
    QCOMPARE(f.data->settings().MonthCarts, before.MonthCarts);
    // The sheet row at 07:00 stays free.
    QVERIFY(!sheet->row(BookingFixture::rowOf(*sheet, "07:00")).isBooked());
}

QTEST_GUILESS_MAIN(TestSaveRules)
#include "tst_saverules.moc"
