// The census chart: lines that grow by the cycles added, and its pictures.
#include "CensusChart.h"

#include "ChartRules.h"
#include "ColourTable.h"
#include "LinePoints.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>

// The axes join the chart before the first StartHistory, because each line created there is
// attached to them and a series can only be attached to an axis its chart already holds. They
// outlive every history; only the lines are replaced.
TCensusChart::TCensusChart(QWidget* parent) : TChartView(parent), CycleAxis(new QValueAxis), MembersAxis(new QValueAxis)
{
    setRenderHint(QPainter::Antialiasing);
    QChart* census = chart();
    CycleAxis->setTitleText(CycleAxisTitle);
    CycleAxis->setLabelFormat("%d");
    MembersAxis->setTitleText(MembersAxisTitle);
    MembersAxis->setLabelFormat("%d");
    census->addAxis(CycleAxis, Qt::AlignBottom);
    census->addAxis(MembersAxis, Qt::AlignLeft);
    StartHistory(0);
}

void TCensusChart::StartHistory(int numChurches, std::int64_t firstCycle)
{
    FirstCycle = firstCycle;
    // The chart deletes the series it removes, so the pointers in AffiliationLines are dead from
    // here until the list is cleared.
    chart()->removeAllSeries();
    AffiliationLines.clear();
    // Runs one past the churches, as 0 is no religion: 3 churches give 4 lines. A line's index is
    // thus its affiliation, which ShowCounts uses to read the count tables.
    for (int affiliation = 0; affiliation <= numChurches; ++affiliation) {
        auto* line = new QLineSeries;
        line->setName(QString::fromStdString(LegendName(affiliation)));
        // No religion is white on the map and would be lost on a white background, so its line has
        // a colour of its own.
        QPen pen(affiliation == 0 ? NoReligionLineColour : AffiliationColours[affiliation]);
        pen.setWidth(2);
        line->setPen(pen);
        chart()->addSeries(line);
        line->attachAxis(CycleAxis);
        line->attachAxis(MembersAxis);
        AffiliationLines.push_back(line);
    }
    // The legend copies names and pen colours, so the lines must be complete by now.
    ShowInLegend(AffiliationLines);
    Shown = 0;
    MostMembers = 0;
    SetCycleRange(0);
    MembersAxis->setRange(0, FewestMembersShown);
    MembersAxis->applyNiceNumbers();
}

void TCensusChart::ShowCounts(const std::vector<CountTable>& counts)
{
    const auto total = static_cast<qsizetype>(counts.size());
    // Only the number of cycles is compared, so another history of the same length shows only
    // after StartHistory has reset Shown.
    if (total == Shown) return;
    for (std::size_t affiliation = 0; affiliation < AffiliationLines.size(); ++affiliation) {
        const QList<QPointF> points = LinePoints(
            total, FirstCycle, [&](qsizetype cycle) { return counts[static_cast<std::size_t>(cycle)][affiliation]; });
        // Thinned points still include each stretch's highest value, so this finds the true
        // maximum. It never falls within a history.
        for (const QPointF& point : points) MostMembers = std::max(MostMembers, static_cast<int>(point.y()));
        // One replacement lays the line out once; appending would do it for every point.
        AffiliationLines[affiliation]->replace(points);
    }
    Shown = total;
    SetCycleRange(total);
    MembersAxis->setRange(0, std::max(MostMembers, FewestMembersShown));
    MembersAxis->applyNiceNumbers();
}

void TCensusChart::SetCycleRange(qsizetype cycles)
{
    const auto first = static_cast<qreal>(FirstCycle);
    // The last cycle lies cycles - 1 after the first: 301 cycles from 0 end at 300, unless the
    // minimum width is greater.
    CycleAxis->setRange(first, first + static_cast<qreal>(std::max<qsizetype>(cycles - 1, FewestCyclesShown)));
    if (cycles > 0) CycleAxis->applyNiceNumbers();
}

void TCensusChart::SetTitle(const QString& title)
{
    // The title is rich text, which would fold runs of spaces into one.
    chart()->setTitle(title.toHtmlEscaped().replace(' ', "&nbsp;"));
}

QByteArray TCensusChart::Picture(ChartFormat format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == ChartFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size());
        svg.setViewBox(rect());
        svg.setTitle("Census history");
        QPainter painter(&svg);
        render(&painter);
    } else {
        QImage image(size(), QImage::Format_RGB32);
        // A new image's pixels are uninitialised, so they are set before the chart is drawn over
        // them.
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&image);
            render(&painter);
        }
        image.save(&buffer, "PNG");
    }
    return bytes;
}
