#include "reports/reportlistwindow.h"

#include "ui/resizelayout.h"
#include "ui/windowservices.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>

namespace {
QPointer<ReportListWindow> openWindow;

bool fixedPitch(const QFont& font)
{
    // Asked of the glyphs: not every system says which of its fonts are fixed-pitch.
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(u'i') == metrics.horizontalAdvance(u'M');
}

// Fixedsys where the system has it, or the monospaced font the system gives for it; otherwise the
// system's fixed-pitch font, so that the columns of the reports line up.
QFont listFont()
{
    QFont font(QStringLiteral("Fixedsys"), 9);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (fixedPitch(font))
        return font;
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(9);
    return fixed;
}
} // namespace

ReportListWindow* ReportListWindow::open()
{
    if (!openWindow)
        openWindow = new ReportListWindow;
    return openWindow;
}

ReportListWindow* ReportListWindow::current()
{
    return openWindow;
}

ReportListWindow::ReportListWindow()
    : m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("shw"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_list->setObjectName(QStringLiteral("blist1"));
    m_list->setAccessibleName(QStringLiteral("Report lines"));
    m_list->setFont(listFont());
    const int lineWidth = QFontMetrics(m_list->font()).horizontalAdvance(QString(80, u'M'));
    resize(lineWidth + 40, 420);
    m_list->setGeometry(rect());
    WindowServices::centreWindow(this);
}

ReportListWindow::~ReportListWindow()
{
    ResizeLayout::instance().forget(this);
}

void ReportListWindow::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void ReportListWindow::showList()
{
    show();
    raise();
    activateWindow();
}

void ReportListWindow::appendLine(const QString& text)
{
    m_list->addItem(text);
}

QStringList ReportListWindow::lines() const
{
    QStringList texts;
    for (int i = 0; i < m_list->count(); ++i)
        texts << m_list->item(i)->text();
    return texts;
}

void ReportListWindow::closeEvent(QCloseEvent* event)
{
    // A report started before the window is gone opens a new one rather than writing to this one.
    if (openWindow == this)
        openWindow = nullptr;
    QWidget::closeEvent(event);
}

void ReportListWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ReportListWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ResizeLayout::instance().resizeLayout(this);
}
