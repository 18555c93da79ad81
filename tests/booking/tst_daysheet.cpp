/*
 * Checks the printed day sheet at two levels. First, DaySheet's static formatters for the heading,
 * booked, tournament, totals and cancellation lines are compared with exact padded strings, so
 * column widths matter: name slots are 15 characters, card numbers 20 and tournament names 24.
 * Then printDay runs against a RecordingPrinter, which keeps each text line with its page,
 * position and weight, each drawn box, and the count of ended documents; the fixture supplies the
 * files, clock and feedback. These later tests cover page breaking, totals, which bookings are
 * left out, printing that leaves an open sheet untouched, and a printer failure answered with
 * Cancel.
 */
#include "booking/daysheet.h"
#include "bookingfixture.h"
#include "reports/recordingprinter.h"

#include <QTest>

namespace {
QString blanks(int n)
{
    return QString(n, u' ');
}
// An empty player slot on a second line is 15 blanks.
const QString NoName = blanks(15);
const QString Event = QStringLiteral("SPRING CUP              "); // 24 characters

BookingRecord booking(int minutes, int players, int carts, const QString& firstName, const QString& player1)
{
    BookingRecord b = BookingRecord::blank();
    b.TeeTime = qint16(minutes);
    b.Players = qint16(players);
    b.Carts = qint16(carts);
    b.FirstName = firstName;
    b.Player1 = player1;
    return b;
}
} // namespace

class TestDaySheet : public QObject
{
    Q_OBJECT
private:
    // Sets operator entry (C) and the club name printed in the heading.
    static void operatorEntry(BookingFixture& fixture)
    {
        fixture.configure([](SettingsRecord& s) {
            s.EntryMode = QStringLiteral("C");
            s.ClubName = QStringLiteral("PINE VALLEY GC");
        });
    }
    // Prints Tuesday for the guest entry straight from the files, with no sheet open.
    static void printTuesday(BookingFixture& fixture, RecordingPrinter& printer)
    {
        SheetState state;
        state.date = BookingFixture::Tuesday;
        state.memberCode = BookingFixture::Guests;
        DaySheet::printDay(*fixture.data, fixture.clock, fixture.feedback, state, &printer);
    }
    // Adds one tournament entry for Tuesday and checks that the append reports 0 before the test
    // goes on.
    static void addTournament(BookingFixture& fixture, int start, int end, int players, int carts, const QString& name)
    {
        RestrictionRecord t = RestrictionRecord::blank();
        t.EventDate = BookingFixture::Tuesday;
        t.StartMin[0] = qint16(start);
        t.EndMin[0] = qint16(end);
        t.Players[0] = qint16(players);
        t.Carts[0] = qint16(carts);
        t.EventName[0] = name;
        QCOMPARE(fixture.data->restrictions().append(t), 0);
    }

private slots:
    void heading()
    {
        // The club name is trimmed, and both heading lines are indented by four blanks.
        QCOMPARE(DaySheet::headingLines(QStringLiteral(" PINE VALLEY GC   "), BookingFixture::Tuesday),
                 (QStringList{"    PINE VALLEY GC", "    TEE TIME RESERVATIONS FOR Tuesday, Mar 05, 2024"}));
    }

    void memberBookingWithAShortCardPart()
    {
        BookingRecord b = booking(540, 4, 2, QStringLiteral("JOHN"), QStringLiteral("SMITH"));
        b.Player2 = QStringLiteral("JONES");
        b.Player3 = QStringLiteral("BROWN");
        b.GuestCard1 = QStringLiteral("12");
        // The first line holds time, players, carts, surname and first name; the member's short
        // card '12' is not printed. The second line starts 18 blanks in and holds three 15-wide
        // name slots, one blank apart.
        QCOMPARE(DaySheet::bookedLines(b, false),
                 (QStringList{"    09:00    4  2 SMITH JOHN  ",
                              blanks(18) + "JONES          " + " " + "BROWN          " + " " + NoName}));
    }

