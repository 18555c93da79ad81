#pragma once

#include <QDate>
#include <QString>

class DataSet;
class ReportOutput;
struct MemberRecord;

// The membership listing: one line per member in name order, for all classes or one.
class MembershipListing
{
public:
    static constexpr int AllClasses = -1;

    explicit MembershipListing(DataSet& data);

    // memberClass is 0..5, or AllClasses.
    void run(ReportOutput& output, int memberClass, const QDate& today);

    static QString titleLine(const QString& className, const QString& clubName, const QDate& today);
    static QString headerLine();
    static QString memberLine(const MemberRecord& member);
    // "TOTAL" for all classes, else the class's name.
    static QString classTitle(int memberClass);
    // Members with a blank last name are never listed.
    static bool isListed(const MemberRecord& member, int memberClass);

private:
    DataSet& m_data;
};
