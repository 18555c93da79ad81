// Record layouts checked against images laid out byte by byte in the test.
#include "store/ansicodec.h"
#include "store/bookingrecord.h"
#include "store/cartrecord.h"
#include "store/memberrecord.h"
#include "store/restrictionrecord.h"
#include "store/settingsrecord.h"

#include <QTest>

namespace {
// Writes value as two bytes, low byte first, as the record images expect; e.g. 31000 (0x7918)
// becomes 0x18 then 0x79, and -2 becomes 0xFE then 0xFF.
void put16(QByteArray& b, int offset, int value)
{
    b[offset] = char(value & 0xFF);
    b[offset + 1] = char((value >> 8) & 0xFF);
}
// Writes the low four bytes of value, lowest first, so -3 becomes 0xFD 0xFF 0xFF 0xFF and 70000
// needs all of its low three bytes.
void put32(QByteArray& b, int offset, qint64 value)
{
    for (int i = 0; i < 4; ++i)
        b[offset + i] = char((value >> (8 * i)) & 0xFF);
}
// Fills exactly length bytes: the text's characters, then spaces, so an empty text gives an
// all-space field and a longer text is cut; no terminator is written.
void putText(QByteArray& b, int offset, const char* text, int length)
{
    const int n = int(strlen(text));
    for (int i = 0; i < length; ++i)
        b[offset + i] = i < n ? text[i] : ' ';
}
} // namespace

// Each slot builds or encodes a record image on its own and compares it byte for byte; the slots
// share no state.
class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    void settingsFieldsAtTheirOffsets();
    void blankSettingsHasSpacesInTheTwoReservedRanges();
    void settingsReservedRangesSurviveARewrite();
    void memberFieldsAtTheirOffsets();
    void memberReservedRangesSurviveARewrite();
    void blankMemberHasBlankReservedStrings();
    void bookingFieldsAtTheirOffsets();
    void cartRecord();
    void restrictionFieldsAndReservedSeriesNumber();
    void restrictionEntryAtTime_data();
    void restrictionEntryAtTime();
    void stringsArePaddedOrCut();
    void windows1252Text_data();
    void windows1252Text();
};

