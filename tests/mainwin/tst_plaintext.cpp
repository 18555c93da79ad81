// Names from the data files are shown as they are written: the club's name, a member's names, a
// tournament's and a league's names that look like markup are shown literally, and every label of
// every screen shows plain text, never markup.
#include "backup/backupdialog.h"
#include "booking/teesheetwindow.h"
#include "booking/teetimesettingsdialog.h"
#include "mail/membermailingwindow.h"
#include "mainwin/mainwindow.h"
#include "members/clubsetupdialog.h"
#include "members/memberrecorddialog.h"
#include "members/programsettingsdialog.h"
#include "members/purgemembersdialog.h"
#include "restrict/restrictedtimesdialog.h"
#include "store/conversions.h"
#include "support/datafolder.h"
#include "support/fixedclock.h"

#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>

namespace {
// Markup a label would read as rich text; the picture would be read from the file it names.
const QString ClubName = QStringLiteral("<b>PINE</b><img src=\"nowhere.png\">");
const QString LastName = QStringLiteral("<b>SMITH</b>");
const QString FirstName = QStringLiteral("<i>PAT</i>");
const QString Tournament = QStringLiteral("<h1>CUP</h1>");
const QString League = QStringLiteral("<u>MON</u><img src=x>");
constexpr int MemberCode = 321;
// Day falls five days after the fixed clock's date, and it is the day the tee sheet opens on in
// the tests below.
const QDate Day(2026, 12, 18);

// Lists objectName=text for every label whose format is anything but Qt::PlainText. Qt::AutoText
// counts too, because it interprets text that looks like markup, so an empty list means every
// label was set to plain text.
QStringList richLabels(const QWidget* window)
{
    QStringList rich;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->textFormat() != Qt::PlainText)
            rich << label->objectName() + u'=' + label->text();
    }
    return rich;
}

// Searches every cell of every table in the window for an exact match after trimming, and skips
// cells that have no item. A name whose tags were stripped or rendered would not match.
bool tableShows(const QWidget* window, const QString& text)
{
    for (const QTableWidget* table : window->findChildren<QTableWidget*>()) {
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                if (table->item(r, c) && table->item(r, c)->text().trimmed() == text)
                    return true;
            }
        }
    }
    return false;
}
} // namespace

class TestPlainText : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void theClubsNameIsShownLiterally();
    void aMembersNameOnTheTeeSheetIsShownLiterally();
    void tournamentAndLeagueNamesAreShownLiterally();
    void everyLabelOfEveryScreenIsPlainText_data();
    void everyLabelOfEveryScreenIsPlainText();

private:
    DataFolder m_folder;
    FixedClock m_clock{QDate(2026, 12, 13)};
    // Declared after m_folder and m_clock, which it refers to, so both exist when it is built;
    // every test shares this context and the data written in initTestCase.
    ScreenContext m_context{m_folder.data(), m_clock, m_folder.feedback()};
};

void TestPlainText::initTestCase()
{
    // The names must be ones a label would take for markup, or nothing is tested.
    for (const QString& name : {ClubName, LastName, FirstName, Tournament, League})
        QVERIFY(Qt::mightBeRichText(name));
    DataSet& data = m_folder.data();
    data.settings().ClubName = ClubName;
    data.settings().EntryMode = QStringLiteral("O");
    // Both restricted events below (480–540 and 560–590) lie inside this 420–600 range.
    data.settings().FirstTeeTime = 420;
    data.settings().LastTeeTime = 600;
    data.settings().TeeInterval = 10;
    // saveSettings and append report success as 0, and addMember as a positive value. A failure
    // here stops the whole test case, since every test relies on this data.
    QCOMPARE(data.saveSettings(), 0);
    QVERIFY(m_folder.addMember(MemberCode, LastName, FirstName) > 0);
    RestrictionRecord dated = RestrictionRecord::blank();
    // Binds the two events to Day through its stored date code, so the tee sheet opened on that
    // day lists them.
    dated.EventDate = Conversions::codeOf(Day);
    dated.EventName[0] = Tournament;
    dated.StartMin[0] = 480;
    dated.EndMin[0] = 540;
    dated.EventName[1] = League;
    dated.StartMin[1] = 560;
    dated.EndMin[1] = 590;
    dated.SeriesNo[1] = 1;
    dated.SeriesFlag = QStringLiteral("Y");
    QCOMPARE(data.restrictions().append(dated), 0);
}

