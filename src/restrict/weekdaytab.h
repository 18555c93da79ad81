#pragma once

#include "restrict/restricttab.h"
#include "restrict/weekdayrestrictions.h"
#include "ui/screencontext.h"

class QPushButton;
class RestrictGrid;
class StatusHints;

// The "Weekdays" tab: the restricted period of each member class on each weekday, placed into the
// grid pair by pair from the start and end boxes, and saved into the settings record.
class WeekdayTab : public RestrictTab
{
    Q_OBJECT
public:
    WeekdayTab(const ScreenContext& context, StatusHints& hints, QWidget* parent);

    void save() override;
    bool isSaved() const override { return m_restrictions.saved(); }

private:
    void build();
    void addHints(StatusHints& hints);
    void placePair(int row, int column);
    void showGrid();

    Feedback& m_feedback;
    WeekdayRestrictions m_restrictions;
    RestrictGrid* m_grid = nullptr;
    QLineEdit* m_start = nullptr;
    QLineEdit* m_end = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_exit = nullptr;
};
