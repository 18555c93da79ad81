// One save of a workstation whose writes stop part-way: the process may not make any file longer
// than a given size (RLIMIT_FSIZE), as when the disk of the data folder fills up. Prepares the step
// with the limit off, sets the limit, runs the step the way its screen does, and prints what the user
// was told, one line each: "message<TAB>title<TAB>text", "question<TAB>title<TAB>text", "note<TAB>text";
// then "open<TAB>1" when the data set is open and usable afterwards.
//   helper_fault <step> <folder> <size limit in bytes> [<backup folder>]
// Steps: book, join, cancel, member-add, member-edit, purge-teetimes, purge-restrictions,
// purge-members, backup, restore, tournament-save, league-save, club-setup-save (these print the
// entry left in the list afterwards as "row<TAB>name"); and first-start, the first opening of an empty folder, which
// runs under the limit from the start.
#include "clubfolder.h"

#include "backup/backupcopy.h"
#include "booking/teesheet.h"
#include "members/clubsetup.h"
#include "members/membereditor.h"
#include "members/purgebydate.h"
#include "members/purgemembers.h"
#include "restrict/leagues.h"
#include "restrict/tournaments.h"
#include "store/dataset.h"
#include "support/fixedclock.h"
#include "support/recordingfeedback.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {
// From here on no file of this process grows past the limit; a write that would is cut short and
// fails with EFBIG instead of ending the process.
bool limitFileSize(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit = {bytes, bytes};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

int rowOf(const TeeSheet& sheet, int minutes)
{
    for (int r = 1; r <= sheet.rowCount(); ++r) {
        if (sheet.row(r).minutes == minutes)
            return r;
    }
    return 0;
}

void print(const RecordingFeedback& feedback)
{
    for (const RecordingFeedback::Message& m : feedback.messages)
        std::printf("message\t%s\t%s\n", qPrintable(m.title), qPrintable(m.text));
    for (const RecordingFeedback::Message& q : feedback.questions)
        std::printf("question\t%s\t%s\n", qPrintable(q.title), qPrintable(q.text));
    for (const QString& note : feedback.notes) {
        if (!note.isEmpty())
            std::printf("note\t%s\n", qPrintable(note));
    }
}

// The tee sheet of 5 March for a member, with the row of a time picked.
bool pickOnSheet(TeeSheet& sheet, const QString& member, int minutes, TeeSheet::PickBy how)
{
    sheet.open(member, ClubFolder::dayCode(5));
    const int row = rowOf(sheet, minutes);
    if (row == 0)
        return false;
    sheet.pickRow(row, how);
    return true;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: helper_fault <step> <folder> <size limit> [<backup folder>]\n");
        return 2;
    }
    const QString step = args[1];
    const rlim_t limit = args[3].toULongLong();
    FixedClock clock(ClubFolder::today());
    RecordingFeedback feedback;
    feedback.defaultAnswer = Feedback::Answer::Ok;
    DataSet data(args[2]);
    if (step == QLatin1String("first-start")) {
        if (!limitFileSize(limit))
            return 5;
        const bool opened = data.open(feedback);
        print(feedback);
        std::printf("open\t%d\n", opened ? 1 : 0);
        return 0;
    }
    if (!data.open(feedback))
        return 3;

    TeeSheet sheet(data, clock, feedback);
    MemberEditor editor(data, feedback,
                        step == QLatin1String("member-edit") ? MemberEditor::Mode::Edit : MemberEditor::Mode::Add);
    PurgeMembers memberPurge(data, feedback);
    QList<PurgeItem> purgeListing;
    Tournaments tournaments(data, clock, feedback);
    Leagues leagues(data, clock, feedback);
    // A new entry for 12 March, a date without a record.
    const DatedEntries::Row clubDay{QStringLiteral("08:00"), QStringLiteral("12:00"), QStringLiteral("CLUB DAY"),
                                    QStringLiteral("40"), QStringLiteral("4")};
    bool prepared = true;
    if (step == QLatin1String("book")) {
        prepared = pickOnSheet(sheet, QStringLiteral("101"), 600, TeeSheet::PickBy::Enter);
        sheet.entries().Text1[1] = QStringLiteral("4");
        sheet.entries().Text1[2] = QStringLiteral("2");
        sheet.entries().Text1[3] = QStringLiteral("GREEN");
    } else if (step == QLatin1String("join")) {
        // A twosome joins another member's twosome at 08:00.
        prepared = pickOnSheet(sheet, QStringLiteral("101"), 480, TeeSheet::PickBy::Click);
        sheet.entries().Text1[1] = QStringLiteral("4");
        sheet.entries().Text1[5] = QStringLiteral("WHITE");
    } else if (step == QLatin1String("cancel")) {
        prepared = pickOnSheet(sheet, QStringLiteral("102"), 480, TeeSheet::PickBy::Enter);
    } else if (step == QLatin1String("member-add")) {
        editor.open();
        MemberForm& form = editor.form();
        form.code = QStringLiteral("150");
        form.lastName = QStringLiteral("GREEN");
        form.firstName = QStringLiteral("ALEX");
        form.creditCard = ClubFolder::cardOf(150);
        editor.typed();
    } else if (step == QLatin1String("member-edit")) {
        editor.open();
        editor.form().search = QStringLiteral("103");
        editor.leaveSearch();
        prepared = editor.chosenRecord() > 0;
        editor.form().street = QStringLiteral("2 GREEN LANE");
        editor.typed();
    } else if (step == QLatin1String("tournament-save")) {
        tournaments.list().lookUp(QStringLiteral("0312"));
        prepared = tournaments.accept(clubDay);
    } else if (step == QLatin1String("league-save")) {
        leagues.list().lookUp(QStringLiteral("0312"));
        prepared = leagues.accept(clubDay) == Leagues::AcceptResult::Placed;
    } else if (step == QLatin1String("purge-members")) {
        // The screen's display writes every member back; the purge of the member picked from it
        // is what meets the full disk.
        const QList<PurgeItem> items = memberPurge.display();
        for (const PurgeItem& item : items) {
            if (item.text.contains(QLatin1String("JONES")))
                purgeListing << item;
        }
        prepared = purgeListing.size() == 1;
    }
    if (!prepared) {
        std::fprintf(stderr, "could not prepare %s\n", qPrintable(step));
        return 4;
    }
    feedback.clear();
    if (!limitFileSize(limit))
        return 5;

    if (step == QLatin1String("book") || step == QLatin1String("join")) {
        sheet.save();
    } else if (step == QLatin1String("cancel")) {
        sheet.cancel();
    } else if (step.startsWith(QLatin1String("member-"))) {
        editor.save();
    } else if (step == QLatin1String("purge-teetimes")) {
        PurgeByDate(data, clock, feedback).purge(PurgeByDate::Kind::TeeTimes);
    } else if (step == QLatin1String("purge-restrictions")) {
        PurgeByDate(data, clock, feedback).purge(PurgeByDate::Kind::RestrictedTimes);
    } else if (step == QLatin1String("purge-members")) {
        memberPurge.purge(purgeListing);
    } else if (step == QLatin1String("tournament-save")) {
        static_cast<void>(tournaments.save(QStringLiteral("03-12-24")));
        std::printf("row\t%s\n", qPrintable(tournaments.list().row(1).name));
    } else if (step == QLatin1String("league-save")) {
        static_cast<void>(leagues.save(QStringLiteral("03-12-24"), QStringLiteral("3")));
        std::printf("row\t%s\n", qPrintable(leagues.list().row(1).name));
    } else if (step == QLatin1String("club-setup-save")) {
        static_cast<void>(ClubSetup(data, feedback).apply(QStringLiteral("NEW NAME"), QString()));
    } else if (step == QLatin1String("backup") || step == QLatin1String("restore")) {
        if (args.size() < 5)
            return 2;
        BackupCopy(data, feedback)
            .run(step == QLatin1String("backup") ? BackupCopy::Direction::Backup : BackupCopy::Direction::Restore,
                 args[4]);
    } else {
        return 2;
    }
    print(feedback);
    // Usable afterwards: every member is found by code, and the bookings of a day can be listed.
    bool usable = data.members().isOpen() && data.bookings().isOpen() && data.restrictions().isOpen();
    for (const MemberCodeEntry& entry : data.members().codeIndex())
        usable = usable && data.members().findByCode(entry.MemberCode) > 0;
    data.bookings().ofDate(ClubFolder::dayCode(5));
    std::printf("open\t%d\n", usable ? 1 : 0);
    return 0;
}
