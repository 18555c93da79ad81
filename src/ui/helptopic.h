#pragma once

// The program's help topics; each is the page ":/help/<number>.html".
enum class HelpTopic {
    MainWindow = 10,
    MemberRecord = 30,
    ListingAndLabels = 50,
    BackupAndRestore = 60,
    Purge = 80,
    RestrictedTimes = 100,
    TeeTimeSettings = 110,
    TeeSheet = 140,
    Calendar = 150,
    ProgramSettings = 290,
    Mailing = 300,
};
