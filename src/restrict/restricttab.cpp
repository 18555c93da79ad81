/*
 * Base of every tab: each changed signal sets m_changed, which is never reset, and a right click
 * opens the help topic when rightClickHelp was given.
 */
#include "restrict/restricttab.h"

#include "ui/windowservices.h"

#include <QMouseEvent>

RestrictTab::RestrictTab(bool rightClickHelp, QWidget* parent)
    : QWidget(parent)
    , m_rightClickHelp(rightClickHelp)
{
    connect(this, &RestrictTab::changed, this, [this] { m_changed = true; });
}

void RestrictTab::mousePressEvent(QMouseEvent* event)
{
    if (m_rightClickHelp && event->button() == Qt::RightButton)
        WindowServices::showHelpTopic(HelpTopic::RestrictedTimes);
    QWidget::mousePressEvent(event);
}