    void guestBookingPrintsItsFirstNameAndItsCard()
    {
        BookingRecord b = booking(600, 3, 0, QString(), QStringLiteral("VISITOR"));
        b.Player2 = QStringLiteral("GUEST TWO");
        b.Player3 = QStringLiteral("GUEST THREE");
        b.GuestCard1 = QStringLiteral("4500");
        // A guest line prints Player1 without a first name, and 0 carts leave the cart column
        // blank. The card follows 'CREDIT CARD: ', padded to 20 characters ('4500' plus 16
        // blanks).
        QCOMPARE(DaySheet::bookedLines(b, true),
                 (QStringList{"    10:00    3    VISITOR  CREDIT CARD: 4500                ",
                              blanks(18) + "GUEST TWO      " + " " + "GUEST THREE    " + " " + NoName}));
    }

    void aBookingWithoutPlayersLeavesTheCountOut()
    {
        const BookingRecord b = booking(605, 0, 12, QStringLiteral("ANN"), QStringLiteral("ADAMS"));
        // With no players the players column stays blank, while the 12 carts still show.
        QCOMPARE(DaySheet::bookedLines(b, false).first(), QStringLiteral("    10:05      12 ADAMS ANN  "));
    }

    void tournamentLines()
    {
        RestrictionRecord t = RestrictionRecord::blank();
        t.Players[0] = 8;
        t.Carts[0] = 4;
        t.EventName[0] = Event;
        t.Players[1] = 8;
        t.Carts[1] = 12;
        t.EventName[1] = Event;
        // Minutes 420 and 428 print as 07:00 and 07:08. A one-digit cart count is followed by a
        // blank before the name, and a two-digit count fills that blank, so the name starts in the
        // same column either way.
        QCOMPARE(DaySheet::tournamentLine(420, t, 0), "    07:00   8  4 " + Event);
        QCOMPARE(DaySheet::tournamentLine(428, t, 1), "    07:08   8  12" + Event);
    }

    void totalsAndCancellations()
    {
        // A cancelled booking at 671 minutes prints as 11:11, with its counts labelled PLAYERS and
        // CARTS and its card padded to 20. Its second line starts 13 blanks in and holds four
        // 15-wide name slots, with Player1 first.
        QCOMPARE(DaySheet::totalsLine(0, 0), QStringLiteral("    TOTAL PLAYERS: 0 TOTAL CARTS: 0"));
        QCOMPARE(DaySheet::cancellationsLine(2), QStringLiteral("    CANCELLATIONS  2"));
        BookingRecord b = booking(671, 2, 1, QStringLiteral("JOHN"), QStringLiteral("SMITH"));
        b.Player2 = QStringLiteral("JONES");
        b.GuestCard1 = QStringLiteral("4500 1234");
        QCOMPARE(DaySheet::cancelledLines(b),
                 (QStringList{"    11:11 2PLAYERS 1 CARTS  CREDIT CARD: 4500 1234           ",
                              blanks(13) + "SMITH          " + " " + "JONES          " + " " + NoName + " " + NoName}));
    }

