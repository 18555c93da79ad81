#include "reports/reportlistwindow.h"

#include "reports/paperbuttons.h"
#include "reports/pictureview.h"
#include "ui/windowservices.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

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
    , m_picture(new PictureView(this))
    , m_paperButtons(new PaperButtons([this] { return m_paper; }, this))
{
    setObjectName(QStringLiteral("shw"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_list->setObjectName(QStringLiteral("blist1"));
    m_list->setAccessibleName(QStringLiteral("Report lines"));
    m_list->setFont(listFont());
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->setAccessibleName(QStringLiteral("Chart"));
    m_picture->setMinimumWidth(480);
    m_picture->hide();
    m_paperButtons->setEnabled(false);

    auto* reportArea = new QHBoxLayout;
    reportArea->setContentsMargins(0, 0, 0, 0);
    reportArea->addWidget(m_list, 1);
    reportArea->addWidget(m_picture, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 0, 6, 6);
    buttons->addStretch();
    buttons->addWidget(m_paperButtons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(reportArea, 1);
    layout->addLayout(buttons);

    const int lineWidth = QFontMetrics(m_list->font()).horizontalAdvance(QString(80, u'M'));
    resize(lineWidth + 40, 460);
    WindowServices::centreWindow(this);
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

void ReportListWindow::showPicture(const Painting& paint)
{
    if (m_picture->isHidden()) {
        m_picture->show();
        resize(width() + m_picture->minimumWidth(), height());
        WindowServices::centreWindow(this);
    }
    m_picture->setPainting(paint);
}

void ReportListWindow::offerPaper(const PaperReport& report)
{
    m_paper = report;
    m_paperButtons->setEnabled(!report.isNull());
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
