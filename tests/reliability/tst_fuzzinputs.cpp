// Replays the kept inputs of the fuzz targets, the corpus they grew and every input that once made
// one of them fail, through the same data-set use, in the normal build: each opens without a crash
// and builds bounded tee sheets.
#include "hostiledataset.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

class TestFuzzInputs : public QObject
{
    Q_OBJECT

private slots:
    void everyKeptInputOpensAndIsBounded_data();
    void everyKeptInputOpensAndIsBounded();
};

void TestFuzzInputs::everyKeptInputOpensAndIsBounded_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("input");
    int inputs = 0;
    for (const QString& kind : {QStringLiteral("fuzz-corpus"), QStringLiteral("fuzz-regressions")}) {
        for (const QString& name : {QStringLiteral("tset"), QStringLiteral("members"), QStringLiteral("resbook"),
                                    QStringLiteral("carts"), QStringLiteral("rtimes")}) {
            QDirIterator it(QStringLiteral(LINKSTAR_TEST_DATA "/") + kind + u'/' + name, QDir::Files);
            while (it.hasNext()) {
                const QString path = it.next();
                QTest::addRow("%s/%s/%s", qPrintable(kind), qPrintable(name), qPrintable(it.fileName()))
                    << name + QStringLiteral(".txt") << path;
                ++inputs;
            }
        }
    }
    QVERIFY2(inputs > 0, "no kept fuzz inputs found");
}

void TestFuzzInputs::everyKeptInputOpensAndIsBounded()
{
    QFETCH(QString, file);
    QFETCH(QString, input);
    QTemporaryDir folder;
    const HostileDataSet::Outcome outcome = HostileDataSet(folder.path()).exercise(file, ClubFolder::readFile(input));
    if (!outcome.opened) {
        QCOMPARE(file, QStringLiteral("tset.txt"));
        QCOMPARE(outcome.messages, QStringList{QStringLiteral("Wrong Path! Enter New Path in Default Settings")});
        return;
    }
    QVERIFY(outcome.mostRows <= DayLoader::MaxRows);
    QVERIFY2(outcome.slowestMs < 10000, qPrintable(QString::number(outcome.slowestMs)));
}

QTEST_GUILESS_MAIN(TestFuzzInputs)
#include "tst_fuzzinputs.moc"
