// What the charts share: a view whose legend shows every line (TChartLegend)
// and which can be given any size down to a small one: a small chart keeps
// narrow margins, no axis titles and its legend under the plot, so that the
// plot keeps the room.
#pragma once

#include "ChartLegend.h"

#include <QtCharts/QChartView>

#include <vector>

class QLineSeries;

class TChartView : public QChartView {
public:
    explicit TChartView(QWidget* parent = nullptr);

    const TChartLegend& Legend() const { return *LinesLegend; }

protected:
    // One entry per line in the legend, in this order.
    void ShowInLegend(const std::vector<QLineSeries*>& lines);

    void resizeEvent(QResizeEvent* event) override;

private:
    // The legend, the margins and the axis titles for a chart of `size`.
    void ArrangeFor(QSize size);

    TChartLegend* LinesLegend;
    QMargins RoomyMargins;
};