void TestPlainText::theClubsNameIsShownLiterally()
{
    MainWindow window(m_context);
    window.show();
    const auto* club = window.findChild<QLabel*>(QStringLiteral("clubPanel"));
    QVERIFY(club);
    // The text must come back unchanged, tags included, and the format must be plain, or the label
    // would show bold type and try to load the picture.
    QCOMPARE(club->text(), ClubName);
    QCOMPARE(club->textFormat(), Qt::PlainText);
}

void TestPlainText::aMembersNameOnTheTeeSheetIsShownLiterally()
{
    TeeSheetWindow sheet(m_context, QString::number(MemberCode), Conversions::codeOf(Day));
    sheet.show();
    const auto* member = sheet.findChild<QLabel*>(QStringLiteral("Label2"));
    QVERIFY(member);
    // simplified collapses the spacing between the two names, so only their order (first name,
    // then last) and their unaltered tags are checked.
    QCOMPARE(member->text().simplified(), FirstName + u' ' + LastName);
    QCOMPARE(member->textFormat(), Qt::PlainText);
}

void TestPlainText::tournamentAndLeagueNamesAreShownLiterally()
{
    TeeSheetWindow sheet(m_context, QString::number(MemberCode), Conversions::codeOf(Day));
    sheet.show();
    // The event names live in the sheet's table rather than in labels, so they are checked by cell
    // text.
    QVERIFY(tableShows(&sheet, Tournament));
    QVERIFY(tableShows(&sheet, League));
}

void TestPlainText::everyLabelOfEveryScreenIsPlainText_data()
{
    QTest::addColumn<int>("screen");
    // Each name's position is the screen number the test switches on, so this list and the switch
    // below must keep the same order. Backup, the tenth, is reached by the default branch.
    const QStringList names{"main window", "tee sheet",    "tee-time settings", "members", "program settings",
                            "club setup",  "member purge", "restricted times",  "mailing", "backup"};
    for (int i = 0; i < names.size(); ++i)
        QTest::newRow(qPrintable(names[i])) << i;
}

void TestPlainText::everyLabelOfEveryScreenIsPlainText()
{
    QFETCH(int, screen);
    std::unique_ptr<QWidget> window;
    switch (screen) {
    case 0:
        window = std::make_unique<MainWindow>(m_context);
        break;
    case 1:
        window = std::make_unique<TeeSheetWindow>(m_context, QString::number(MemberCode), Conversions::codeOf(Day));
        break;
    case 2:
        window = std::make_unique<TeeTimeSettingsDialog>(m_context);
        break;
    case 3:
        window = std::make_unique<MemberRecordDialog>(m_context, QStringLiteral("E"));
        break;
    case 4:
        window = std::make_unique<ProgramSettingsDialog>(m_context);
        break;
    case 5:
        window = std::make_unique<ClubSetupDialog>(m_context);
        break;
    case 6:
        window = std::make_unique<PurgeMembersDialog>(m_context, QStringLiteral("M"));
        break;
    case 7:
        window = std::make_unique<RestrictedTimesDialog>(m_context);
        break;
    case 8:
        window = std::make_unique<MemberMailingWindow>(m_context);
        break;
    default:
        window = std::make_unique<BackupDialog>(m_context, QStringLiteral("B"));
        break;
    }
    window->show();
    // Without at least one label, the empty comparison below would pass without testing anything.
    QVERIFY(!window->findChildren<QLabel*>().isEmpty());
    // On failure, QCOMPARE prints the name and text of each offending label.
    QCOMPARE(richLabels(window.get()), QStringList());
}

QTEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
