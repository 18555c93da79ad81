// Opening the sheet, picking rows, choosing a member at the counter and closing.
#include "bookingfixture.h"

// Sheet behaviour, one slot per scenario; the _data slots feed the table-driven ones.
class TestSheet : public QObject
{
    Q_OBJECT

private slots:
    void openingInMemberEntry();
    void openingAtTheCounter();
    void restrictedRows_data();
    void restrictedRows();
    void pickFreeRow();
    void pickOwnGroup();
    void partnerNamesOnlyWithNamesInFoursome();
    void enterOnAnotherMembersGroup();
    void gridMovesAndKeys();
    void typingCountWithoutTime();
    void choosingMembers();
    void entryFrameFollowsGuestEntry_data();
    void entryFrameFollowsGuestEntry();
    void closeAsksAboutUnsavedTyping();
    void closeAfterSaveAsksNothing();
    void timeBookedIsTheRowChecked_data();
    void timeBookedIsTheRowChecked();
    void sheetWithoutRowsSaysWhy_data();
    void sheetWithoutRowsSaysWhy();
    void cancelAsksFirst();
    void saveConfirmsAndStaysOnTheRow();
};

void TestSheet::openingInMemberEntry()
{
    BookingFixture f;
    auto sheet = f.openSheet("101");
    // The caption and padded member label come from the fixture's date and Smith's member record.
    QCOMPARE(sheet->caption(), QStringLiteral("Tee Time Reservation For Tuesday, Mar 05, 2024"));
    QCOMPARE(sheet->memberLabel(), QStringLiteral(" JOHN SMITH          "));
    QCOMPARE(sheet->state().date, BookingFixture::Tuesday);
    QCOMPARE(sheet->state().memberCode, BookingFixture::Smith);
    // selectedRow 0 means no row is picked yet, while the grid's current row starts at 1.
    QCOMPARE(sheet->state().selectedRow, 0);
    // Member entry starts with a group of 4 in the players box.
    QCOMPARE(sheet->entries().players, QStringLiteral("4"));
    QVERIFY(!sheet->operatorEntry());
    QCOMPARE(sheet->currentRow(), 1);
    QCOMPARE(sheet->takeFocus(), TeeSheet::Focus::Grid);
}

void TestSheet::openingAtTheCounter()
{
    BookingFixture f;
    f.configure([](SettingsRecord& s) { s.EntryMode = QStringLiteral("C"); });
    auto sheet = f.openSheet(QString());
    QCOMPARE(sheet->state().memberCode, BookingFixture::Guests);
    // At the counter without a code the guest member is chosen, shown with a leading space.
    QCOMPARE(sheet->entries().memberText, QStringLiteral(" 999"));
    QCOMPARE(sheet->memberItems().size(), 1);
    QVERIFY(sheet->memberItems()[0].text.startsWith(QStringLiteral("GUESTS ALL")));
    QCOMPARE(sheet->memberItems()[0].code, BookingFixture::Guests);
    // The list holds only the guest entry, which is already chosen.
    QCOMPARE(sheet->chosenItem(), 0);

    auto withMember = f.openSheet("102");
    QCOMPARE(withMember->state().memberCode, BookingFixture::Jones);
    QCOMPARE(withMember->entries().memberText, QStringLiteral(" 102"));
}

void TestSheet::restrictedRows_data()
{
    QTest::addColumn<QString>("entryMode");
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<int>("beeps");

    // In member entry a click on a restricted row beeps and Enter does not; both refuse the row
    // with a note.
    QTest::newRow("member click") << "M" << int(TeeSheet::PickBy::Click) << false << 1;
    QTest::newRow("member enter") << "M" << int(TeeSheet::PickBy::Enter) << false << 0;
    QTest::newRow("blank entry mode") << "" << int(TeeSheet::PickBy::Click) << true << 0;
    QTest::newRow("operator") << "C" << int(TeeSheet::PickBy::Click) << true << 0;
}