void TestRecords::settingsFieldsAtTheirOffsets()
{
    // Bytes not written below stay zero, so the closing encode comparison also needs every unset
    // byte, such as 9, 70–71 or 82–83, to come back as zero.
    QByteArray b(2241, '\0');
    putText(b, 0, "SECRET", 8);
    putText(b, 8, "M", 1);
    putText(b, 10, "A", 1);
    put16(b, 11, 4);
    putText(b, 13, "/srv/club/", 40);
    put16(b, 53, 31000);
    put16(b, 55, 999);
    putText(b, 69, "Y", 1);
    put16(b, 72, 420);
    put16(b, 74, 1080);
    put16(b, 76, 1);
    put16(b, 78, 7);
    put16(b, 80, 12);
    const float interval = 7.5f; // 0x40F00000
    // The float is stored lowest byte first, so its bytes go in the reverse order of the hex value
    // in the comment above.
    b[84] = 0x00;
    b[85] = 0x00;
    b[86] = char(0xF0);
    b[87] = 0x40;
    // These arrays hold 32-bit values, and the blocks used here start 212 bytes apart, e.g. 1360 −
    // 1148; index times 4 gives the slot.
    put32(b, 88 + 2 * 4, 11);       // MenPlayers, March
    put32(b, 300 + 2 * 4, 4);       // LadiesPlayers, March
    put32(b, 1148 + 11 * 4, 70000); // ClassBPlayers, December
    put32(b, 1360 + 2 * 4, 2);      // MonthCarts, March
    put32(b, 1572, -3);             // MonthCancellations, January
    // Day restriction arrays hold 16-bit values; Sunday at 1784 and Saturday at 1928 are 144 bytes
    // apart, six days of 24 bytes, so each day has 12 entries.
    put16(b, 1784 + 2 * 2, 480);    // Sunday, class 1 start
    put16(b, 1928 + 11 * 2, 1020);  // Saturday, class 5 end
    // One letter per weekday in 1952–1958; the four flags from 1959 decode in the order
    // NamesInFoursome, AllowCarts, AllowTwosomes, AllowSingleWithThree.
    putText(b, 1952, "IRIIIIR", 7);
    putText(b, 1959, "YNYN", 4);
    put16(b, 1963, 3);
    put16(b, 1965, -2);
    putText(b, 1967, "Norvane Golf Club", 42);
    putText(b, 2009, "Y", 1);
    putText(b, 2161, "club@example.org", 40);
    putText(b, 2201, "mail.example.org", 40);

    const SettingsRecord s = SettingsRecord::decode(b);
    // Text fields decode with their padding kept, so this eight-byte field compares with its two
    // trailing spaces; wider fields are trimmed before comparing.
    QCOMPARE(s.AccessCode, QStringLiteral("SECRET  "));
    QCOMPARE(s.EntryMode, QStringLiteral("M"));
    QCOMPARE(s.CodeSelection, QStringLiteral("A"));
    QCOMPARE(s.CodeDigits, 4);
    QCOMPARE(s.HostDirectory.trimmed(), QStringLiteral("/srv/club/"));
    QCOMPARE(s.SeriesCounter, 31000);
    QCOMPARE(s.GuestEntryNumber, 999);
    QCOMPARE(s.HelpPrompts, QStringLiteral("Y"));
    QCOMPARE(s.FirstTeeTime, 420);
    QCOMPARE(s.LastTeeTime, 1080);
    QCOMPARE(s.MinLeadDays, 1);
    QCOMPARE(s.MaxLeadDays, 7);
    QCOMPARE(s.CartsAvailable, 12);
    QCOMPARE(s.TeeInterval, interval);
    QCOMPARE(s.MenPlayers[2], 11);
    QCOMPARE(s.LadiesPlayers[2], 4);
    QCOMPARE(s.ClassBPlayers[11], 70000);
    QCOMPARE(s.MonthCarts[2], 2);
    QCOMPARE(s.MonthCancellations[0], -3);
    QCOMPARE(s.RestrictSun[2], 480);
    QCOMPARE(s.RestrictSat[11], 1020);
    QCOMPARE(s.RandomSortDays[1], QStringLiteral("R"));
    QCOMPARE(s.RandomSortDays[6], QStringLiteral("R"));
    QCOMPARE(s.RandomSortDays[0], QStringLiteral("I"));
    QCOMPARE(s.NamesInFoursome, QStringLiteral("Y"));
    QCOMPARE(s.AllowCarts, QStringLiteral("N"));
    QCOMPARE(s.AllowTwosomes, QStringLiteral("Y"));
    QCOMPARE(s.AllowSingleWithThree, QStringLiteral("N"));
    QCOMPARE(s.TwosomesAM, 3);
    QCOMPARE(s.TwosomesPM, -2);
    QCOMPARE(s.ClubName.trimmed(), QStringLiteral("Norvane Golf Club"));
    QCOMPARE(s.HideDesktop, QStringLiteral("Y"));
    QCOMPARE(s.EmailAddress.trimmed(), QStringLiteral("club@example.org"));
    QCOMPARE(s.SmtpServer.trimmed(), QStringLiteral("mail.example.org"));
    // classPlayers(1) yields the same contents as LadiesPlayers, and restriction(6) those of
    // RestrictSat.
    QCOMPARE(*s.classPlayers(1), s.LadiesPlayers);
    QCOMPARE(s.restriction(6), s.RestrictSat);
    // Encoding the decoded record must reproduce all 2241 bytes, which checks each offset above in
    // the write direction too.
    QCOMPARE(s.encode(), b);
}

void TestRecords::blankSettingsHasSpacesInTheTwoReservedRanges()
{
    // Besides the text fields, the spaces cover 57–66 and 2086–2160, which the field test above
    // leaves unset; every other byte of a blank record is zero.
    QByteArray expected(2241, '\0');
    for (auto [offset, length] : {std::pair{0, 8},
                                  {8, 1},
                                  {9, 1},
                                  {10, 1},
                                  {13, 40},
                                  {57, 10},
                                  {69, 3},
                                  {1952, 11},
                                  {1967, 42},
                                  {2009, 1},
                                  {2086, 75},
                                  {2161, 80}})
        putText(expected, offset, "", length);
    QCOMPARE(SettingsRecord::blank().encode(), expected);
}

void TestRecords::settingsReservedRangesSurviveARewrite()
{
    // The patterns put into 57–68 and 2010–2160 are neither spaces nor zero, so a rewrite that
    // filled those bytes from defaults would be caught.
    QByteArray b = SettingsRecord::blank().encode();
    for (int i = 57; i < 69; ++i)
        b[i] = char(0xA0 + i % 16);
    for (int i = 2010; i < 2161; ++i)
        b[i] = char(i % 251);
    SettingsRecord s = SettingsRecord::decode(b);
    s.TeeInterval = 8;
    s.ClubName = QStringLiteral("Other Club");
    const QByteArray rewritten = s.encode();
    // Only these ranges are compared, because TeeInterval and ClubName were changed and the bytes
    // for those fields differ.
    QCOMPARE(rewritten.mid(57, 12), b.mid(57, 12));
    QCOMPARE(rewritten.mid(2010, 151), b.mid(2010, 151));
}

