#pragma once

#include "store/dataset.h"
#include "store/memberrecord.h"
#include "support/fixedclock.h"
#include "support/recordingfeedback.h"
#include "ui/screencontext.h"

#include <QTemporaryDir>
#include <QTest>

// A club's data folder of its own for one test: the data set opened in it (with the guests member
// of a first run), one member with code 123, a clock standing on 10 June 2024 and a feedback that
// records what is said.
struct ClubFixture
{
    static constexpr int MemberCode = 123;

    QTemporaryDir folder;
    RecordingFeedback feedback;
    FixedClock clock{QDate(2024, 6, 10)};
    DataSet data{folder.path()};

    ClubFixture()
    {
        QVERIFY(folder.isValid());
        QVERIFY(data.open(feedback));
        MemberRecord member = MemberRecord::blank();
        member.MemberCode = MemberCode;
        member.FirstName = QStringLiteral("ANNA");
        member.LastName = QStringLiteral("FAIRWAY");
        QCOMPARE(data.members().append(member), 0);
        SettingsRecord& settings = data.settings();
        settings.EntryMode = QStringLiteral("M");
        settings.MinLeadDays = 1;
        settings.MaxLeadDays = 7;
        settings.ClubName = QStringLiteral("Heron Creek Golf Club");
        feedback.clear();
    }

    ScreenContext context() { return ScreenContext{data, clock, feedback}; }
};
