/*
 * Builds the Seasonal tab on EntryTab's layout, adding the weeks box and the Accept, Save and Exit
 * buttons. It turns the results of Leagues::accept and Leagues::save into what the tab shows next:
 * which box gets focus, what is cleared, and a redrawn list.
 */
#include "restrict/leaguetab.h"

#include "restrict/restrictgrid.h"
#include "store/conversions.h"
#include "ui/busypointer.h"
#include "ui/fieldvalidator.h"
#include "ui/leavestep.h"
#include "ui/statushints.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

LeagueTab::LeagueTab(const ScreenContext& context, StatusHints& hints, QWidget* parent)
    : EntryTab(context, QStringLiteral("league"), QStringLiteral("Repeat Times - Seasonal Play"),
               Conversions::KeyFilterMode::Digits, false, parent)
    , m_leagues(context.data, context.clock, context.feedback)
{
    auto* roundsLabel = new QLabel(QStringLiteral("Repeat Number of Weeks"), this);
    roundsLabel->setTextFormat(Qt::PlainText);
    // The label and box sit just under the entry boxes, at BelowBoxes; the buttons from addButton
    // sit 40 lower.
    roundsLabel->setGeometry(10, BelowBoxes + 2, 170, 20);
    m_rounds = new QLineEdit(this);
    m_rounds->setObjectName(QStringLiteral("leagueRounds"));
    m_rounds->setAccessibleName(QStringLiteral("Repeat Number of Weeks"));
    m_rounds->setGeometry(180, BelowBoxes, 50, 22);
    // Only whole numbers are taken here; Leagues::save then needs at least 2.
    m_rounds->setValidator(new FieldValidator(context.feedback, &Conversions::fitsWholeNumber, m_rounds));
    roundsLabel->setBuddy(m_rounds);
    m_accept = addButton(QStringLiteral("&Accept"), QStringLiteral("leagueAccept"), 330);
    m_save = addButton(QStringLiteral("Sa&ve"), QStringLiteral("leagueSave"), 440);
    m_exit = addButton(QStringLiteral("E&xit"), QStringLiteral("leagueExit"), 550);
    addHints(hints);
    connect(m_rounds, &QLineEdit::textChanged, this, &RestrictTab::changed);
    LeaveStep::connectCommand(m_accept, &QPushButton::clicked, this, &LeagueTab::accept);
    LeaveStep::connectCommand(m_save, &QPushButton::clicked, this, &LeagueTab::save);
    LeaveStep::connectCommand(m_exit, &QPushButton::clicked, this, &RestrictTab::exitRequested);
}

void LeagueTab::addHints(StatusHints& hints)
{
    // The tab itself gets an empty hint; each control below gets its own.
    hints.add(this, QString());
    hints.add(m_view,
              QStringLiteral(" Click entry to edit multiple rounds only. Use Tournaments for individual edits "));
    for (QLineEdit* box : entryBoxes())
        hints.add(box, QStringLiteral(" Enter start/end times, league name, players and cart rentals"));
    hints.add(m_rounds, QStringLiteral(" Number of weekly rounds to post  "));
    hints.add(m_date, QStringLiteral(" Enter start date of weekly league play "));
    hints.add(m_accept, QStringLiteral(" Places entry in list. Must save each league entry separately "));
    hints.add(m_save, QStringLiteral(" Saves tournament series and clears text for next tournament date"));
}

// Empties the list, the five entry boxes and the weeks box, then redraws the list; the date box
// keeps its text.
void LeagueTab::clrfrm1()
{
    entries().clear();
    clearBoxes();
    m_rounds->clear();
    showList();
}

void LeagueTab::accept()
{
    // Locked sends the focus to Save, and a placed row empties the boxes for the next entry; the
    // list is redrawn in every case.
    switch (m_leagues.accept(boxes())) {
    case Leagues::AcceptResult::Locked:
        m_save->setFocus();
        break;
    case Leagues::AcceptResult::Placed:
        clearBoxes();
        break;
    case Leagues::AcceptResult::NothingPlaced:
        break;
    }
    showList();
}

void LeagueTab::save()
{
    const Leagues::SaveResult result = [this] {
        // The busy pointer lasts only for the save itself.
        const BusyPointer busy;
        return m_leagues.save(m_date->text(), m_rounds->text());
    }();
    switch (result) {
    case Leagues::SaveResult::RoundsMissing:
        m_rounds->setFocus();
        return;
    case Leagues::SaveResult::DateMissing:
        m_date->setFocus();
        return;
    case Leagues::SaveResult::NotSaved:
        // What was typed stays on screen for another try.
        showList();
        return;
    // Only a full posting also clears the date, so the tab is ready for the next league.
    case Leagues::SaveResult::Posted:
        m_date->clear();
        break;
    case Leagues::SaveResult::Stopped:
        // The first date stays, with its list as it now is on file.
        break;
    }
    // Only Posted and Stopped reach this point. After Posted the list rows are already empty,
    // because the save took them.
    clearBoxes();
    m_rounds->clear();
    showList();
}
