#pragma once

#include "store/dataset.h"
#include "support/recordingfeedback.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A data folder of its own with a set of members, for the report tests. Record 1 is the guests
// pseudo-member that every new data set has.
class ReportFixture
{
public:
    ReportFixture()
    {
        QVERIFY(m_folder.isValid());
        data = std::make_unique<DataSet>(m_folder.path());
        QVERIFY(data->open(feedback));
    }

    // Appends a member; fields not given stay blank.
    static MemberRecord member(int code, const QString& lastName, const QString& firstName, int memberClass = 0)
    {
        MemberRecord record = MemberRecord::blank();
        record.MemberCode = qint16(code);
        record.LastName = lastName;
        record.FirstName = firstName;
        record.MemberClass = qint16(memberClass);
        return record;
    }
    void add(const MemberRecord& record) { QCOMPARE(data->members().append(record), 0); }
    // An addressed member, as the labels take them.
    void addAddressed(int code, const QString& lastName, const QString& firstName, int memberClass = 0)
    {
        MemberRecord record = member(code, lastName, firstName, memberClass);
        record.Street = lastName + QStringLiteral(" STREET 1");
        record.CityState = QStringLiteral("TOWN OF ") + lastName;
        record.PostalCode = QStringLiteral("Z") + QString::number(code);
        add(record);
    }
    QString path(const QString& fileName) const { return m_folder.filePath(fileName); }

    RecordingFeedback feedback;
    std::unique_ptr<DataSet> data;

private:
    QTemporaryDir m_folder;
};