void TestRecords::memberFieldsAtTheirOffsets()
{
    QByteArray b(1487, '\0');
    putText(b, 0, "JOHN", 12);
    putText(b, 12, "SMITHSON", 15);
    putText(b, 27, "12 FAIRWAY ROAD", 32);
    putText(b, 59, "john@example.org", 32);
    putText(b, 91, "NORVANE, ON", 32);
    putText(b, 123, "K0L 1A0", 10);
    putText(b, 133, "555-0100", 12);
    putText(b, 145, "555-0199", 12);
    putText(b, 159, "X", 1);
    put16(b, 160, 3);
    putText(b, 162, "4111111111111111", 20);
    put16(b, 188, 1234);
    put16(b, 190, -1);
    const MemberRecord m = MemberRecord::decode(b);
    // FirstName is 12 bytes and LastName 15, both kept with padding on decode.
    QCOMPARE(m.FirstName, QStringLiteral("JOHN        "));
    QCOMPARE(m.LastName, QStringLiteral("SMITHSON       "));
    QCOMPARE(m.Street.trimmed(), QStringLiteral("12 FAIRWAY ROAD"));
    QCOMPARE(m.Email.trimmed(), QStringLiteral("john@example.org"));
    QCOMPARE(m.CityState.trimmed(), QStringLiteral("NORVANE, ON"));
    QCOMPARE(m.PostalCode.trimmed(), QStringLiteral("K0L 1A0"));
    QCOMPARE(m.Phone1.trimmed(), QStringLiteral("555-0100"));
    QCOMPARE(m.Phone2.trimmed(), QStringLiteral("555-0199"));
    QCOMPARE(m.PurgeMark, QStringLiteral("X"));
    QCOMPARE(m.MemberClass, 3);
    QCOMPARE(m.CreditCard.trimmed(), QStringLiteral("4111111111111111"));
    QCOMPARE(m.MemberCode, 1234);
    QCOMPARE(m.Rounds, -1);
    // For this record nameKey() gives the first five bytes of LastName's text.
    QCOMPARE(m.nameKey(), QByteArray("SMITH"));
    QCOMPARE(m.encode(), b);
}

void TestRecords::memberReservedRangesSurviveARewrite()
{
    // The value depends on the position, (offset + i·7) mod 256, so a range shifted or copied from
    // elsewhere would not match.
    QByteArray b = MemberRecord::blank().encode();
    const std::pair<int, int> reserved[] = {{157, 2},   {182, 6},   {192, 14},  {206, 3},   {209, 18},
                                            {227, 160}, {387, 320}, {707, 40},  {747, 80},  {827, 120},
                                            {947, 178}, {1125, 14}, {1139, 10}, {1149, 338}};
    for (auto [offset, length] : reserved) {
        for (int i = 0; i < length; ++i)
            b[offset + i] = char((offset + i * 7) % 256);
    }
    // MemberCode at 188 and Rounds at 190 lie between the reserved ranges 182–187 and 192–205, so
    // writing them must not spill into either.
    MemberRecord m = MemberRecord::decode(b);
    m.LastName = QStringLiteral("NEWNAME");
    m.Rounds = 12;
    m.MemberCode = 321;
    const QByteArray rewritten = m.encode();
    for (auto [offset, length] : reserved)
        QCOMPARE(rewritten.mid(offset, length), b.mid(offset, length));
}

void TestRecords::blankMemberHasBlankReservedStrings()
{
    // A blank member is not filled evenly: the text ranges hold spaces while 157–158 and 1149–1486
    // hold zeros.
    const QByteArray blank = MemberRecord::blank().encode();
    QCOMPARE(blank.mid(206, 3), QByteArray(3, ' '));
    QCOMPARE(blank.mid(387, 320), QByteArray(320, ' '));
    QCOMPARE(blank.mid(707, 40), QByteArray(40, ' '));
    QCOMPARE(blank.mid(827, 120), QByteArray(120, ' '));
    QCOMPARE(blank.mid(1139, 10), QByteArray(10, ' '));
    QCOMPARE(blank.mid(1149, 338), QByteArray(338, '\0'));
    QCOMPARE(blank.mid(157, 2), QByteArray(2, '\0'));
    QCOMPARE(blank.mid(0, 157), QByteArray(157, ' '));
}

