#include "members/clubsetup.h"
#include "members/clubsetupdialog.h"
#include "members/hostfolder.h"
#include "support/datafolder.h"
#include "support/fixedclock.h"
#include "support/widgetfinder.h"
#include "ui/screencontext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
QByteArray settingsBytes(DataSet& data)
{
    QFile file(data.settingsPath());
    return file.open(QIODevice::ReadOnly) ? file.read(SettingsRecord::Length) : QByteArray();
}

// Works the Club Setup window as soon as it is up, as a user would.
void whenClubSetupShows(const std::function<void(QDialog&)>& work)
{
    QTimer::singleShot(0, [work] {
        QTRY_VERIFY(qobject_cast<QDialog*>(QApplication::activeModalWidget()));
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QCOMPARE(dialog->objectName(), QStringLiteral("ClubSetup"));
        work(*dialog);
    });
}
} // namespace

class ClubSetupTest : public QObject
{
    Q_OBJECT
private slots:
    void firstStartInAnEmptyFolderAsksForTheClub();
    void cancelLeavesTheNameBlankForTheNextStart();
    void aNamedClubIsNotAsked();
    void okNeedsAName();
    void aNewFolderReopensTheDataSetThere();
    void theProgramFolderIsStoredBlank();
    void anUnchangedFolderKeepsItsStoredForm();
    void aFolderTooLongForTheSettingsIsRefused();

private:
    FixedClock m_clock{QDate(2024, 5, 14)};
};

void ClubSetupTest::firstStartInAnEmptyFolderAsksForTheClub()
{
    DataFolder folder;
    QVERIFY(ClubSetup::isNeeded(folder.data().settings()));
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    bool shown = false;
    whenClubSetupShows([&shown](QDialog& dialog) {
        shown = true;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Club Setup"));
        QTest::keyClicks(findControl<QLineEdit>(dialog, QStringLiteral("ClubNameBox")),
                         QStringLiteral("Pine Valley Golf Club"));
        findControl<QPushButton>(dialog, QStringLiteral("OkButton"))->click();
    });

    const ClubSetup::Outcome outcome = ClubSetupDialog::runIfNeeded(context);
    QVERIFY(shown);
    QVERIFY(outcome.saved);
    QVERIFY(!outcome.reopened);
    QCOMPARE(settingsBytes(folder.data()).mid(1967, 42), QByteArray("Pine Valley Golf Club").leftJustified(42, ' '));
    QCOMPARE(settingsBytes(folder.data()).mid(13, 40), QByteArray(40, ' '));
    QVERIFY(!ClubSetup::isNeeded(folder.data().settings()));
}

void ClubSetupTest::cancelLeavesTheNameBlankForTheNextStart()
{
    DataFolder folder;
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    whenClubSetupShows([](QDialog& dialog) {
        QTest::keyClicks(findControl<QLineEdit>(dialog, QStringLiteral("ClubNameBox")), QStringLiteral("Pine"));
        findControl<QPushButton>(dialog, QStringLiteral("CancelButton"))->click();
    });

    QVERIFY(!ClubSetupDialog::runIfNeeded(context).saved);
    QVERIFY(folder.reopen());
    QVERIFY(ClubSetup::isNeeded(folder.data().settings()));
}

void ClubSetupTest::aNamedClubIsNotAsked()
{
    DataFolder folder;
    folder.data().settings().ClubName = QStringLiteral("PINE VALLEY");
    folder.data().saveSettings();
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    QVERIFY(!ClubSetup::isNeeded(folder.data().settings()));

    const ClubSetup::Outcome outcome = ClubSetupDialog::runIfNeeded(context);
    QVERIFY(!outcome.saved);
    QVERIFY(!QApplication::activeModalWidget());
}

void ClubSetupTest::okNeedsAName()
{
    DataFolder folder;
    ScreenContext context{folder.data(), m_clock, folder.feedback()};
    ClubSetupDialog dialog(context);
    auto* ok = findControl<QPushButton>(dialog, QStringLiteral("OkButton"));
    auto* name = findControl<QLineEdit>(dialog, QStringLiteral("ClubNameBox"));
    QVERIFY(!ok->isEnabled());
    name->setText(QStringLiteral("   "));
    QVERIFY(!ok->isEnabled());
    name->setText(QStringLiteral("PINE"));
    QVERIFY(ok->isEnabled());
    QCOMPARE(name->maxLength(), 42);
}

void ClubSetupTest::aNewFolderReopensTheDataSetThere()
{
    DataFolder folder;
    QTemporaryDir shared(QDir::tempPath() + QStringLiteral("/ls-XXXXXX"));
    ClubSetup setup(folder.data(), folder.feedback());

    const ClubSetup::Outcome outcome = setup.apply(QStringLiteral("  PINE VALLEY  "), shared.path());
    QVERIFY(outcome.saved);
    QVERIFY(outcome.reopened);
    const QString stored = QDir::toNativeSeparators(shared.path()) + HostFolder::separator();
    QCOMPARE(setup.folder(), stored);
    QCOMPARE(setup.clubName(), QStringLiteral("PINE VALLEY"));
    QCOMPARE(settingsBytes(folder.data()).mid(13, 40), stored.toLocal8Bit().leftJustified(40, ' '));
    QVERIFY(QFile::exists(QDir(shared.path()).filePath(QStringLiteral("members.txt"))));
    QCOMPARE(folder.data().members().findByCode(999), 1);
}

void ClubSetupTest::theProgramFolderIsStoredBlank()
{
    DataFolder folder;
    ClubSetup setup(folder.data(), folder.feedback());
    QCOMPARE(setup.hostDirectoryOf(folder.path()), QString());
    QCOMPARE(setup.hostDirectoryOf(QStringLiteral(" ")), QString());
    QCOMPARE(setup.hostDirectoryOf(QStringLiteral(".")), QString());

    const ClubSetup::Outcome outcome = setup.apply(QStringLiteral("PINE"), folder.path());
    QVERIFY(outcome.saved);
    QVERIFY(!outcome.reopened);
    QCOMPARE(settingsBytes(folder.data()).mid(13, 40), QByteArray(40, ' '));
}

void ClubSetupTest::anUnchangedFolderKeepsItsStoredForm()
{
    DataFolder folder;
    folder.data().settings().HostDirectory = QStringLiteral("D:\\HOST\\");
    folder.data().saveSettings();
    ClubSetup setup(folder.data(), folder.feedback());

    const ClubSetup::Outcome outcome = setup.apply(QStringLiteral("PINE"), setup.folder());
    QVERIFY(outcome.saved);
    QVERIFY(!outcome.reopened);
    QCOMPARE(settingsBytes(folder.data()).mid(13, 40), QByteArray("D:\\HOST\\").leftJustified(40, ' '));
}

void ClubSetupTest::aFolderTooLongForTheSettingsIsRefused()
{
    DataFolder folder;
    const QByteArray before = settingsBytes(folder.data());
    ClubSetup setup(folder.data(), folder.feedback());

    const ClubSetup::Outcome outcome = setup.apply(QStringLiteral("PINE"), QStringLiteral("/srv/") + QString(40, u'x'));
    QVERIFY(!outcome.saved);
    QCOMPARE(folder.feedback().messageTexts(),
             QStringList{QStringLiteral("Folder Path Too Long! Maximum 40 Characters")});
    QCOMPARE(settingsBytes(folder.data()), before);
}

QTEST_MAIN(ClubSetupTest)
#include "tst_clubsetup.moc"
