/*
 * Builds the Restricted Times dialog: a tabbed panel over a one-line status label, with three tabs
 * that share one StatusHints object. A tab's changed signal sets the dialog's flag. A tab's exit
 * request goes to exitFrom, which may save that tab and then closes. Focus on the tab bar and each
 * change of tab go to focusDateBox.
 */
#include "restrict/restrictedtimesdialog.h"

#include "restrict/leaguetab.h"
#include "restrict/tournamenttab.h"
#include "restrict/weekdaytab.h"
#include "store/dataset.h"
#include "store/feedback.h"
#include "ui/screenservices.h"
#include "ui/statushints.h"
#include "ui/windowservices.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

namespace {
constexpr int Width = 700;
constexpr int TabsHeight = 380;
constexpr int StatusHeight = 22;
} // namespace

RestrictedTimesDialog::RestrictedTimesDialog(const ScreenContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("rtm"));
    setWindowTitle(QStringLiteral("Restricted Times"));
    // 8 + 380 + 8 + 22 = 418 high: margins above and below the tabs, then the status line.
    resize(Width, 8 + TabsHeight + 8 + StatusHeight);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->setGeometry(8, 8, Width - 16, TabsHeight);
    m_statusLine = new QLabel(this);
    m_statusLine->setTextFormat(Qt::PlainText);
    m_statusLine->setObjectName(QStringLiteral("statusLine"));
    m_statusLine->setAccessibleName(QStringLiteral("Status"));
    m_statusLine->setFrameShape(QFrame::Panel);
    m_statusLine->setFrameShadow(QFrame::Sunken);
    m_statusLine->setGeometry(0, 8 + TabsHeight + 8, Width, StatusHeight);
    // Each tab opens its own help topic.
    m_hints = ScreenServices::install(this, std::nullopt, m_statusLine, context.data.settings());

    // The order fixes the tab indices 0, 1 and 2; setCurrentIndex(0) shows Weekdays first.
    addTab(new WeekdayTab(context, *m_hints, m_tabs), QStringLiteral("Weekdays"));
    addTab(new TournamentTab(context, *m_hints, m_tabs), QStringLiteral("Tournaments"));
    addTab(new LeagueTab(context, *m_hints, m_tabs), QStringLiteral("Seasonal"));
    m_tabs->setCurrentIndex(0);

    // The tabbed panel hands the focus on to the date box of the tab shown.
    m_tabs->tabBar()->setFocusPolicy(Qt::StrongFocus);
    // Through this filter eventFilter sees the bar's FocusIn; the currentChanged connection covers
    // a switch of tab.
    m_tabs->tabBar()->installEventFilter(this);
    connect(m_tabs, &QTabWidget::currentChanged, this, &RestrictedTimesDialog::focusDateBox);
    WindowServices::centreWindow(this);
}

void RestrictedTimesDialog::addTab(RestrictTab* tab, const QString& caption)
{
    tab->setAccessibleName(caption);
    m_tabs->addTab(tab, caption);
    // Only ever set, never cleared, so changed() stays true after the tab that changed is saved.
    connect(tab, &RestrictTab::changed, this, [this] { m_changed = true; });
    connect(tab, &RestrictTab::exitRequested, this, [this, tab] { exitFrom(tab); });
}

void RestrictedTimesDialog::exitFrom(RestrictTab* tab)
{
    // Only the tab's own unsaved changes are worth asking about: its Save knows nothing of the others.
    if (!tab->isSaved() && tab->hasChanged() &&
        m_context.feedback.question(QStringLiteral("Save Changes?"), QStringLiteral("Attention"),
                                    Feedback::Buttons::YesNo, Feedback::Icon::Question) == Feedback::Answer::Yes)
        tab->save();
    m_hints->select(QString());
    close();
}

void RestrictedTimesDialog::focusDateBox()
{
    // The static_cast holds because addTab, which takes a RestrictTab, is the only way pages are
    // added; a tab with no date box leaves the focus alone.
    if (QLineEdit* date = static_cast<RestrictTab*>(m_tabs->currentWidget())->dateBox())
        date->setFocus();
}

bool RestrictedTimesDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tabs->tabBar() && event->type() == QEvent::FocusIn)
        focusDateBox();
    // The base result is returned, not true, so the bar still handles its own FocusIn.
    return QDialog::eventFilter(watched, event);
}
