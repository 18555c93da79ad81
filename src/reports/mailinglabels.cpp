/*
 * Prints address labels two across for members in name order, or one label alone, through
 * ReportOutput. PrintLabels resets the run's state; take() holds each odd-numbered member in
 * m_left and, on each even one, fills m_right and calls printRow. A left label without a partner
 * is printed alone at the end. On paper printRow places each row a fixed pitch below the sheet's
 * first row and calls startNextSheet before a row that would not fit.
 */
#include "reports/mailinglabels.h"

#include "reports/lineprinter.h"
#include "reports/membershiplisting.h"
#include "reports/reportoutput.h"
#include "store/dataset.h"

namespace {
// Blank columns between the two labels: wider on paper than on screen.
constexpr int PrintGap = 10;
constexpr int DisplayGap = 5;

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == u' ')
        ++first;
    return text.mid(first);
}

// The city and the postal line stand as a single blank when there is nothing on them.
QStringList withBlankAddressLines(QStringList lines)
{
    for (int i = 2; i < 4 && i < lines.size(); ++i) {
        if (lines.at(i).trimmed().isEmpty())
            lines[i] = QStringLiteral(" ");
    }
    return lines;
}
} // namespace

MailingLabels::MailingLabels(DataSet& data)
    : m_data(data)
{
}

QStringList MailingLabels::labelLines(const MemberRecord& member)
{
    // Street and city are cut or padded to 32 characters and the postal code to 10; the name is
    // not cut here, but take() cuts a left label's lines to LabelWidth.
    return {withoutTrailingBlanks(member.FirstName) + u' ' + withoutTrailingBlanks(member.LastName),
            member.Street.leftJustified(32, u' ', true), member.CityState.leftJustified(32, u' ', true),
            member.PostalCode.leftJustified(10, u' ', true)};
}

bool MailingLabels::takesLabel(const MemberRecord& member, int memberClass)
{
    // A street that is empty, or begins with a blank, sorts below "1" and gets no label.
    return MembershipListing::isListed(member, memberClass) && member.Street >= QLatin1String("1");
}

int MailingLabels::rowsPerPage(int sizeItem)
{
    // sizeItem 0 gives 10 rows a sheet; any other value gives 7.
    return sizeItem == 0 ? 10 : 7;
}

double MailingLabels::firstPosition(int sizeItem)
{
    return sizeItem == 1 ? 2 : 0;
}

double MailingLabels::pitchInches(int sizeItem)
{
    // Any sizeItem other than 0 or 1 takes the 1.5" pitch.
    switch (sizeItem) {
    case 0:
        return 1;
    case 1:
        return 4.0 / 3.0;
    default:
        return 1.5;
    }
}

// Each line is two blanks, the left text padded to LabelWidth, gap blanks, then the right text.
// QStringList::value gives an empty string for a missing line, so a lone left label has an empty
// right column.
QStringList MailingLabels::rowLines(QStringList left, QStringList right, int gap)
{
    left = withBlankAddressLines(left);
    right = withBlankAddressLines(right);
    QStringList lines;
    for (int i = 0; i < 4; ++i)
        lines << QStringLiteral("  ") + withoutLeadingBlanks(left.value(i)).leftJustified(LabelWidth) +
                     QString(gap, u' ') + withoutLeadingBlanks(right.value(i));
    return lines;
}

void MailingLabels::writeLabelLine(const QString& text)
{
    m_output->WriteReportLine(text);
    m_output->pageCheck(PageCheckAt);
}

void MailingLabels::PrintLabels(ReportOutput& output, int memberClass, int sizeItem)
{
    // These three error numbers do not stop this run.
    output.ignoreErrors({PrinterError::InvalidArgument, PrinterError::Subscript, PrinterError::DivisionByZero});
    m_output = &output;
    m_sizeItem = sizeItem;
    m_left.clear();
    m_right.clear();
    m_taken = 0;
    m_rowsOnPage = 0;

    if (output.printing())
        output.pageSetUp(firstPosition(sizeItem));
    else
        output.showDisplay(QStringLiteral("Membership Listing ") + MembershipListing::classTitle(memberClass));

    bool cutShort = false;
    // Returning false ends the walk once output.stopped() is true; printEnd is then never called.
    m_data.members().forEachInNameOrder([&](int, const MemberRecord& member) {
        cutShort = output.stopped();
        if (!cutShort && takesLabel(member, memberClass))
            take(member);
        return !cutShort;
    });
    if (cutShort)
        return;
    // An odd number of members leaves the last one waiting on the left; it is printed with an
    // empty right side.
    if (!m_left.isEmpty())
        printRow();
    output.printEnd();
}

void MailingLabels::take(const MemberRecord& member)
{
    ++m_taken;
    if (m_taken % 2 == 1) {
        m_left.clear();
        for (const QString& line : labelLines(member))
            m_left << line.leftJustified(LabelWidth, u' ', true);
    } else {
        m_right = labelLines(member);
        printRow();
    }
}

void MailingLabels::printRow()
{
    const bool printing = m_output->printing();
    // A full sheet is left only when another row comes, so that no empty sheet follows the last.
    if (printing && m_rowsOnPage == rowsPerPage(m_sizeItem))
        startNextSheet();
    // On screen m_rowsOnPage is never reset, so only the first row gets the leading blank line; on
    // paper each sheet's first row does, and its position becomes the base for the rows below.
    if (m_rowsOnPage == 0) {
        writeLabelLine(QStringLiteral(" "));
        m_firstRowTop = m_output->position();
    } else if (printing) {
        // For size 1, the third row (m_rowsOnPage 2) goes to m_firstRowTop + 2 × 4/3 ×
        // unitsPerInch, counted from the first row so that font line heights do not add up.
        m_output->setPosition(m_firstRowTop + m_rowsOnPage * pitchInches(m_sizeItem) * m_output->unitsPerInch());
    }
    for (const QString& line : rowLines(m_left, m_right, printing ? PrintGap : DisplayGap))
        writeLabelLine(line);
    if (!printing)
        m_output->WriteReportLine(QStringLiteral(" "));
    ++m_rowsOnPage;
    m_left.clear();
    m_right.clear();
}

void MailingLabels::startNextSheet()
{
    m_output->newPage();
    m_output->WriteReportLine(QString());
    m_output->restoreFont();
    m_output->setPosition(firstPosition(m_sizeItem));
    // The reset makes the next printRow write the leading blank and record the new sheet's first
    // row top.
    m_rowsOnPage = 0;
}

// Line i of the label goes at page unit i + 1, so at 1 to 4, each after three blanks; the position
// then moves to 5 before the job ends.
void MailingLabels::printSingle(ReportOutput& output, const MemberRecord& member, int sizeItem)
{
    output.ignoreErrors({PrinterError::InvalidArgument, PrinterError::Subscript, PrinterError::DivisionByZero});
    output.pageSetUp(firstPosition(sizeItem));
    const QStringList lines = withBlankAddressLines(labelLines(member));
    output.WriteReportLine(QString());
    for (int i = 0; i < lines.size(); ++i) {
        output.setPosition(i + 1);
        output.WriteReportLine(QStringLiteral("   ") + withoutLeadingBlanks(lines.at(i)));
    }
    output.setPosition(5);
    output.printEnd();
}