void TestSheet::restrictedRows()
{
    QFETCH(QString, entryMode);
    QFETCH(int, how);
    QFETCH(bool, picked);
    QFETCH(int, beeps);

    BookingFixture f;
    f.configure([&](SettingsRecord& s) {
        s.EntryMode = entryMode;
        // Restriction bounds in minutes: 480 is 08:00 and 540 is 09:00.
        s.RestrictTue[0] = 480;
        s.RestrictTue[1] = 540;
    });
    auto sheet = f.openSheet("101");
    const int row = BookingFixture::rowOf(*sheet, "08:00");
    // Restricted rows are marked "R" on the grid.
    QCOMPARE(sheet->row(row).mark, QStringLiteral("R"));
    sheet->pickRow(row, TeeSheet::PickBy(how));
    QCOMPARE(sheet->entries().time, picked ? QStringLiteral("08:00") : QString());
    QCOMPARE(f.notes(), picked ? QStringList() : QStringList{"Restricted Time"});
    QCOMPARE(f.feedback.beeps, beeps);
    if (!picked) {
        // Saving the restricted row is refused too.
        sheet->entries().time = "08:00";
        sheet->save();
        QCOMPARE(f.notes(), QStringList({"Restricted Time", "Restricted Time"}));
        // After the refused save the current row is 0.
        QCOMPARE(sheet->currentRow(), 0);
        QCOMPARE(f.data->bookings().count(), 0);
    }
}

void TestSheet::pickFreeRow()
{
    BookingFixture f;
    auto sheet = f.openSheet("101");
    sheet->takeFocus();
    const int row = BookingFixture::rowOf(*sheet, "09:15");
    sheet->pickRow(row, TeeSheet::PickBy::Click);
    const SheetEntries& e = sheet->entries();
    QCOMPARE(sheet->state().selectedRow, row);
    QCOMPARE(sheet->state().selectedBooking, 0);
    QCOMPARE(e.time, QStringLiteral("09:15"));
    // A click takes the row's time and leaves the typed players count alone.
    QCOMPARE(e.players, QStringLiteral("4")); // a click on a free row leaves the group size
    QCOMPARE(e.carts, QString());
    // After a click on a free row, focus moves to the players box.
    QCOMPARE(sheet->takeFocus(), TeeSheet::Focus::Players);

    sheet->pickRow(row, TeeSheet::PickBy::Enter);
    // Enter on a free row copies its empty players count, which clears the box.
    QCOMPARE(e.players, QString()); // Enter always copies the row's players
}

void TestSheet::pickOwnGroup()
{
    BookingFixture f;
    // The fifth argument gives the booking 2 carts, which the pick copies into the carts box.
    const int number = f.addBooking(BookingFixture::Tuesday, "07:00", 3, BookingFixture::Smith, 2);
    BookingRecord b = f.booking(number);
    b.Player2 = QStringLiteral("GREEN");
    b.Player3 = QStringLiteral("WHITE");
    f.data->bookings().rewrite(number, b);
    auto sheet = f.openSheet("101");
    sheet->pickRow(BookingFixture::rowOf(*sheet, "07:00"), TeeSheet::PickBy::Enter);
    const SheetEntries& e = sheet->entries();
    QCOMPARE(sheet->state().selectedBooking, number);
    QCOMPARE(e.time, QStringLiteral("07:00"));
    QCOMPARE(e.players, QStringLiteral("3"));
    QCOMPARE(e.carts, QStringLiteral("2"));
    // Player2 to Player4 fill partners[0] to partners[2]; a blank Player4 leaves the last box
    // empty.
    QCOMPARE(e.partners[0], QStringLiteral("GREEN"));
    QCOMPARE(e.partners[1], QStringLiteral("WHITE"));
    QCOMPARE(e.partners[2], QString());
}

void TestSheet::partnerNamesOnlyWithNamesInFoursome()
{
    BookingFixture f;
    // With NamesInFoursome "N" the booking is still picked, but its partner names are not copied.
    f.configure([](SettingsRecord& s) { s.NamesInFoursome = QStringLiteral("N"); });
    const int number = f.addBooking(BookingFixture::Tuesday, "07:00", 2, BookingFixture::Smith);
    BookingRecord b = f.booking(number);
    b.Player2 = QStringLiteral("GREEN");
    f.data->bookings().rewrite(number, b);
    auto sheet = f.openSheet("101");
    sheet->pickRow(BookingFixture::rowOf(*sheet, "07:00"), TeeSheet::PickBy::Click);
    QCOMPARE(sheet->state().selectedBooking, number);
    QCOMPARE(sheet->entries().partners[0], QString());
}

