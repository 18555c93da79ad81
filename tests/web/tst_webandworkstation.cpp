// A workstation and the web service, two programs on one data folder, book the same free times at
// the same moments: each time ends with one booking, and each side is told which one got it.
#include "booking/bookingfixture.h"
#include "store/webpinstore.h"
#include "webclient.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

class TestWebAndWorkstation : public QObject
{
    Q_OBJECT

private slots:
    void bothBookTheSameTimes();
};

void TestWebAndWorkstation::bothBookTheSameTimes()
{
    const QString workstation = QStringLiteral(LINKSTAR_BINARY_DIR "/tests/helper_booksametime");
    const QString service = QStringLiteral(LINKSTAR_BINARY_DIR "/src/linkstar-web");
    QVERIFY2(QFile::exists(workstation), qPrintable(workstation));
    QVERIFY2(QFile::exists(service), qPrintable(service));
    // The club of the booking tests, on today's real date: the web service runs on the real clock.
    BookingFixture f;
    f.configure([](SettingsRecord& s) {
        s.EntryMode = QStringLiteral("C");
        s.MinLeadDays = 0;
        s.MaxLeadDays = 7;
    });
    QCOMPARE(WebPinStore(f.data->dataPath(QLatin1String(WebPinStore::FileName)))
                 .setPin(BookingFixture::Smith, QStringLiteral("4711")),
             0);
    const QDate day = QDate::currentDate().addDays(2);
    const qint32 date = Conversions::codeOf(day);
    QStringList times;
    for (int minutes = 420; times.size() < 30; minutes += 15)
        times << Conversions::minutesToTime(minutes);

    // The service in its own folder, started as the run script starts it: the workstation's rules and
    // shared files on its first start.
    QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("web")));
    QProcess web;
    web.setWorkingDirectory(f.folder.filePath(QStringLiteral("web")));
    web.start(service,
              {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--club-folder"), f.folder.path()});
    QVERIFY(web.waitForReadyRead(10000));
    const QRegularExpressionMatch address =
        QRegularExpression(QStringLiteral("http://127\\.0\\.0\\.1:(\\d+)/")).match(QString::fromLatin1(web.readLine()));
    QVERIFY(address.hasMatch());
    WebClient browser(quint16(address.captured(1).toUInt()));
    QCOMPARE(browser.post(QStringLiteral("/signin"), {{"member", "101"}, {"pin", "4711"}}).status, 303);
    const QString token = browser.get(QStringLiteral("/days")).token();
    QVERIFY(!token.isEmpty());

    const qint64 start = QDateTime::currentMSecsSinceEpoch() + 2000;
    QProcess counter;
    counter.start(workstation, {f.folder.path(), QString::number(date), QString::number(BookingFixture::Jones),
                                times.join(u','), QString::number(start)});
    QStringList webOutcomes;
    for (int round = 0; round < times.size(); ++round) {
        // The form as it was shown before the moment: the time free.
        while (QDateTime::currentMSecsSinceEpoch() < start + round * 60)
            QThread::yieldCurrentThread();
        const WebClient::Reply reply = browser.post(QStringLiteral("/book"), {{"token", token},
                                                                              {"date", day.toString(Qt::ISODate)},
                                                                              {"time", times[round]},
                                                                              {"players", "4"},
                                                                              {"carts", "0"},
                                                                              {"booking", "0"},
                                                                              {"seen", "0"}});
        if (reply.status == 303)
            webOutcomes << QStringLiteral("saved");
        else if (reply.text().contains(QLatin1String("role=\"alert\">Time Reserved!")))
            webOutcomes << QStringLiteral("reserved");
        else
            QFAIL(qPrintable(reply.text()));
    }
    QVERIFY(counter.state() == QProcess::NotRunning || counter.waitForFinished(60000));
    QCOMPARE(counter.exitCode(), 0);
    const QStringList counterOutcomes =
        QString::fromLatin1(counter.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(counterOutcomes.size(), times.size());
    web.terminate();
    QVERIFY(web.waitForFinished(10000));

    int webBookings = 0;
    for (int round = 0; round < times.size(); ++round) {
        QCOMPARE(f.activeAt(date, times[round]), 1);
        QCOMPARE(QStringList({webOutcomes[round], counterOutcomes[round]}).count(QStringLiteral("saved")), 1);
        webBookings += webOutcomes[round] == QLatin1String("saved");
    }
    QCOMPARE(f.data->bookings().count(), times.size());
    QCOMPARE(f.member(BookingFixture::Smith).Rounds, webBookings);
    QCOMPARE(f.member(BookingFixture::Jones).Rounds, times.size() - webBookings);
}

QTEST_GUILESS_MAIN(TestWebAndWorkstation)
#include "tst_webandworkstation.moc"
