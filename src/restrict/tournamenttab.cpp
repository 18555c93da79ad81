/*
 * Lays out the tournament tab on EntryTab with Accept, Save and Exit and their status hints, and
 * passes Accept and Save to Tournaments, redrawing the list after each. Accept clears the boxes
 * only when a row took them. Save clears the boxes and the date only after a write that landed,
 * and puts the focus back on the date when it is missing.
 */
#include "restrict/tournamenttab.h"

#include "restrict/restrictgrid.h"
#include "ui/leavestep.h"
#include "ui/statushints.h"

#include <QLineEdit>
#include <QPushButton>

TournamentTab::TournamentTab(const ScreenContext& context, StatusHints& hints, QWidget* parent)
    : EntryTab(context, QStringLiteral("tournament"), QStringLiteral("Restricted Times - Tournaments"),
               Conversions::KeyFilterMode::Capitals, true, parent)
    , m_tournaments(context.data, context.clock, context.feedback)
{
    m_accept = addButton(QStringLiteral("&Accept"), QStringLiteral("tournamentAccept"), 330);
    m_save = addButton(QStringLiteral("Sa&ve"), QStringLiteral("tournamentSave"), 440);
    m_exit = addButton(QStringLiteral("E&xit"), QStringLiteral("tournamentExit"), 550);
    addHints(hints);
    LeaveStep::connectCommand(m_accept, &QPushButton::clicked, this, &TournamentTab::accept);
    LeaveStep::connectCommand(m_save, &QPushButton::clicked, this, &TournamentTab::save);
    // Exit only makes the request; the dialog decides whether to ask and save.
    LeaveStep::connectCommand(m_exit, &QPushButton::clicked, this, &RestrictTab::exitRequested);
}

void TournamentTab::addHints(StatusHints& hints)
{
    hints.add(this, QString());
    hints.add(m_view,
              QStringLiteral(" Scheduled tournaments for above date. To edit, click on row, modify, click [Accept]"));
    for (QLineEdit* box : {m_start, m_end, m_name})
        hints.add(
            box, QStringLiteral(" Enter data and click [Accept]. To delete, click on row, clear text, click [Accept]"));
    for (QLineEdit* box : {m_players, m_carts})
        hints.add(box, QStringLiteral(" Number of players and carts reserved in tournament"));
    hints.add(m_date, QStringLiteral(" Tournament date"));
    hints.add(m_save, QStringLiteral(" Saves tournaments and clears text for next tournament date"));
    hints.add(m_accept, QStringLiteral(" Adds entry to list and clears text boxes for next tournament"));
    hints.add(m_exit, QString());
}

void TournamentTab::accept()
{
    // On false the boxes keep their text; the list is redrawn either way because Accept cleared
    // the editing row.
    if (m_tournaments.accept(boxes()))
        clearBoxes();
    showList();
}

void TournamentTab::save()
{
    switch (m_tournaments.save(m_date->text())) {
    case Tournaments::SaveResult::DateMissing:
        m_date->setFocus();
        return;
    case Tournaments::SaveResult::NotSaved:
        // What was typed stays on screen for another try.
        showList();
        return;
    case Tournaments::SaveResult::Saved:
        break;
    }
    // Only a save that landed gets here, so clearing loses nothing unsaved.
    clearBoxes();
    m_date->clear();
    showList();
}
