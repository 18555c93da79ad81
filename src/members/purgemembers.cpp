#include "members/purgemembers.h"

#include "store/conversions.h"
#include "store/dataset.h"
#include "store/feedback.h"
#include "store/fileerror.h"
#include "store/memberrecord.h"

PurgeMembers::PurgeMembers(DataSet& data, Feedback& feedback)
    : m_data(data)
    , m_feedback(feedback)
{
}

PurgeItem PurgeMembers::itemOf(const MemberRecord& record, int recordNumber)
{
    QString lastName = record.LastName;
    while (lastName.endsWith(u' '))
        lastName.chop(1);
    return {u' ' + QString::number(record.MemberCode).rightJustified(4) + u' ' + lastName + u' ' +
                record.FirstName.leftJustified(12, u' ', true) + QString(22, u' ') + u' ' +
                QString::number(recordNumber),
            record.MemberCode, recordNumber};
}

QList<PurgeItem> PurgeMembers::display()
{
    QList<PurgeItem> items;
    MemberStore& members = m_data.members();
    // A mark never outlives one purge: every member is written back unmarked. Each is read again
    // and written under the file's lock, so a round counted meanwhile at another workstation stays.
    RecordFile::Lock lock(members.file());
    if (members.count() == 0)
        return items;
    int error = FileError::None;
    members.forEachInNameOrder([&](int recordNumber, const MemberRecord& member) {
        MemberRecord record = member;
        record.PurgeMark = QStringLiteral(" ");
        error = members.write(recordNumber, record);
        // The guests record carries every guest booking: it is never offered for purging.
        if (error == FileError::None && record.MemberCode > 0 && record.MemberCode != Conversions::GuestCode)
            items << itemOf(record, recordNumber);
        return error == FileError::None;
    });
    if (error != FileError::None) {
        // A list whose marks are not known to be clear offers nothing to purge.
        m_feedback.attention(FileError::notSaved(QStringLiteral("Purge Marks"), error));
        return {};
    }
    if (items.isEmpty())
        items << noRecordsItem();
    return items;
}

int PurgeMembers::purge(const QList<PurgeItem>& listing)
{
    MemberStore& members = m_data.members();
    // Marked and rebuilt under the file's lock, each member where it is now: a purge at another
    // workstation may have moved it since the list was shown.
    RecordFile::Lock lock(members.file());
    members.refresh();
    for (const PurgeItem& item : listing) {
        const int code = item.code;
        int number = item.recordNumber;
        MemberRecord record;
        if (number <= 0 || !members.read(number, record) || record.MemberCode != code)
            number = members.findByCode(code, &record);
        if (number <= 0)
            continue;
        record.PurgeMark = QStringLiteral("X");
        // Nothing is rebuilt from marks that did not all land; the next display clears them.
        if (const int error = members.write(number, record)) {
            m_feedback.attention(FileError::notSaved(QStringLiteral("Purge Marks"), error));
            return error;
        }
    }

    PurgeRebuild rebuild(members.file());
    rebuild.setRename(m_rename);
    const int error = rebuild.run([](const char* bytes) {
        const MemberRecord record = MemberRecord::decode(QByteArray(bytes, MemberRecord::Length));
        return record.MemberCode > 0 && record.PurgeMark != QLatin1String("X");
    });
    members.buildIndexes();
    if (error)
        m_feedback.attention(rebuild.failureMessage(error));
    return error;
}
