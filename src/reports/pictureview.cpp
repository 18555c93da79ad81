/*
 * A white-filled widget that keeps one painting and calls it with the whole widget rectangle on
 * each repaint; setting a new painting schedules a repaint.
 */
#include "reports/pictureview.h"

#include <QPainter>

PictureView::PictureView(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, Qt::white);
    setPalette(page);
}

void PictureView::setPainting(const Painting& paint)
{
    m_paint = paint;
    update();
}

void PictureView::paintEvent(QPaintEvent*)
{
    if (!m_paint)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_paint(painter, QRectF(rect()));
}
