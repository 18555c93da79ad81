// A random-sort day: every group lands on a row of the day, and a cancel made while another
// workstation keeps giving the day's bookings their times takes the group picked, never a neighbour.
#include "bookingfixture.h"

#include <QFile>
#include <QProcess>

class TestRandomDay : public QObject
{
    Q_OBJECT

private slots:
    void everyGroupLandsOnARow();
    void cancelsWhileAnotherWorkstationReshuffles();
};

namespace {
void randomTuesdays(BookingFixture& f)
{
    f.configure([](SettingsRecord& s) {
        s.EntryMode = QStringLiteral("C");
        s.RandomSortDays[2] = QStringLiteral("R");
    });
}

int bookTagged(BookingFixture& f, int minutes, int member, const QString& tag)
{
    const int number = f.addBooking(BookingFixture::Tuesday, Conversions::minutesToTime(minutes), 2, member);
    BookingRecord b = f.booking(number);
    b.Player2 = tag;
    f.data->bookings().rewrite(number, b);
    return number;
}
} // namespace

void TestRandomDay::everyGroupLandsOnARow()
{
    BookingFixture f;
    randomTuesdays(f);
    for (int i = 0; i < 8; ++i)
        bookTagged(f, 600 + 30 * i, BookingFixture::Smith, QStringLiteral("G%1").arg(i));
    auto sheet = f.openSheet("101");
    const QStringList times = {"06:00", "06:08", "06:15", "06:23", "06:30", "06:38", "06:45", "06:53"};
    QCOMPARE(sheet->rowCount(), 8);
    for (int r = 1; r <= 8; ++r) {
        QCOMPARE(sheet->row(r).time, times[r - 1]);
        QVERIFY2(sheet->row(r).isBooked(), qPrintable(times[r - 1]));
        // On file too, each group holds the time of its row.
        QCOMPARE(f.booking(sheet->row(r).bookingRecord).TeeTime, qint16(Conversions::timeToMinutes(times[r - 1])));
    }
    // The fourth group can be picked and cancelled.
    sheet->pickRow(4, TeeSheet::PickBy::Enter);
    f.feedback.answerNext({Feedback::Answer::Yes});
    const int fourth = sheet->row(4).bookingRecord;
    sheet->cancel();
    QVERIFY(f.booking(fourth).isCancelled());
}

void TestRandomDay::cancelsWhileAnotherWorkstationReshuffles()
{
    const QString helper = QStringLiteral(LINKSTAR_BINARY_DIR "/tests/helper_randomday");
    QVERIFY2(QFile::exists(helper), qPrintable(helper));
    BookingFixture f;
    randomTuesdays(f);
    // Smith's 60 groups between Jones's, each with its own partner name.
    for (int i = 0; i < 60; ++i) {
        bookTagged(f, 360 + 8 * i, BookingFixture::Smith, QStringLiteral("S%1").arg(i));
        if (i % 3 == 0)
            bookTagged(f, 364 + 8 * i, BookingFixture::Jones, QStringLiteral("J%1").arg(i));
    }
    const QString date = QString::number(BookingFixture::Tuesday);
    QProcess viewer;
    viewer.start(helper, {f.folder.path(), date, QString::number(BookingFixture::Jones), QStringLiteral("view")});
    QVERIFY(viewer.waitForStarted());
    QProcess canceller;
    canceller.start(helper, {f.folder.path(), date, QString::number(BookingFixture::Smith), QStringLiteral("cancel")});
    QVERIFY(canceller.waitForFinished(300000));
    QFile stop(f.folder.filePath(QStringLiteral("stop")));
    QVERIFY(stop.open(QIODevice::WriteOnly));
    stop.close();
    QVERIFY(viewer.waitForFinished(60000));
    QCOMPARE(viewer.exitCode(), 0);
    QCOMPARE(canceller.exitCode(), 0);

    const QStringList acknowledged =
        QString::fromLatin1(canceller.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(acknowledged.size(), 60);
    f.data->bookings().refresh();
    QStringList cancelled;
    for (int n = 1; n <= f.data->bookings().count(); ++n) {
        const BookingRecord b = f.booking(n);
        if (b.isCancelled())
            cancelled << b.Player2.trimmed();
        else
            QCOMPARE(b.MemberCode, qint16(BookingFixture::Jones));
    }
    // Each acknowledged cancel cancelled exactly the group picked.
    QCOMPARE(cancelled.size(), 60);
    cancelled.sort();
    QStringList expected = acknowledged;
    expected.sort();
    QCOMPARE(cancelled, expected);
}

QTEST_GUILESS_MAIN(TestRandomDay)
#include "tst_randomday.moc"
