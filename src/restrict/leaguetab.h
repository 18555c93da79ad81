#pragma once

#include "restrict/entrytab.h"
#include "restrict/leagues.h"

class StatusHints;

// The "Seasonal" tab: a weekly league placed in the list of its first date and posted, on Save,
// to the following weeks for the given number of rounds.
class LeagueTab : public EntryTab
{
    Q_OBJECT
public:
    LeagueTab(const ScreenContext& context, StatusHints& hints, QWidget* parent);

    void save() override;
    bool isSaved() const override { return m_leagues.saved(); }

protected:
    DatedEntries& entries() override { return m_leagues.list(); }
    void clearForLookup() override { clrfrm1(); }

private:
    void addHints(StatusHints& hints);
    void accept();
    // Empties the list, the five entry boxes and the rounds box.
    void clrfrm1();

    Leagues m_leagues;
    QLineEdit* m_rounds = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_exit = nullptr;
};