void TestSheet::enterOnAnotherMembersGroup()
{
    BookingFixture f;
    f.addBooking(BookingFixture::Tuesday, "07:00", 3, BookingFixture::Jones);
    auto sheet = f.openSheet("101");
    sheet->pickRow(BookingFixture::rowOf(*sheet, "07:00"), TeeSheet::PickBy::Enter);
    // In member entry, Enter on another member's group gives a note and picks nothing.
    QCOMPARE(f.notes(), QStringList{"Wrong Member Selected"});
    QCOMPARE(sheet->state().selectedBooking, 0);
    QCOMPARE(sheet->entries().time, QString());
}

void TestSheet::gridMovesAndKeys()
{
    BookingFixture f;
    f.addBooking(BookingFixture::Tuesday, "06:15", 2, BookingFixture::Smith, 1);
    auto sheet = f.openSheet("101");
    // Moving the current row copies its time (row 3 is 06:15) but not its players or carts.
    sheet->moveToRow(3);
    QCOMPARE(sheet->currentRow(), 3);
    QCOMPARE(sheet->entries().time, QStringLiteral("06:15"));
    // Filling from the current row copies players and carts and moves focus to players.
    sheet->fillFromCurrentRow();
    QCOMPARE(sheet->entries().players, QStringLiteral("2"));
    QCOMPARE(sheet->entries().carts, QStringLiteral("1"));
    QCOMPARE(sheet->takeFocus(), TeeSheet::Focus::Players);
    // Clears time and players but keeps carts, and sends focus back to the grid.
    sheet->clearTimeAndPlayers();
    QCOMPARE(sheet->entries().time, QString());
    QCOMPARE(sheet->entries().players, QString());
    QCOMPARE(sheet->entries().carts, QStringLiteral("1"));
    QCOMPARE(sheet->takeFocus(), TeeSheet::Focus::Grid);
}

void TestSheet::typingCountWithoutTime()
{
    BookingFixture f;
    auto sheet = f.openSheet("101");
    // With no row picked, the check gives a note; after a click on row 2 it gives none.
    sheet->checkTimePicked();
    QCOMPARE(f.notes(), QStringList{"Click on list for tee-time!"});
    sheet->pickRow(2, TeeSheet::PickBy::Click);
    f.feedback.clear();
    sheet->checkTimePicked();
    QVERIFY(f.notes().isEmpty());
}

void TestSheet::choosingMembers()
{
    BookingFixture f;
    f.configure([](SettingsRecord& s) {
        s.EntryMode = QStringLiteral("C");
        // These two restriction bounds apply to Jones's class, not to Smith's.
        s.RestrictTue[2] = 480; // Jones's class is restricted 08:00-09:00
        s.RestrictTue[3] = 540;
    });
    // Adds a second member whose surname also begins with JONES, so the lookup finds two.
    f.addMember(104, QStringLiteral("ANN"), QStringLiteral("JONESTON"), 1);
    auto sheet = f.openSheet(QString());
    const int eight = BookingFixture::rowOf(*sheet, "08:00");
    QCOMPARE(sheet->row(eight).mark, QString());

    sheet->entries().memberText = "JONES";
    // entryChanged is set by hand to stand for typing; the lookup resets it to 0.
    sheet->state().entryChanged = true;
    sheet->lookUpMember();
    QCOMPARE(sheet->memberItems().size(), 2);
    QCOMPARE(sheet->takeFocus(), TeeSheet::Focus::MemberList);
    // A list with several entries waits for a choice and moves focus to it, so the guest stays
    // current.
    QCOMPARE(sheet->state().memberCode, BookingFixture::Guests); // nothing chosen yet
    QCOMPARE(sheet->state().entryChanged, 0);

    sheet->chooseMember(0);
    QCOMPARE(sheet->state().memberCode, BookingFixture::Jones);
    QCOMPARE(sheet->entries().memberText, QStringLiteral("102"));
    // Choosing Jones loads the sheet again with her class's restriction, so 08:00 now shows "R".
    QCOMPARE(sheet->row(eight).mark, QStringLiteral("R")); // the sheet was loaded again for her class

    sheet->entries().memberText = "555";
    sheet->lookUpMember();
    // A code no member has gives an empty list and one beep.
    QVERIFY(sheet->memberItems().isEmpty());
    QCOMPARE(f.feedback.beeps, 1);

    // A code chooses its member at once.
    sheet->entries().memberText = "103";
    sheet->lookUpMember();
    QCOMPARE(sheet->state().memberCode, BookingFixture::Brown);
}

