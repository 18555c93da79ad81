/*
 * Lists members in name order, one line each with code, name, phone, credit card and rounds. On
 * paper the list starts with a bold title and header; on screen it goes to the report list window
 * under the header alone. isListed, which MailingLabels also uses, picks the members, and
 * classTitle names the class.
 */
#include "reports/membershiplisting.h"

#include "reports/lineprinter.h"
#include "reports/reportformat.h"
#include "reports/reportoutput.h"
#include "store/conversions.h"
#include "store/dataset.h"

namespace {
QString field(const QString& text, int width)
{
    // Cuts or pads the text to exactly width characters, so that the columns line up.
    return text.leftJustified(width, u' ', true);
}
} // namespace

MembershipListing::MembershipListing(DataSet& data)
    : m_data(data)
{
}

QString MembershipListing::classTitle(int memberClass)
{
    return memberClass == AllClasses ? QStringLiteral("TOTAL") : Conversions::className(memberClass);
}

QString MembershipListing::titleLine(const QString& className, const QString& clubName, const QDate& today)
{
    // The date is written month-day-year, with two digits for month and day.
    return QStringLiteral("   MEMBERSHIP LISTING:  ") + className + u' ' + clubName.trimmed() + QStringLiteral("   ") +
           today.toString(QStringLiteral("MM-dd-yyyy"));
}

QString MembershipListing::headerLine()
{
    return QStringLiteral("   CODE  MEMBER NAME                PHONE         CREDIT CARD  RNDS ");
}

QString MembershipListing::memberLine(const MemberRecord& member)
{
    // The columns come to 3 + 4 + 2 + 15 + 12 + 12 + 1 + 20 + 1 + 4 = 74 characters; code and
    // rounds go through blankForZero in 4 columns.
    return QStringLiteral("   ") + ReportFormat::blankForZero(member.MemberCode, 4) + QStringLiteral("  ") +
           field(member.LastName, 15) + field(member.FirstName, 12) + field(member.Phone1, 12) + u' ' +
           field(member.CreditCard, 20) + u' ' + ReportFormat::blankForZero(member.Rounds, 4);
}

bool MembershipListing::isListed(const MemberRecord& member, int memberClass)
{
    // A last name that is empty after trimming, or that sorts below "1", is never listed in any
    // class.
    if (member.LastName.trimmed() < QLatin1String("1"))
        return false;
    return memberClass == AllClasses || member.MemberClass == memberClass;
}

void MembershipListing::run(ReportOutput& output, int memberClass, const QDate& today)
{
    output.ignoreErrors({PrinterError::InvalidArgument, PrinterError::Subscript, PrinterError::DivisionByZero});
    const QString className = classTitle(memberClass);
    if (output.printing()) {
        output.pageSetUp();
        output.setBold(true);
        output.WriteReportLine(titleLine(className, m_data.settings().ClubName, today));
        // Each line on paper is followed by pageCheck, so a full page is ended before the next
        // line.
        output.pageCheck();
        output.WriteReportLine(headerLine());
        output.pageCheck();
        output.setBold(false);
    } else {
        output.showDisplay(QStringLiteral("Membership Listing ") + className);
        output.WriteReportLine(headerLine());
    }

    bool cutShort = false;
    // The walk stops at the first member seen after output.stopped() turns true, and the early
    // return skips printEnd.
    m_data.members().forEachInNameOrder([&](int, const MemberRecord& member) {
        cutShort = output.stopped();
        if (!cutShort && isListed(member, memberClass)) {
            output.WriteReportLine(memberLine(member));
            output.pageCheck();
        }
        return !cutShort;
    });
    if (cutShort)
        return;
    output.printEnd();
}