    void aDayWithoutBookingsHasBoxesOnEveryTime()
    {
        BookingFixture fixture;
        operatorEntry(fixture);
        RecordingPrinter printer;
        printTuesday(fixture, printer);

        const QStringList first = printer.textsOfPage(1);
        // Page one opens with a blank line, the bold club and date lines, and two plain blank
        // lines before the first time.
        QCOMPARE(first.mid(0, 5),
                 (QStringList{QString(), "    PINE VALLEY GC", "    TEE TIME RESERVATIONS FOR Tuesday, Mar 05, 2024",
                              QString(), QString()}));
        QVERIFY(printer.lines[1].bold);
        QVERIFY(printer.lines[2].bold);
        QVERIFY(!printer.lines[3].bold);
        // Each free time: its time, the boxes, a blank ending the line and one unit more.
        QCOMPARE(first.at(5), QStringLiteral("    06:00 "));
        QCOMPARE(printer.lines[5].position, 7.0);
        QCOMPARE(first.at(6), QStringLiteral("    06:08 "));
        QCOMPARE(printer.lines[6].position, 9.0);
        QCOMPARE(printer.boxes.size(), 96 * 6);
        // Boxes start 9 x 144 = 1296 across and are 400, 300, 2000, 2000, 2000 and 2000 units
        // wide, with 100-unit gaps between them. Each box is one unit high below its time line,
        // from 7 to 8 for 06:00.
        const double x = 9 * 144;
        const QList<std::pair<double, double>> across{{x, x + 400},         {x + 500, x + 800},   {x + 900, x + 2900},
                                                      {x + 3000, x + 5000}, {x + 5100, x + 7100}, {x + 7200, x + 9200}};
        for (int i = 0; i < 6; ++i) {
            const RecordingPrinter::Box& box = printer.boxes.at(i);
            QCOMPARE(std::make_pair(box.left, box.right), across.at(i));
            QCOMPARE(box.top, 7.0);
            QCOMPARE(box.bottom, 8.0);
        }

        // The 27th time stands at 59: its boxes are drawn on the first page, which the check then ends.
        QCOMPARE(first.size(), 5 + 27);
        // The 27th time stands at 7 + 26 x 2 = 59. With the five header lines this gives 32 texts
        // on page one, and that last time line has no trailing blank.
        QCOMPARE(first.last(), QStringLiteral("    09:15"));
        QCOMPARE(printer.boxes.at(26 * 6).page, 1);
        QCOMPARE(printer.boxes.at(26 * 6).top, 59.0);
        const QStringList second = printer.textsOfPage(2);
        // Page two has no heading: a blank line and a one-blank line come first, then 09:23.
        QCOMPARE(second.mid(0, 3), (QStringList{QString(), " ", "    09:23 "}));
        QCOMPARE(printer.boxes.at(27 * 6).page, 2);

        // After the last time come the totals and the cancellation count, separated by blank
        // lines. The document is ended once, and no message is shown.
        QCOMPARE(printer.texts().mid(printer.texts().size() - 4),
                 (QStringList{QString(), "    TOTAL PLAYERS: 0 TOTAL CARTS: 0", QString(), "    CANCELLATIONS  0"}));
        QCOMPARE(printer.ended, 1);
        QVERIFY(fixture.feedback.messages.isEmpty());
    }

    void bookingsTournamentsAndCancellationsOfTheDay()
    {
        BookingFixture fixture;
        operatorEntry(fixture);
        const int smith =
            fixture.addBooking(BookingFixture::Tuesday, QStringLiteral("09:00"), 4, BookingFixture::Smith, 2);
        BookingRecord smithBooking = fixture.booking(smith);
        smithBooking.Player2 = QStringLiteral("JONES");
        smithBooking.GuestCard1 = QStringLiteral("12");
        // Smith's 09:00 group of four with two carts gets a second player and a card, and the
        // rewrite must report 0.
        QCOMPARE(fixture.data->bookings().rewrite(smith, smithBooking), 0);
        fixture.addBooking(BookingFixture::Tuesday, QStringLiteral("10:00"), 3, BookingFixture::Guests);
        // Not one of the day's times: neither printed nor counted.
        fixture.addBooking(BookingFixture::Tuesday, QStringLiteral("09:05"), 2, BookingFixture::Brown, 1);
        fixture.addBooking(BookingFixture::Tuesday, QStringLiteral("11:11"), 2, BookingFixture::Jones, 1,
                           QStringLiteral("C"));
        addTournament(fixture, 420, 435, 8, 4, Event);

        RecordingPrinter printer;
        printTuesday(fixture, printer);
        const QStringList texts = printer.texts();

        const qsizetype tournament = texts.indexOf("    07:00   8  4 " + Event);
        QVERIFY(tournament > 0);
        // The 07:00 to 07:15 tournament marks 07:00 and 07:08, each followed by an empty line. It
        // does not mark 07:15, because its end minute is excluded.
        QCOMPARE(texts.mid(tournament, 5), (QStringList{"    07:00   8  4 " + Event, QString(),
                                                        "    07:08   8  4 " + Event, QString(), "    07:15 "}));
        const qsizetype member = texts.indexOf(QStringLiteral("    09:00    4  2 SMITH JOHN  "));
        QVERIFY(member > tournament);
        // Smith's second line shows JONES and two empty slots, and the free 09:08 line follows
        // directly.
        QCOMPARE(texts.at(member + 1), blanks(18) + "JONES          " + " " + NoName + " " + NoName);
        QCOMPARE(texts.at(member + 2), QStringLiteral("    09:08 "));
        const qsizetype guest = texts.indexOf(QStringLiteral("    10:00    3    VISITOR  "));
        QVERIFY(guest > member);
        QVERIFY(!texts.join(u'\n').contains(QLatin1String("BROWN")));

        // Players total 4 + 3 = 7 from the two printed bookings, and carts total 2 + 4 = 6,
        // including the tournament's carts. The cancelled 11:11 booking has no card, so 20 blanks
        // are printed after the label.
        QCOMPARE(texts.mid(texts.size() - 6),
                 (QStringList{QString(), "    TOTAL PLAYERS: 7 TOTAL CARTS: 6", QString(), "    CANCELLATIONS  1",
                              "    11:11 2PLAYERS 1 CARTS  CREDIT CARD: " + blanks(20),
                              blanks(13) + "JONES          " + " " + NoName + " " + NoName + " " + NoName}));
        // Two tournament rows and two booked ones carry no boxes.
        QCOMPARE(printer.boxes.size(), (96 - 4) * 6);
    }

