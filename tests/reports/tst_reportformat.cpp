/*
 * Table-driven checks of ReportFormat::blankForZero for integers and decimals. Values are
 * right-aligned in a field of the given width, and zero gives a field of spaces. A value wider
 * than the field is kept whole, no thousands separators are added, and decimals are rounded to the
 * given places without a zero before the point.
 */
#include "reports/reportformat.h"

#include <QTest>

class TestReportFormat : public QObject
{
    Q_OBJECT
private slots:
    void integers_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero is blank") << qint64(0) << 5 << "     ";
        QTest::newRow("right-aligned") << qint64(42) << 5 << "   42";
        QTest::newRow("negative") << qint64(-7) << 5 << "   -7";
        QTest::newRow("fills the field") << qint64(12345) << 5 << "12345";
        QTest::newRow("wider than the field is kept whole") << qint64(123456) << 5 << "123456";
        QTest::newRow("no separators") << qint64(40000) << 6 << " 40000";
    }
    void integers()
    {
        QFETCH(qint64, value);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(ReportFormat::blankForZero(value, width), expected);
    }

    void decimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero is blank") << 0.0 << 9 << 1 << "         ";
        QTest::newRow("one decimal") << 7.5 << 9 << 1 << "      7.5";
        // 3.14159 rounded to two places is 3.14, four characters, padded with six spaces to a
        // width of 10.
        QTest::newRow("rounded to two") << 3.14159 << 10 << 2 << "      3.14";
        QTest::newRow("no zero before the point") << 0.5 << 9 << 1 << "       .5";
        // The minus sign comes before the point with no zero between: -.25 fills 4 of the 10
        // characters.
        QTest::newRow("negative fraction") << -0.25 << 10 << 2 << "      -.25";
    }
    void decimals()
    {
        QFETCH(double, value);
        QFETCH(int, width);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(ReportFormat::blankForZero(value, width, decimals), expected);
    }
};

QTEST_MAIN(TestReportFormat)
#include "tst_reportformat.moc"
