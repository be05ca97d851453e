// The census chart: lines that grow by the cycles added, and its pictures.
#include "CensusChart.h"

#include "ColourTable.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>

namespace {
constexpr int FewestCyclesShown = 10;  // so that the first cycles do not fill the whole width
}

QString AffiliationName(int affiliation)
{
    return affiliation == 0 ? QString("No religion") : QString("#%1").arg(affiliation);
}

TCensusChart::TCensusChart(QWidget* parent)
    : QChartView(parent)
    , CycleAxis(new QValueAxis)
    , MembersAxis(new QValueAxis)
{
    setRenderHint(QPainter::Antialiasing);
    QChart* census = chart();
    census->legend()->setAlignment(Qt::AlignRight);
    CycleAxis->setTitleText("Cycle");
    CycleAxis->setLabelFormat("%d");
    MembersAxis->setTitleText("Members");
    MembersAxis->setLabelFormat("%d");
    census->addAxis(CycleAxis, Qt::AlignBottom);
    census->addAxis(MembersAxis, Qt::AlignLeft);
    StartHistory(0);
}

void TCensusChart::StartHistory(int numChurches)
{
    chart()->removeAllSeries();
    AffiliationLines.clear();
    for (int affiliation = 0; affiliation <= numChurches; ++affiliation) {
        auto* line = new QLineSeries;
        line->setName(AffiliationName(affiliation));
        QPen pen(affiliation == 0 ? NoReligionLineColour : AffiliationColours[affiliation]);
        pen.setWidth(2);
        line->setPen(pen);
        chart()->addSeries(line);
        line->attachAxis(CycleAxis);
        line->attachAxis(MembersAxis);
        AffiliationLines.push_back(line);
    }
    Shown = 0;
    MostMembers = 0;
    CycleAxis->setRange(0, FewestCyclesShown);
    MembersAxis->setRange(0, 1000);
    MembersAxis->applyNiceNumbers();
}

void TCensusChart::ShowCounts(const std::vector<CountTable>& counts)
{
    const auto total = static_cast<qsizetype>(counts.size());
    if (total <= Shown) return;
    QList<QPointF> points;
    points.reserve(total - Shown);
    for (std::size_t affiliation = 0; affiliation < AffiliationLines.size(); ++affiliation) {
        points.clear();
        for (qsizetype cycle = Shown; cycle < total; ++cycle) {
            const int members = counts[static_cast<std::size_t>(cycle)][affiliation];
            MostMembers = std::max(MostMembers, members);
            points.append(QPointF(static_cast<qreal>(cycle), members));
        }
        AffiliationLines[affiliation]->append(points);
    }
    Shown = total;
    CycleAxis->setRange(0, static_cast<qreal>(std::max<qsizetype>(total - 1, FewestCyclesShown)));
    CycleAxis->applyNiceNumbers();
    MembersAxis->setRange(0, std::max(MostMembers, 1000));
    MembersAxis->applyNiceNumbers();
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
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            render(&painter);
        }
        image.save(&buffer, "PNG");
    }
    return bytes;
}
