/*
 * Checks mailing-label output: members are set two labels to a row, each label four lines of name,
 * street, town and postal code. Output goes either to a RecordingPrinter or to the report list
 * window. The helpers adamsBaker and clarkAlone build the expected row text for a given gap
 * between the label columns. In those rows each left label line is padded to 32 characters after a
 * two-space margin, so the right label always starts in the same column. Printed runs are checked
 * for text, pages and positions in the recorder. rowLines is also called directly for one row, and
 * printSingle for one label.
 */
#include "recordingprinter.h"
#include "reportfixture.h"
#include "reports/mailinglabels.h"
#include "reports/reportcommands.h"
#include "reports/reportlistwindow.h"
#include "reports/reportoutput.h"

#include <QTest>

namespace {
// A run of n spaces used to pad expected lines.
QString blanks(int n)
{
    return QString(n, u' ');
}
// A line of one space, as the output puts before the rows on each printed sheet and around
// displayed rows.
const QString Blank = QStringLiteral(" ");
} // namespace

class TestMailingLabels : public QObject
{
    Q_OBJECT
private:
    static void addThree(ReportFixture& fixture)
    {
        fixture.addAddressed(101, QStringLiteral("ADAMS"), QStringLiteral("ANN"));
        fixture.addAddressed(102, QStringLiteral("BAKER"), QStringLiteral("BEN"));
        fixture.addAddressed(103, QStringLiteral("CLARK"), QStringLiteral("CAL"));
    }
    // Runs the labels through runReport into the recorder. memberClass is a class number or
    // MailingLabels::AllClasses, and sizeItem picks the label size (0, 1 or 2 in the tests below).
    static void print(ReportFixture& fixture, RecordingPrinter& printer, int memberClass, int sizeItem)
    {
        ReportCommands::runReport(ReportTarget::Print, fixture.feedback, &printer, [&](ReportOutput& output) {
            MailingLabels(*fixture.data).PrintLabels(output, memberClass, sizeItem);
        });
    }
    // The first row of ADAMS and BAKER, and the second row holding CLARK alone, with the given gap.
    static QStringList adamsBaker(int gap)
    {
        // Each left line reaches 32 characters: "ANN ADAMS" is 9 plus 23 blanks and "Z101" is 4
        // plus 28, and the gap follows. On the right, the name line has no padding and the postal
        // line is ten wide.
        return {"  ANN ADAMS" + blanks(23 + gap) + "BEN BAKER",
                "  ADAMS STREET 1" + blanks(18 + gap) + "BAKER STREET 1" + blanks(18),
                "  TOWN OF ADAMS" + blanks(19 + gap) + "TOWN OF BAKER" + blanks(19),
                "  Z101" + blanks(28 + gap) + "Z102      "};
    }
    static QStringList clarkAlone(int gap)
    {
        // With no right label, the left lines still carry their full 32 + gap padding.
        return {"  CAL CLARK" + blanks(23 + gap), "  CLARK STREET 1" + blanks(18 + gap),
                "  TOWN OF CLARK" + blanks(19 + gap), "  Z103" + blanks(28 + gap)};
    }

private slots:
    // Deletes the list window a display run leaves behind, so the next test starts without one.
    void cleanup() { delete ReportListWindow::current(); }

    void threeMembersGiveTwoRowsOnPaper()
    {
        ReportFixture fixture;
        addThree(fixture);
        RecordingPrinter printer;
        print(fixture, printer, MailingLabels::AllClasses, 0);

        // Printed output opens with an empty line and a one-space line before the rows, and the
        // gap on paper is 10.
        const QStringList expected = QStringList{QString(), Blank} + adamsBaker(10) + clarkAlone(10);
        QCOMPARE(printer.texts(), expected);
        // The first label line stands one line below the top of the sheet, the second row one inch
        // below the first.
        QCOMPARE(printer.lines[1].position, 0.0);
        QCOMPARE(printer.lines[2].position, 1.0);
        // One inch is 60 / 10.5, about 5.714 units, so row two's first line stands at about 6.714.
        QCOMPARE(printer.lines[6].position, 1.0 + 60.0 / 10.5);
        QCOMPARE(printer.pages, 1);
        QCOMPARE(printer.ended, 1);
    }

    void displayShowsRowsWithTheNarrowGap()
    {
        ReportFixture fixture;
        addThree(fixture);
        ReportCommands::runReport(ReportTarget::Display, fixture.feedback, nullptr, [&](ReportOutput& output) {
            MailingLabels(*fixture.data).PrintLabels(output, MailingLabels::AllClasses, 2);
        });
        ReportListWindow* window = ReportListWindow::current();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Membership Listing TOTAL"));
        // On the display, with size item 2, the gap narrows to 5, and a one-space line stands
        // before, between and after the rows.
        QCOMPARE(window->lines(),
                 QStringList{Blank} + adamsBaker(5) + QStringList{Blank} + clarkAlone(5) + QStringList{Blank});
    }