    void tournamentCartsCountWithoutATournamentRow()
    {
        BookingFixture fixture;
        operatorEntry(fixture);
        // An entry with only five carts, and no start, end, players or name, still adds its carts
        // to the printed total.
        addTournament(fixture, 0, 0, 0, 5, QString());
        RecordingPrinter printer;
        printTuesday(fixture, printer);
        QVERIFY(printer.texts().contains(QStringLiteral("    TOTAL PLAYERS: 0 TOTAL CARTS: 5")));
    }

    void printingLeavesTheOpenSheetAsItWas()
    {
        BookingFixture fixture;
        operatorEntry(fixture);
        fixture.addBooking(BookingFixture::Tuesday, QStringLiteral("09:00"), 2, BookingFixture::Smith);
        auto sheet = fixture.openSheet(QString());
        // The row version and row count are taken before the outside booking is added.
        const int version = sheet->rowsVersion();
        const int rows = sheet->rowCount();
        // Booked meanwhile elsewhere: the print shows it, the sheet does not until it reloads.
        fixture.addBooking(BookingFixture::Tuesday, QStringLiteral("10:00"), 3, BookingFixture::Jones);
        RecordingPrinter printer;
        // The sheet's own state is passed in. Afterwards its version, rows, booking count and
        // 10:00 row still stand as loaded.
        DaySheet::printDay(*fixture.data, fixture.clock, fixture.feedback, sheet->state(), &printer);

        QVERIFY(printer.texts().contains(QStringLiteral("    10:00    3    JONES MARY  ")));
        QCOMPARE(sheet->rowsVersion(), version);
        QCOMPARE(sheet->rowCount(), rows);
        QCOMPARE(sheet->state().bookingCount, 1);
        QCOMPARE(sheet->row(BookingFixture::rowOf(*sheet, QStringLiteral("10:00"))).isBooked(), false);
    }

    void noPrinterAndCancelPrintsNothing()
    {
        BookingFixture fixture;
        operatorEntry(fixture);
        RecordingPrinter printer;
        // The next line print fails, and the single ' Check Printer! ' question is answered
        // Cancel. That abandons the print before any line or box is kept and without ending a
        // document.
        printer.failNext(RecordingPrinter::Step::PrintLine, 482);
        fixture.feedback.answerNext({Feedback::Answer::Cancel});
        printTuesday(fixture, printer);
        QCOMPARE(fixture.feedback.questions.size(), 1);
        QCOMPARE(fixture.feedback.questions[0].title, QStringLiteral(" Check Printer! "));
        QVERIFY(printer.lines.isEmpty());
        QVERIFY(printer.boxes.isEmpty());
        QCOMPARE(printer.ended, 0);
    }
};

QTEST_MAIN(TestDaySheet)
#include "tst_daysheet.moc"
