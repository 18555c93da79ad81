#include "reports/statisticschart.h"

#include "store/settingsrecord.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QLegend>
#include <QPainter>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <array>
#include <memory>

namespace {
constexpr int Months = 12;
const std::array<const char*, 6> ClassNames = {"Men", "Ladies", "Juniors", "Seniors", "A Class", "B Class"};
// The charts are laid out on a canvas of this many points and then scaled to the area, so that
// their lettering keeps its size against the charts on every device. Fonts are given in the
// canvas's units (pixel sizes), as a size in points would be scaled once more by a printer.
constexpr double CanvasWidth = 540;
constexpr int TitleSize = 12;
constexpr int LabelSize = 8;

QFont canvasFont(int size, bool bold = false)
{
    QFont font;
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

QBarSet* monthSet(const QString& name, const SettingsRecord::MonthCounts& counts)
{
    auto* set = new QBarSet(name);
    for (int month = 0; month < Months; ++month)
        set->append(counts[month]);
    return set;
}

std::unique_ptr<QChart> chartOf(const QString& title, QAbstractBarSeries* series)
{
    auto chart = std::make_unique<QChart>();
    chart->setTitle(title);
    chart->setTitleFont(canvasFont(TitleSize, true));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundVisible(false);
    chart->addSeries(series);
    auto* months = new QBarCategoryAxis;
    const QStringList names{"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    months->append(names);
    months->setLabelsFont(canvasFont(LabelSize));
    auto* counts = new QValueAxis;
    counts->setLabelFormat(QStringLiteral("%d"));
    counts->setLabelsFont(canvasFont(LabelSize));
    chart->addAxis(months, Qt::AlignBottom);
    chart->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(months);
    series->attachAxis(counts);
    counts->applyNiceNumbers();
    chart->legend()->setFont(canvasFont(LabelSize));
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

void render(QChart* chart, QPainter& painter, const QRectF& canvas, const QRectF& area)
{
    QGraphicsScene scene;
    scene.addItem(chart);
    chart->setGeometry(canvas);
    scene.setSceneRect(canvas);
    scene.render(&painter, area, canvas, Qt::IgnoreAspectRatio);
    scene.removeItem(chart);
}
} // namespace

void StatisticsChart::paint(const SettingsRecord& settings, QPainter& painter, const QRectF& area)
{
    if (area.isEmpty())
        return;
    auto* players = new QStackedBarSeries;
    for (int memberClass = 0; memberClass < 6; ++memberClass)
        players->append(monthSet(QLatin1String(ClassNames[memberClass]), *settings.classPlayers(memberClass)));
    auto* cartsAndCancellations = new QBarSeries;
    cartsAndCancellations->append(monthSet(QStringLiteral("Carts"), settings.MonthCarts));
    cartsAndCancellations->append(monthSet(QStringLiteral("Cancellations"), settings.MonthCancellations));
    const std::unique_ptr<QChart> playersChart = chartOf(QStringLiteral("Players per month"), players);
    const std::unique_ptr<QChart> cartsChart =
        chartOf(QStringLiteral("Carts and cancellations per month"), cartsAndCancellations);

    // Each chart takes half the area, laid out at the canvas width and the area's proportions.
    const double canvasHeight = CanvasWidth * area.height() / area.width() / 2;
    const QRectF canvas(0, 0, CanvasWidth, canvasHeight);
    const QRectF upper(area.topLeft(), QSizeF(area.width(), area.height() / 2));
    render(playersChart.get(), painter, canvas, upper);
    render(cartsChart.get(), painter, canvas, upper.translated(0, area.height() / 2));
}