    void byClassLastRowHoldsOnlyThatClass()
    {
        ReportFixture fixture;
        addThree(fixture);
        // ZED is class 1, so a class 0 run gives the same three labels as the all-classes run.
        fixture.addAddressed(104, QStringLiteral("ZED"), QStringLiteral("ZOE"), 1);
        RecordingPrinter printer;
        print(fixture, printer, 0, 0);
        const QStringList expected = QStringList{QString(), Blank} + adamsBaker(10) + clarkAlone(10);
        QCOMPARE(printer.texts(), expected);
    }

    void membersWithoutStreetOrLastNameGetNoLabel()
    {
        ReportFixture fixture;
        fixture.addAddressed(101, QStringLiteral("ADAMS"), QStringLiteral("ANN"));
        fixture.add(ReportFixture::member(105, QStringLiteral("NOSTREET"), QStringLiteral("NED")));
        MemberRecord noName = ReportFixture::member(106, QString(), QStringLiteral("NONAME"));
        noName.Street = QStringLiteral("SOMEWHERE 9");
        fixture.add(noName);
        RecordingPrinter printer;
        print(fixture, printer, MailingLabels::AllClasses, 0);
        // NOSTREET has no street and the second record has no last name, so only Adams is
        // labelled: two opening lines plus four label lines.
        QCOMPARE(printer.texts().size(), 2 + 4);
        // A lone label fills only the left column, padded to 32 + 10.
        QCOMPARE(printer.texts().at(2), "  ANN ADAMS" + blanks(23 + 10));
    }

    void emptyCityAndPostalLinesStayBlank()
    {
        ReportFixture fixture;
        MemberRecord adams = ReportFixture::member(101, QStringLiteral("ADAMS"), QStringLiteral("ANN"));
        // Adams gets a street but no town and no postal code.
        adams.Street = QStringLiteral("ADAMS STREET 1");
        fixture.add(adams);
        fixture.addAddressed(102, QStringLiteral("BAKER"), QStringLiteral("BEN"));
        RecordingPrinter printer;
        print(fixture, printer, MailingLabels::AllClasses, 0);
        // Ann's label keeps its blank lines; Ben's town and postal code stay on Ben's label.
        QCOMPARE(printer.texts().mid(2, 4),
                 (QStringList{"  ANN ADAMS" + blanks(23 + 10) + "BEN BAKER",
                              "  ADAMS STREET 1" + blanks(18 + 10) + "BAKER STREET 1" + blanks(18),
                              "  " + blanks(32 + 10) + "TOWN OF BAKER" + blanks(19),
                              "  " + blanks(32 + 10) + "Z102      "}));
    }

    void leadingBlanksOfALeftStreetAreRemoved()
    {
        // (A street that begins with blanks sorts before "1" and gets no label in a run of many; the
        // row layout still takes such lines as they come.)
        const QStringList left{QStringLiteral("ANN ADAMS") + blanks(23), QStringLiteral("   ELM ROAD") + blanks(21),
                               QStringLiteral("TOWN") + blanks(28), QStringLiteral("Z101") + blanks(28)};
        const QStringList right{QStringLiteral("BEN BAKER"), QStringLiteral("  OAK LANE") + blanks(22),
                                QStringLiteral("CITY") + blanks(28), QStringLiteral("Z102      ")};
        // Builds one row with a gap of 10. Both streets lose their leading blanks. "ELM ROAD" is
        // padded again to 32 (8 + 24), so after the margin and the gap the right text starts at
        // column 44, just as on the name line (2 + 9 + 33).
        const QStringList lines = MailingLabels::rowLines(left, right, 10);
        // The right label keeps its column.
        QCOMPARE(lines.at(1), "  ELM ROAD" + blanks(24 + 10) + "OAK LANE" + blanks(22));
        QCOMPARE(lines.at(0), "  ANN ADAMS" + blanks(23 + 10) + "BEN BAKER");
    }

