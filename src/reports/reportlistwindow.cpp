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
    // Asked of the glyphs the reports use, in fractions of a pixel: not every system says which of
    // its fonts are fixed-pitch, and a proportional font may round to equal whole pixels.
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(u'M');
    for (const QChar c : QStringLiteral(" i.,:-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        if (qAbs(metrics.horizontalAdvance(c) - width) > 0.01)
            return false;
    }
    return true;
}

// Fixedsys where the system has it, or the monospaced font the system gives for it; otherwise the
// system's fixed-pitch font, or a known one, so that the headings of the reports stand over their
// columns.
QFont listFont()
{
    QFont fixedsys(QStringLiteral("Fixedsys"), 9);
    fixedsys.setStyleHint(QFont::TypeWriter);
    QList<QFont> candidates{fixedsys, QFontDatabase::systemFont(QFontDatabase::FixedFont)};
    for (const char* family : {"Liberation Mono", "DejaVu Sans Mono", "Courier New"})
        candidates << QFont(QLatin1String(family));
    for (QFont font : candidates) {
        font.setPointSize(9);
        font.setFixedPitch(true);
        font.setKerning(false);
        if (fixedPitch(font))
            return font;
    }
    return candidates.first();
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
