// A workstation that saves without pause until it is killed, for the crash trials. It opens the data
// set of its folder (the program's folder and the data folder in one), prints "ready", then saves
// over and over and prints one line for each save the program has answered as done:
//   book:    books members' groups and cancels some of them through the booking ledger:
//            "booked <record number>" / "cancelled <record number>"
//   member:  saves member record 3 with the next generation number in its first name and in the tail of
//            its record (the record crosses a 4 KiB page of the file): "saved <generation>"
//   rewrite: changes booking 25 (it crosses a page as well) with the next generation number in its
//            first and its last name field: "changed <generation>"
//   helper_crasher <folder> <book|member|rewrite> <seed>
#include "booking/bookingledger.h"
#include "clubfolder.h"
#include "store/dataset.h"
#include "support/recordingfeedback.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <cstdio>
#include <vector>

namespace {
constexpr int TailOffset = 1470;

void say(const char* what, int number)
{
    std::printf("%s %d\n", what, number);
    std::fflush(stdout);
}

[[noreturn]] void bookAndCancel(DataSet& data, quint32 seed)
{
    BookingLedger ledger(data);
    QRandomGenerator random(seed);
    std::vector<std::pair<int, BookingRecord>> mine;
    for (;;) {
        if (!mine.empty() && random.bounded(100) < 30) {
            const auto pick = mine.begin() + random.bounded(int(mine.size()));
            if (ledger.cancel(pick->first, pick->second).done())
                say("cancelled", pick->first);
            mine.erase(pick);
            continue;
        }
        const MemberRecord by = ClubFolder::member(1 + int(random.bounded(8)), QStringLiteral("TRIAL"));
        const BookingRecord booking =
            ClubFolder::booking(by, ClubFolder::dayCode(8 + int(random.bounded(3))), 360 + 8 * int(random.bounded(90)),
                                1 + int(random.bounded(4)), int(random.bounded(2)));
        const LedgerResult result = ledger.add(booking);
        if (result.done()) {
            say("booked", result.recordNumber);
            mine.emplace_back(result.recordNumber, result.booking);
        }
    }
}

[[noreturn]] void saveMember(DataSet& data)
{
    for (;;) {
        MemberRecord member;
        if (!data.members().read(3, member))
            std::exit(3);
        const int generation = member.FirstName.trimmed().toInt() + 1;
        const QByteArray mark = QByteArray::number(generation).leftJustified(10, ' ');
        member.FirstName = QString::fromLatin1(mark);
        member.image.replace(TailOffset, mark.size(), mark);
        if (data.members().write(3, member) == 0)
            say("saved", generation);
    }
}

[[noreturn]] void changeBooking(DataSet& data)
{
    BookingLedger ledger(data);
    for (;;) {
        BookingRecord shown;
        if (!data.bookings().read(25, shown))
            std::exit(3);
        const int generation = shown.FirstName.trimmed().toInt() + 1;
        BookingRecord changed = shown;
        changed.FirstName = QString::number(generation);
        changed.GuestCard2 = QString::number(generation);
        if (ledger.change(25, shown, changed, shown.MemberClass).done())
            say("changed", generation);
    }
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    DataSet data(args[1]);
    RecordingFeedback feedback;
    if (!data.open(feedback))
        return 2;
    std::printf("ready\n");
    std::fflush(stdout);
    if (args[2] == QLatin1String("book"))
        bookAndCancel(data, args[3].toUInt());
    if (args[2] == QLatin1String("member"))
        saveMember(data);
    if (args[2] == QLatin1String("rewrite"))
        changeBooking(data);
    return 2;
}
