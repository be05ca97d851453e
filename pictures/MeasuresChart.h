// The chart of a market's measures over the cycles: the share religious, the
// concentration (hhi, the largest church's share) and the similarity on an
// axis of fractions, the churches alive on an axis of their own. The census
// history window shows it below the counts.
#pragma once

#include "ChartView.h"
#include "MarketStatistics.h"

#include <cstdint>
#include <vector>

class QLineSeries;
class QValueAxis;

class TMeasuresChart : public TChartView {
public:
    explicit TMeasuresChart(QWidget* parent = nullptr);

    // Starts a new history of a market with `numChurches` churches from cycle `firstCycle`.
    void StartHistory(int numChurches, std::int64_t firstCycle = 0);
    // Shows `measures`, the first cycle's first.
    void ShowMeasures(const std::vector<MarketStatistics>& measures);

    // The lines: the share religious, hhi, the largest share, the similarity
    // (fractions, left axis) and the churches alive (right axis).
    const std::vector<QLineSeries*>& Lines() const { return MeasureLines; }

private:
    std::vector<QLineSeries*> MeasureLines;
    QValueAxis* CycleAxis;
    QValueAxis* FractionAxis;
    QValueAxis* ChurchesAxis;
    std::int64_t FirstCycle = 0;
    qsizetype Shown = 0;
};
