// The chart view that arranges its legend for its size.
#include "ChartView.h"

#include <QResizeEvent>
#include <QtCharts/QAbstractAxis>

namespace {
// The least a chart is drawn in: room for its lines, its axes and a legend
// of twelve entries.
constexpr QSize LeastSize(140, 200);
// A chart smaller than this either way is small.
constexpr QSize RoomySize(320, 240);
constexpr QMargins NarrowMargins(6, 6, 6, 6);
}  // namespace

TChartView::TChartView(QWidget* parent)
    : QChartView(parent), LinesLegend(new TChartLegend(chart())), RoomyMargins(chart()->margins())
{
    setMinimumSize(LeastSize);
}

void TChartView::ShowInLegend(const std::vector<QLineSeries*>& lines)
{
    LinesLegend->ShowLines(lines);
    ArrangeFor(size());
}

void TChartView::ArrangeFor(QSize size)
{
    const bool roomy = size.width() >= RoomySize.width() && size.height() >= RoomySize.height();
    for (QAbstractAxis* axis : chart()->axes()) axis->setTitleVisible(roomy);
    LinesLegend->Arrange(size, roomy ? RoomyMargins : NarrowMargins, roomy);
}

void TChartView::resizeEvent(QResizeEvent* event)
{
    // Arranged first, so that the chart is fitted to the view with the
    // margins of the new arrangement.
    ArrangeFor(event->size());
    QChartView::resizeEvent(event);
    // Qt's view raises its minimum to its chart's, never lowering it, which
    // would keep it from the narrower arrangement that a smaller size gets.
    setMinimumSize(LeastSize);
}
