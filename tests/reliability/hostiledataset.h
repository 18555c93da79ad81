#pragma once

#include "clubfolder.h"

#include "booking/teesheet.h"
#include "store/dataset.h"
#include "store/memberlookup.h"
#include "support/fixedclock.h"
#include "support/recordingfeedback.h"

#include <QElapsedTimer>
#include <QtEndian>

#include <algorithm>
#include <limits>

// A sound data set with one of its files replaced by any bytes at all, used the way a workstation
// uses it: opened, then the tee sheet of several dates built, a row picked and saved, a booking
// cancelled, members looked up. The fuzz targets feed it their inputs; the tests replay the fuzz
// corpus and their own damaged files through it.
class HostileDataSet
{
public:
    struct Outcome
    {
        bool opened = false;
        QStringList messages;
        int sheets = 0;
        // The most rows any sheet had, and the longest any one date took (opening, saving,
        // cancelling included).
        int mostRows = 0;
        qint64 slowestMs = 0;
    };

    explicit HostileDataSet(const QString& folder)
        : m_folder(folder)
    {
    }

    Outcome exercise(const QString& fileName, const QByteArray& bytes)
    {
        Outcome outcome;
        if (!ClubFolder::writeSoundDataSet(m_folder) ||
            !ClubFolder::writeFile(QDir(m_folder).filePath(fileName), bytes))
            return outcome;
        FixedClock clock(ClubFolder::today());
        RecordingFeedback feedback;
        feedback.defaultAnswer = Feedback::Answer::Yes;
        DataSet data(m_folder);
        outcome.opened = data.open(feedback);
        if (outcome.opened) {
            // The guest entry and a member take turns, so both kinds of sheet meet every kind of date.
            const QList<qint32> dates = datesOf(fileName, bytes);
            for (int i = 0; i < dates.size(); ++i) {
                QElapsedTimer timer;
                timer.start();
                useSheet(data, clock, feedback, i % 2 ? QStringLiteral("999") : QStringLiteral("101"), dates[i],
                         &outcome);
                outcome.slowestMs = std::max(outcome.slowestMs, timer.elapsed());
            }
            MemberLookup::find(data.members(), QStringLiteral("XX"), feedback);
            MemberLookup::find(data.members(), QStringLiteral("SMI"), feedback);
        }
        data.closeAll();
        for (const RecordingFeedback::Message& m : feedback.messages)
            outcome.messages << m.text;
        return outcome;
    }

private:
    // The dates a workstation might open: the club's days, dates named in the damaged file itself,
    // and codes of no calendar at all.
    static QList<qint32> datesOf(const QString& fileName, const QByteArray& bytes)
    {
        QList<qint32> dates{ClubFolder::dayCode(5), ClubFolder::dayCode(1), std::numeric_limits<qint32>::min()};
        int recordLength = 0;
        int offset = 0;
        if (fileName == QLatin1String("resbook.txt")) {
            recordLength = BookingRecord::Length;
            offset = BookingRecord::DateCodeOffset;
        } else if (fileName == QLatin1String("rtimes.txt")) {
            recordLength = RestrictionRecord::Length;
            offset = RestrictionRecord::EventDateOffset;
        } else if (fileName == QLatin1String("carts.txt")) {
            recordLength = CartRecord::Length;
            offset = 2;
        }
        for (qsizetype at = offset; recordLength > 0 && at + 4 <= bytes.size() && dates.size() < 7;
             at += recordLength) {
            const qint32 code = qFromLittleEndian<qint32>(bytes.constData() + at);
            if (!dates.contains(code))
                dates << code;
        }
        return dates;
    }

    static void useSheet(DataSet& data, const Clock& clock, Feedback& feedback, const QString& member, qint32 date,
                         Outcome* outcome)
    {
        TeeSheet sheet(data, clock, feedback);
        sheet.open(member, date);
        ++outcome->sheets;
        outcome->mostRows = std::max(outcome->mostRows, sheet.rowCount());
        if (sheet.rowCount() == 0)
            return;
        // The first row is cancelled when it is booked, the middle one booked or joined.
        sheet.pickRow(1, TeeSheet::PickBy::Enter);
        if (sheet.row(1).isBooked())
            sheet.cancel();
        sheet.pickRow((sheet.rowCount() + 1) / 2, TeeSheet::PickBy::Enter);
        sheet.entries().players = QStringLiteral("4");
        sheet.entries().carts = QStringLiteral("1");
        sheet.entries().guestNames[0] = QStringLiteral("VISITOR");
        sheet.save();
        outcome->mostRows = std::max(outcome->mostRows, sheet.rowCount());
        sheet.close();
    }

    QString m_folder;
};