void TestSheet::entryFrameFollowsGuestEntry_data()
{
    QTest::addColumn<QString>("entryMode");
    QTest::addColumn<QString>("namesInFoursome");
    QTest::addColumn<QString>("member");
    QTest::addColumn<bool>("guestFrame");

    // The guest frame is shown for the guest entry in either mode, and hidden for a member even
    // when names in the foursome are on.
    QTest::newRow("member entry, member") << "M"
                                          << "Y"
                                          << "101" << false;
    QTest::newRow("member entry, guest entry") << "M"
                                               << "Y"
                                               << "999" << true;
    QTest::newRow("counter, guest entry") << "C"
                                          << "N"
                                          << "" << true;
    QTest::newRow("counter, member with names in foursome") << "C"
                                                            << "Y"
                                                            << "101" << false;
}

void TestSheet::entryFrameFollowsGuestEntry()
{
    QFETCH(QString, entryMode);
    QFETCH(QString, namesInFoursome);
    QFETCH(QString, member);
    QFETCH(bool, guestFrame);
    BookingFixture f;
    f.configure([&](SettingsRecord& s) {
        s.EntryMode = entryMode;
        s.NamesInFoursome = namesInFoursome;
    });
    QCOMPARE(f.openSheet(member)->guestFrameShown(), guestFrame);
}

void TestSheet::closeAsksAboutUnsavedTyping()
{
    BookingFixture f;
    auto sheet = f.openSheet("101");
    // A close with nothing typed asks no question.
    sheet->close();
    QVERIFY(f.feedback.questions.isEmpty());

    sheet = f.openSheet("101");
    BookingFixture::pick(*sheet, "07:00", 4);
    sheet->state().entryChanged = true;
    // The next question is answered Yes; the answer list is consumed by the close below.
    f.feedback.answerNext({Feedback::Answer::Yes});
    sheet->close();
    QCOMPARE(f.feedback.questions.size(), 1);
    QCOMPARE(f.feedback.questions[0].title, QStringLiteral("Save Entries?"));
    QCOMPARE(f.feedback.questions[0].text, QString());
    // Yes saves the entries first.
    QCOMPARE(f.activeAt(BookingFixture::Tuesday, "07:00"), 1);
}

void TestSheet::closeAfterSaveAsksNothing()
{
    BookingFixture f;
    auto sheet = f.openSheet("101");
    BookingFixture::pick(*sheet, "07:00", 4);
    sheet->save();
    // Even with entryChanged set again, a close after a save asks no question.
    sheet->state().entryChanged = true;
    sheet->close();
    QVERIFY(f.feedback.questions.isEmpty());
}

void TestSheet::timeBookedIsTheRowChecked_data()
{
    // Each row reaches the restricted 08:00 row a different way; every route must end in a refused
    // save.
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << "click";
    QTest::newRow("enter") << "enter";
    QTest::newRow("arrows and typing") << "arrows";
    QTest::newRow("a free row, then a restricted one") << "free first";
}

void TestSheet::timeBookedIsTheRowChecked()
{
    QFETCH(QString, how);
    BookingFixture f;
    f.configure([](SettingsRecord& s) {
        s.RestrictTue[0] = 480; // Smith's class 08:00-09:00 on Tuesdays
        s.RestrictTue[1] = 540;
    });
    auto sheet = f.openSheet("101");
    const int restricted = BookingFixture::rowOf(*sheet, "08:00");
    if (how == QLatin1String("arrows")) {
        // A free time is picked, then the current row moves on to 08:00 and a count is typed there.
        sheet->pickRow(BookingFixture::rowOf(*sheet, "07:53"), TeeSheet::PickBy::Click);
        sheet->moveToRow(restricted);
        sheet->fillFromCurrentRow();
        QCOMPARE(sheet->entries().time, QStringLiteral("08:00"));
    } else {
        if (how == QLatin1String("free first"))
            sheet->pickRow(BookingFixture::rowOf(*sheet, "07:53"), TeeSheet::PickBy::Click);
        sheet->pickRow(restricted, how == QLatin1String("enter") ? TeeSheet::PickBy::Enter : TeeSheet::PickBy::Click);
    }
    sheet->entries().players = QStringLiteral("4");
    sheet->save();
    // Only the last note is checked, since the routes give different numbers of earlier notes.
    QCOMPARE(f.notes().last(), QStringLiteral("Restricted Time"));
    QCOMPARE(f.data->bookings().count(), 0);
}