    void rowsSitAtTheLabelPitchAndFillTheirSheets_data()
    {
        QTest::addColumn<int>("sizeItem");
        QTest::addColumn<int>("rowsPerSheet");
        QTest::addColumn<double>("pitchInches");
        QTest::addColumn<double>("firstPosition");
        // Columns: size item, rows that fill one sheet, distance between rows in inches, and the
        // position of the sheet's one-space line.
        QTest::newRow("4 x 1") << 0 << 10 << 1.0 << 0.0;
        QTest::newRow("4 x 1 1/3") << 1 << 7 << 4.0 / 3.0 << 2.0;
        QTest::newRow("4 x 1 1/2") << 2 << 7 << 1.5 << 0.0;
    }
    void rowsSitAtTheLabelPitchAndFillTheirSheets()
    {
        QFETCH(int, sizeItem);
        QFETCH(int, rowsPerSheet);
        QFETCH(double, pitchInches);
        QFETCH(double, firstPosition);
        // First with labels that exactly fill one sheet at two per row, then with one more, which
        // must spill onto a second sheet; for size 0 that is 20 and then 21 members.
        for (const int extraMembers : {0, 1}) {
            ReportFixture fixture;
            const int members = 2 * rowsPerSheet + extraMembers;
            // Last names M00, M01 and so on, zero-padded to two digits, with first name "X", so
            // every name line starts "  X M".
            for (int i = 0; i < members; ++i)
                fixture.addAddressed(200 + i, QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0')),
                                     QStringLiteral("X"));
            RecordingPrinter printer;
            printer.lineUnits = 1.3; // a tall font does not move the rows
            print(fixture, printer, MailingLabels::AllClasses, sizeItem);

            // Labels that fill their sheet exactly leave no empty sheet behind them.
            QCOMPARE(printer.pages, extraMembers == 0 ? 1 : 2);
            // Two opening lines plus four lines per row.
            const QStringList first = printer.textsOfPage(1);
            QCOMPARE(first.size(), 2 + rowsPerSheet * 4);
            const double unitsPerInch = 60 / 10.5;
            // The one-space line sits at firstPosition, and the first label line one line height
            // (1.3) below it.
            const double firstRow = firstPosition + 1.3;
            for (int row = 0; row < rowsPerSheet; ++row) {
                const RecordingPrinter::Line& line = printer.lines.at(2 + row * 4);
                QVERIFY(line.text.startsWith(QLatin1String("  X M")));
                // Rows step by the pitch converted to units, whatever lineUnits is. The tolerance
                // covers the 4/3-inch pitch, whose product is not exact in binary.
                QVERIFY(qAbs(line.position - (firstRow + row * pitchInches * unitsPerInch)) < 1e-9);
                // Within a label, lines step by the line height, so the postal line is three
                // heights below the name.
                QCOMPARE(printer.lines.at(2 + row * 4 + 3).position, line.position + 3 * 1.3);
            }
            if (extraMembers == 0)
                continue;
            const QStringList second = printer.textsOfPage(2);
            QCOMPARE(second.mid(0, 2), (QStringList{QString(), Blank}));
            // The spilled label, M20 for size 0, has 27 + 10 blanks after its five characters.
            QCOMPARE(second.at(2), QStringLiteral("  X M%1").arg(members - 1) + blanks(27 + 10));
            QCOMPARE(second.size(), 2 + 4);
            const RecordingPrinter::Line secondPageStart = printer.lines[first.size() + 1];
            QCOMPARE(secondPageStart.position, firstPosition);
            QCOMPARE(secondPageStart.font, QStringLiteral("Liberation Mono"));
            QCOMPARE(secondPageStart.size, 12.0);
        }
    }

    void singleLabelStandsAtFixedPositions()
    {
        ReportFixture fixture;
        MemberRecord adams = ReportFixture::member(101, QStringLiteral("ADAMS"), QStringLiteral("ANN"));
        // Adams is never added to the data set: printSingle takes the record as given, leading
        // blanks of the street included.
        adams.Street = QStringLiteral("  ADAMS STREET 1");
        adams.PostalCode = QStringLiteral("Z101");
        RecordingPrinter printer;
        ReportCommands::runReport(ReportTarget::Print, fixture.feedback, &printer, [&](ReportOutput& output) {
            MailingLabels(*fixture.data).printSingle(output, adams, 0);
        });
        QCOMPARE(printer.texts(), (QStringList{QString(), QString(), "   ANN ADAMS", "   ADAMS STREET 1" + blanks(16),
                                               "   ", "   Z101      "}));
        // With one-unit lines, the four label lines stand at 1, 2, 3 and 4, and the position is
        // left at 5, below the last.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(printer.lines[2 + i].position, double(i + 1));
        QCOMPARE(printer.position(), 5.0);
        QCOMPARE(printer.ended, 1);
    }
};

QTEST_MAIN(TestMailingLabels)
#include "tst_mailinglabels.moc"
