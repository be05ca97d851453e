// The measures chart: five lines over the cycles on two value axes.
#include "MeasuresChart.h"

#include "ChartRules.h"
#include "LinePoints.h"

#include <QPainter>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>

namespace {

// Value reads one measure from a cycle's statistics; a plain function pointer is enough, as the
// lambdas in the table capture nothing.
struct MeasureLine {
    const char* Name;
    Qt::GlobalColor Colour;
    double (*Value)(const MarketStatistics&);
    bool Fraction;  // on the fractions' axis; otherwise on the churches'
};

// The order here is that of the legend and of MeasureLines: ShowMeasures pairs a line with its
// entry by index, so both must keep the same order.
constexpr MeasureLine LineTable[] = {
    {"Religious", Qt::darkGray, [](const MarketStatistics& m) { return m.ReligiousPeople / double(NumCells); }, true},
    {"HHI", Qt::darkBlue, [](const MarketStatistics& m) { return m.Hhi; }, true},
    {"Largest share", Qt::darkRed, [](const MarketStatistics& m) { return m.LargestShare; }, true},
    {"Similarity", Qt::darkGreen, [](const MarketStatistics& m) { return m.Similarity; }, true},
    {"Churches alive", Qt::darkMagenta, [](const MarketStatistics& m) { return double(m.ChurchesAlive); }, false},
};

}  // namespace

// Unlike the census chart, this one makes its lines once, as their number does not depend on the
// churches. The axes are added first so that the lines can be attached to them, and StartHistory
// comes last because it sets the ranges that are still open.
TMeasuresChart::TMeasuresChart(QWidget* parent)
    : TChartView(parent), CycleAxis(new QValueAxis), FractionAxis(new QValueAxis), ChurchesAxis(new QValueAxis)
{
    setRenderHint(QPainter::Antialiasing);
    QChart* measures = chart();
    CycleAxis->setTitleText(CycleAxisTitle);
    CycleAxis->setLabelFormat("%d");
    FractionAxis->setTitleText("Share");
    // Stays fixed, so that the heights of fractions can be compared between histories.
    FractionAxis->setRange(0, 1);
    ChurchesAxis->setTitleText("Churches");
    ChurchesAxis->setLabelFormat("%d");
    measures->addAxis(CycleAxis, Qt::AlignBottom);
    measures->addAxis(FractionAxis, Qt::AlignLeft);
    measures->addAxis(ChurchesAxis, Qt::AlignRight);
    for (const MeasureLine& info : LineTable) {
        auto* line = new QLineSeries;
        line->setName(info.Name);
        QPen pen{QColor(info.Colour)};
        pen.setWidth(2);
        line->setPen(pen);
        measures->addSeries(line);
        line->attachAxis(CycleAxis);
        // The count of churches has its own axis on the right; on the fractions' axis it would run
        // off the top.
        line->attachAxis(info.Fraction ? FractionAxis : ChurchesAxis);
        MeasureLines.push_back(line);
    }
    ShowInLegend(MeasureLines);
    StartHistory(0);
}

void TMeasuresChart::StartHistory(int numChurches, std::int64_t firstCycle)
{
    FirstCycle = firstCycle;
    // Only the points go; the lines keep their pens, axes and legend entries.
    for (QLineSeries* line : MeasureLines) line->clear();
    Shown = 0;
    CycleAxis->setRange(static_cast<qreal>(firstCycle), static_cast<qreal>(firstCycle + FewestCyclesShown));
    // One church of head room, so that all churches alive do not hide under the top of the frame.
    ChurchesAxis->setRange(0, numChurches + 1);
    // Whole numbers, few enough that their labels fit a short chart.
    ChurchesAxis->setTickType(QValueAxis::TicksDynamic);
    // Ticks stand at 0 and every interval from there: 11 churches give a range to 12 with ticks at
    // 0, 2, 4 and so on, while 5 give a range to 6 with a tick at each number.
    ChurchesAxis->setTickAnchor(0);
    ChurchesAxis->setTickInterval(numChurches + 1 > 6 ? 2 : 1);
}

void TMeasuresChart::ShowMeasures(const std::vector<MarketStatistics>& measures)
{
    const auto total = static_cast<qsizetype>(measures.size());
    // Equal length counts as nothing new, so a different history must begin with StartHistory,
    // which sets Shown back to 0.
    if (total == Shown) return;
    for (std::size_t l = 0; l < MeasureLines.size(); ++l)
        MeasureLines[l]->replace(LinePoints(total, FirstCycle, [&](qsizetype cycle) {
            // LinePoints passes an index from 0, not the cycle's number; it adds FirstCycle itself
            // for the point's position.
            return LineTable[l].Value(measures[static_cast<std::size_t>(cycle)]);
        }));
    Shown = total;
    const auto first = static_cast<qreal>(FirstCycle);
    CycleAxis->setRange(first, first + static_cast<qreal>(std::max<qsizetype>(total - 1, FewestCyclesShown)));
    // Only the cycle axis is rounded to even labels; the two value axes keep the ranges set
    // before.
    CycleAxis->applyNiceNumbers();
}
