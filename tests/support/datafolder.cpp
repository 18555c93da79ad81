/*
 * Creates a data set on a fresh temporary folder for tests, lets a test reopen it as after a
 * restart, and appends member records to it.
 */
#include "support/datafolder.h"

// m_dir is declared before m_data, so the temporary directory already exists when its path goes to
// the data set.
DataFolder::DataFolder()
    : m_data(std::make_unique<DataSet>(m_dir.path()))
{
    m_data->open(m_feedback);
}

bool DataFolder::reopen()
{
    m_data->closeAll();
    m_data = std::make_unique<DataSet>(m_dir.path());
    return m_data->open(m_feedback);
}

int DataFolder::addMember(int code, const QString& lastName, const QString& firstName, int memberClass)
{
    MemberRecord member = MemberRecord::blank();
    // Code and class are narrowed to qint16 in the stored record.
    member.MemberCode = qint16(code);
    member.LastName = lastName;
    member.FirstName = firstName;
    member.MemberClass = qint16(memberClass);
    int number = 0;
    // A member that could not be written has no record number.
    return m_data->members().append(member, &number) == 0 ? number : 0;
}
