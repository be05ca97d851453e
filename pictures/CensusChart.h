// The chart of a market's counts over the cycles: one line per affiliation in
// use, in the map's colours, with a legend of them all. The history window shows it and
// the batch program draws it, both with this class.
#pragma once

#include "ChartView.h"
#include "MarketState.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

class QLineSeries;
class QValueAxis;

enum class ChartFormat { Png, Svg };

class TCensusChart : public TChartView {
public:
    explicit TCensusChart(QWidget* parent = nullptr);

    // Starts a new history of a market with `numChurches` churches from cycle
    // `firstCycle` (a run continued from a saved state goes on from its
    // cycle): a line for no religion and for each church, none of them with a
    // point yet.
    void StartHistory(int numChurches, std::int64_t firstCycle = 0);
    // Shows `counts`, the first cycle's first: a point per cycle, or for a
    // very long history the points that draw the same picture.
    void ShowCounts(const std::vector<CountTable>& counts);

    // A title above the chart, its spaces kept as they are.
    void SetTitle(const QString& title);

    // The lines, no religion first, and the number of cycles they cover.
    const std::vector<QLineSeries*>& Lines() const { return AffiliationLines; }
    qsizetype ShownCycles() const { return Shown; }

    // The chart as the contents of a PNG or SVG file, at the view's size. The
    // view must have been shown, on the screen or not, to be laid out.
    QByteArray Picture(ChartFormat format);

private:
    // The cycle axis over `cycles` cycles from FirstCycle, at least FewestCyclesShown wide.
    void SetCycleRange(qsizetype cycles);

    std::vector<QLineSeries*> AffiliationLines;
    QValueAxis* CycleAxis;
    QValueAxis* MembersAxis;
    std::int64_t FirstCycle = 0;
    qsizetype Shown = 0;
    int MostMembers = 0;
};
