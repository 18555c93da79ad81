#pragma once

#include "reports/lineprinter.h"

#include <QWidget>

// A picture of a report on the screen, painted by the same painting that puts it on paper.
class PictureView : public QWidget
{
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);

    void setPainting(const Painting& paint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painting m_paint;
};