void TestRecords::bookingFieldsAtTheirOffsets()
{
    // The image is 166 bytes; bytes 44–45 are never written and must round-trip as zero.
    QByteArray b(166, '\0');
    put16(b, 0, 999);
    put16(b, 2, 5);
    // The date code is a plain 32-bit value; the test only checks that it comes back unchanged.
    put32(b, 4, 2024 * 420 + 3 * 32 + 3);
    put16(b, 8, 488);
    put16(b, 10, 4);
    put16(b, 12, 7);
    putText(b, 14, "", 12);
    putText(b, 26, "BROWN", 15);
    // The status byte sits at 41, and 'C' there makes isCancelled() true.
    putText(b, 41, "C", 1);
    put16(b, 42, 2);
    putText(b, 46, "GREEN", 15);
    putText(b, 61, "WHITE", 15);
    putText(b, 76, "BLACK", 15);
    putText(b, 91, "", 15);
    putText(b, 106, "VISA 4111", 20);
    putText(b, 126, "555-0123", 20);
    putText(b, 146, "", 20);
    const BookingRecord r = BookingRecord::decode(b);
    QCOMPARE(r.MemberCode, 999);
    QCOMPARE(r.MemberClass, 5);
    QCOMPARE(r.DateCode, 2024 * 420 + 3 * 32 + 3);
    QCOMPARE(r.TeeTime, 488);
    QCOMPARE(r.Players, 4);
    QCOMPARE(r.OrderKey, 7);
    QCOMPARE(r.FirstName, QString(12, u' '));
    QCOMPARE(r.Player1.trimmed(), QStringLiteral("BROWN"));
    QVERIFY(r.isCancelled());
    QCOMPARE(r.Carts, 2);
    QCOMPARE(r.Player2.trimmed(), QStringLiteral("GREEN"));
    QCOMPARE(r.Player3.trimmed(), QStringLiteral("WHITE"));
    QCOMPARE(r.Player4.trimmed(), QStringLiteral("BLACK"));
    QCOMPARE(r.GuestCard1.trimmed(), QStringLiteral("VISA 4111"));
    QCOMPARE(r.GuestCard2.trimmed(), QStringLiteral("555-0123"));
    QCOMPARE(r.encode(), b);
    // A blank booking has spaces over 14–41 (FirstName, Player1 and Status), 46–105 and 106–165,
    // and zeros in the numeric fields and 42–45.
    QCOMPARE(BookingRecord::blank().encode(), [] {
        QByteArray blank(166, '\0');
        for (auto [offset, length] : {std::pair{14, 28}, {46, 60}, {106, 60}})
            putText(blank, offset, "", length);
        return blank;
    }());
}

void TestRecords::cartRecord()
{
    // Six bytes: a 16-bit cart count followed by a 32-bit date code.
    QByteArray b(6, '\0');
    put16(b, 0, 3);
    put32(b, 2, 2026 * 420 + 12 * 32 + 13);
    const CartRecord c = CartRecord::decode(b);
    QCOMPARE(c.AddedCarts, 3);
    QCOMPARE(c.CartDate, 2026 * 420 + 12 * 32 + 13);
    QCOMPARE(c.encode(), b);
}

