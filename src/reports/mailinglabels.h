#pragma once

#include <QStringList>

class DataSet;
class ReportOutput;
struct MemberRecord;

// Address labels on sheets two across, or the same rows in the report list window. Members are
// taken in name order and paired: the first of a pair goes on the left, the second on the right.
// On paper every row of labels begins one label height below the one before, whatever the height
// of the font's lines.
class MailingLabels
{
public:
    static constexpr int AllClasses = -1;
    static constexpr int LabelWidth = 32;
    // On paper a label line is checked against a lower page edge than other reports use.
    static constexpr double PageCheckAt = 64;

    explicit MailingLabels(DataSet& data);

    // The labels of every member with a street address, of all classes or of class 0..5;
    // sizeItem 0..2 is the sheet: 4"x1", 4"x1.33" or 4"x1.5", two across.
    void PrintLabels(ReportOutput& output, int memberClass, int sizeItem);
    // One label of the given member, always on paper.
    void printSingle(ReportOutput& output, const MemberRecord& member, int sizeItem);

    // Name, street, city and postal code.
    static QStringList labelLines(const MemberRecord& member);
    // A member gets a label when it has a last name and a street address.
    static bool takesLabel(const MemberRecord& member, int memberClass);
    static int rowsPerPage(int sizeItem);
    static double firstPosition(int sizeItem);
    // The height of a label of the sheet, from one row's first line to the next row's.
    static double pitchInches(int sizeItem);
    // The four lines of a row: each left line without its leading blanks, padded to the label
    // width so that the right label keeps its column; each right line without its leading blanks.
    // A blank third or fourth line is a single blank on each side.
    static QStringList rowLines(QStringList left, QStringList right, int gap);

private:
    void take(const MemberRecord& member);
    void printRow();
    void startNextSheet();
    void writeLabelLine(const QString& text);

    DataSet& m_data;
    ReportOutput* m_output = nullptr;
    int m_sizeItem = 0;
    QStringList m_left;
    QStringList m_right;
    int m_taken = 0;
    int m_rowsOnPage = 0;
    double m_firstRowTop = 0;
};
