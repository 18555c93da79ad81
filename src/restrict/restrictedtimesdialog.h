#pragma once

#include "ui/screencontext.h"

#include <QDialog>

class LeagueTab;
class QLabel;
class QTabWidget;
class RestrictTab;
class StatusHints;
class TournamentTab;
class WeekdayTab;

// rtm, the Restricted Times screen: weekday restrictions by member class, the tournaments of a
// date and the posting of weekly league series, one tab each. Esc and the close box close it
// without asking; each tab's Exit asks "Save Changes?" first when something changed.
class RestrictedTimesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RestrictedTimesDialog(const ScreenContext& context, QWidget* parent = nullptr);

    // Whether an entry box of any tab changed its text since the screen opened; Exit asks only for
    // the changes of its own tab.
    bool changed() const { return m_changed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addTab(RestrictTab* tab, const QString& caption);
    void exitFrom(RestrictTab* tab);
    void focusDateBox();

    ScreenContext m_context;
    QTabWidget* m_tabs = nullptr;
    QLabel* m_statusLine = nullptr;
    StatusHints* m_hints = nullptr;
    bool m_changed = false;
};