void TestRecords::restrictionFieldsAndReservedSeriesNumber()
{
    // The offsets used give this layout: four 16-bit Players from 0, four 16-bit Carts from 8, a
    // 32-bit date at 16, four 24-byte names from 20, a flag at 116, StartMin from 117, EndMin from
    // 125 and five 16-bit series numbers from 133.
    QByteArray b(143, '\0');
    put16(b, 0, 40);
    put16(b, 6, 8);
    put16(b, 8, 20);
    put16(b, 14, 2);
    put32(b, 16, 2025 * 420 + 6 * 32 + 14);
    putText(b, 20, "SPRING OPEN", 24);
    putText(b, 44, "", 24);
    putText(b, 68, "", 24);
    putText(b, 92, "MENS LEAGUE", 24);
    putText(b, 116, "Y", 1);
    put16(b, 117, 480);
    put16(b, 123, 1020);
    put16(b, 125, 720);
    put16(b, 131, 1080);
    put16(b, 139, 17);
    put16(b, 141, 4242); // the reserved fifth series number
    RestrictionRecord r = RestrictionRecord::decode(b);
    QCOMPARE(r.Players[0], 40);
    QCOMPARE(r.Players[3], 8);
    QCOMPARE(r.Carts[0], 20);
    QCOMPARE(r.Carts[3], 2);
    QCOMPARE(r.EventDate, 2025 * 420 + 6 * 32 + 14);
    QCOMPARE(r.EventName[0].trimmed(), QStringLiteral("SPRING OPEN"));
    QCOMPARE(r.EventName[3].trimmed(), QStringLiteral("MENS LEAGUE"));
    QCOMPARE(r.SeriesFlag, QStringLiteral("Y"));
    // Entry 0 has players, carts, a name and times, while entry 1 is all zero and blank; hasEntry
    // tells the two apart.
    QVERIFY(r.hasEntry(0));
    QVERIFY(!r.hasEntry(1));
    QCOMPARE(r.EndMin[3], 1080);
    QCOMPARE(r.SeriesNo[3], 17);
    QCOMPARE(r.SeriesNo[4], 4242);
    // totalCarts sums the four Carts: 20 + 0 + 0 + 2 = 22.
    QCOMPARE(r.totalCarts(), 22);
    r.SeriesNo[3] = 18;
    r.EventName[1] = QStringLiteral("CLUB DAY");
    const QByteArray rewritten = r.encode();
    // The fifth series slot keeps the 4242 read from file, while SeriesNo[3] is written as 18,
    // i.e. 0x12 0x00.
    QCOMPARE(rewritten.mid(141, 2), b.mid(141, 2));
    QCOMPARE(rewritten.mid(139, 2), QByteArray("\x12\x00", 2));
}

void TestRecords::restrictionEntryAtTime_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("entry");
    // Entries 0 and 1 span 480–660 and 540–720, start included and end excluded, while entries 2
    // and 3 span 0–0 and hold nothing; 600 lies in both and gets entry 0, 660 is past entry 0 and
    // gets entry 1, and 720 is past both.
    QTest::newRow("before any") << 479 << -1;
    QTest::newRow("start is inside") << 480 << 0;
    QTest::newRow("overlap goes to the lower entry") << 600 << 0;
    QTest::newRow("end is outside the first") << 660 << 1;
    QTest::newRow("end is outside the last") << 720 << -1;
    QTest::newRow("empty entry never holds") << 0 << -1;
}

void TestRecords::restrictionEntryAtTime()
{
    // Only the time arrays are set; every other field stays as blank() leaves it.
    RestrictionRecord r = RestrictionRecord::blank();
    r.StartMin = {480, 540, 0, 0};
    r.EndMin = {660, 720, 0, 0};
    QFETCH(int, minutes);
    QTEST(r.entryAtTime(minutes), "entry");
}

void TestRecords::stringsArePaddedOrCut()
{
    MemberRecord m = MemberRecord::blank();
    // Seventeen characters are cut to FirstName's 12 bytes, and two are padded with 13 spaces to
    // LastName's 15.
    m.FirstName = QStringLiteral("BARTHOLOMEW-JAMES");
    m.LastName = QStringLiteral("LI");
    const QByteArray b = m.encode();
    QCOMPARE(b.mid(0, 12), QByteArray("BARTHOLOMEW-"));
    QCOMPARE(b.mid(12, 15), QByteArray("LI             "));
}

void TestRecords::windows1252Text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("readBack");
    // Characters in the code page map to one byte each and read back unchanged; any other
    // character becomes '?', which reads back as '?'.
    QTest::newRow("latin letters") << QStringLiteral("Müller") << QByteArray("M\xFCller") << QStringLiteral("Müller");
    QTest::newRow("euro and quotes") << QStringLiteral("€“”") << QByteArray("\x80\x93\x94") << QStringLiteral("€“”");
    QTest::newRow("outside the code page") << QStringLiteral("Łódź")
                                           << QByteArray("?\xF3"
                                                         "d?")
                                           << QStringLiteral("?ód?");
    // This character takes two UTF-16 units, yet it encodes to a single '?'.
    QTest::newRow("a character outside the basic plane")
        << QStringLiteral("A\U0001F600B") << QByteArray("A?B") << QStringLiteral("A?B");
}

void TestRecords::windows1252Text()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(AnsiCodec::encode(text), bytes);
    // decode takes a pointer and a length rather than a QByteArray.
    QTEST(AnsiCodec::decode(bytes.constData(), int(bytes.size())), "readBack");
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
