#pragma once

#include "restrict/entrytab.h"
#include "restrict/tournaments.h"

class StatusHints;

// The "Tournaments" tab: the up to four timed entries of one date, added, changed and deleted in
// the list and saved into the date's record.
class TournamentTab : public EntryTab
{
    Q_OBJECT
public:
    TournamentTab(const ScreenContext& context, StatusHints& hints, QWidget* parent);

    void save() override;
    bool isSaved() const override { return m_tournaments.saved(); }

protected:
    DatedEntries& entries() override { return m_tournaments.list(); }

private:
    void addHints(StatusHints& hints);
    void accept();

    Tournaments m_tournaments;
    QPushButton* m_accept = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_exit = nullptr;
};