void TestSheet::sheetWithoutRowsSaysWhy_data()
{
    QTest::addColumn<float>("interval");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("text");
    const QString why = QStringLiteral("No tee times are set up. Set them in Setup › Tee-Time Defaults.");
    // An interval of 0 and a last time of 360 both leave no rows, and the sheet explains why.
    QTest::newRow("interval 0") << 0.0f << 1079 << why;
    QTest::newRow("no time between first and last") << 7.5f << 360 << why;
    QTest::newRow("the usual day") << 7.5f << 1079 << QString();
}

void TestSheet::sheetWithoutRowsSaysWhy()
{
    QFETCH(float, interval);
    QFETCH(int, last);
    QFETCH(QString, text);
    BookingFixture f;
    f.configure([&](SettingsRecord& s) {
        s.TeeInterval = interval;
        s.LastTeeTime = qint16(last);
    });
    auto sheet = f.openSheet("101");
    QCOMPARE(sheet->emptyDayText(), text);
    // The explanation text is shown exactly when the sheet has no rows.
    QCOMPARE(sheet->rowCount() == 0, !text.isEmpty());
}

void TestSheet::cancelAsksFirst()
{
    BookingFixture f;
    const int number = f.addBooking(BookingFixture::Tuesday, "08:00", 4, BookingFixture::Smith);
    auto sheet = f.openSheet("101");
    sheet->pickRow(BookingFixture::rowOf(*sheet, "08:00"), TeeSheet::PickBy::Enter);
    // No answer is queued, so the question gets its default, No, and the booking stays.
    sheet->cancel(); // answered with the default, No
    QCOMPARE(f.feedback.questions.size(), 1);
    QCOMPARE(f.feedback.questions[0].text, QStringLiteral("Cancel the 08:00 tee time of SMITH JOHN (4 players)?"));
    // safeDefault marks the question as one whose default answer does nothing.
    QVERIFY(f.feedback.questions[0].safeDefault);
    QVERIFY(!f.booking(number).isCancelled());
    // A refused cancel does not end the member's turn.
    QVERIFY(!sheet->takeMemberDone());

    f.feedback.answerNext({Feedback::Answer::Yes});
    sheet->cancel();
    QVERIFY(f.booking(number).isCancelled());
    // At a member's kiosk the turn is over.
    QVERIFY(sheet->takeMemberDone());
}

void TestSheet::saveConfirmsAndStaysOnTheRow()
{
    BookingFixture f;
    auto sheet = f.openSheet("101");
    BookingFixture::pick(*sheet, "09:00", 3);
    sheet->save();
    QCOMPARE(f.activeAt(BookingFixture::Tuesday, "09:00"), 1);
    // The confirmation uses the full date and the player count: "3 players" here, but "1 player"
    // for a single below.
    QCOMPARE(sheet->confirmation(), QStringLiteral("Booked: Tuesday 5 March 2024, 09:00, 3 players"));
    QCOMPARE(sheet->currentRow(), BookingFixture::rowOf(*sheet, "09:00"));
    // In member entry a save ends the member's turn.
    QVERIFY(sheet->takeMemberDone());

    // Changing the settings affects the sheet opened after it; the first sheet was opened before
    // the change.
    f.configure([](SettingsRecord& s) { s.EntryMode = QStringLiteral("C"); });
    auto counter = f.openSheet("102");
    BookingFixture::pick(*counter, "10:00", 1);
    counter->save();
    QCOMPARE(counter->confirmation(), QStringLiteral("Booked: Tuesday 5 March 2024, 10:00, 1 player"));
    // At the counter the sheet stays open for the next booking.
    QVERIFY(!counter->takeMemberDone());
}

QTEST_GUILESS_MAIN(TestSheet)
#include "tst_sheet.moc"
