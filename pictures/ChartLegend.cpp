// The chart legend that lays every entry out in a column or in rows.
#include "ChartLegend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal MarkerGap = 5;  // between a marker and its name
constexpr qreal EntryGap = 14;  // between two entries of a row
// Arrange adds this to the legend's own size when it sets the chart's margin.
constexpr qreal PlotGap = 8;    // between the legend and the plot's axes
// A column takes at most this share of the chart's width.
constexpr qreal WidestColumnShare = 1.0 / 4;
const QColor MarkerOutline(64, 64, 64);  // so that a pale colour stands out on white

int Whole(qreal length)
{
    return static_cast<int>(std::ceil(length));
}
}  // namespace

// As a child item of the chart the legend is owned by it, moves with it and is placed in its
// coordinates. Qt's own legend is only hidden, since its font and label colour still serve here.
TChartLegend::TChartLegend(QChart* chart) : QGraphicsObject(chart), Chart(chart)
{
    chart->legend()->hide();
    setZValue(1000);  // above the chart's background and plot
}

void TChartLegend::ShowLines(const std::vector<QLineSeries*>& lines)
{
    Entries.clear();
    // The boxes stay empty until Arrange is called, so it must follow each call of this, as in
    // TChartView::ShowInLegend.
    for (const QLineSeries* line : lines) Entries.push_back({line->name(), line->pen().color(), {}});
}

qreal TChartLegend::LineHeight() const
{
    return QFontMetricsF(Chart->legend()->font()).height() + 4;
}

qreal TChartLegend::MarkerSide() const
{
    return QFontMetricsF(Chart->legend()->font()).height() * 0.7;
}

qreal TChartLegend::EntryWidth(const Entry& entry) const
{
    return MarkerSide() + MarkerGap + QFontMetricsF(Chart->legend()->font()).horizontalAdvance(entry.Name);
}

// Stacks the entries from the top at x = 0 and returns the widest entry by the sum of the line
// heights, which Arrange tests against the room.
QSizeF TChartLegend::ArrangeColumn()
{
    qreal width = 0;
    qreal top = 0;
    for (Entry& entry : Entries) {
        entry.Box = QRectF(0, top, EntryWidth(entry), LineHeight());
        width = std::max(width, entry.Box.width());
        top += LineHeight();
    }
    return {width, top};
}

QSizeF TChartLegend::ArrangeRows(qreal width)
{
    qreal widest = 0;
    qreal left = 0;
    qreal top = 0;
    for (Entry& entry : Entries) {
        const qreal entryWidth = EntryWidth(entry);
        // With a width of 200 and entries of 90, the second ends at 90 + 14 + 90 = 194 and fits;
        // the third would end at 298 and starts a new row. An entry wider than the row stays on it
        // when it comes first, so no row is left empty.
        if (left > 0 && left + EntryGap + entryWidth > width) {
            left = 0;
            top += LineHeight();
        }
        if (left > 0) left += EntryGap;
        entry.Box = QRectF(left, top, entryWidth, LineHeight());
        left += entryWidth;
        widest = std::max(widest, left);
    }
    // The last row's height is not yet in top; without entries there is no row to add.
    return {widest, Entries.empty() ? 0 : top + LineHeight()};
}

void TChartLegend::Arrange(QSizeF size, const QMargins& around, bool columnAllowed)
{
    // The scene must hear of the change before Bounds does change, or its index and repainting
    // would go by the old rectangle.
    prepareGeometryChange();
    // Laid out even where no column is allowed, as ArrangeRows then overwrites every box.
    const QSizeF column = ArrangeColumn();
    // In a chart 400 wide the column may take up to 100.
    if (columnAllowed && column.height() <= size.height() - around.top() - around.bottom() &&
        column.width() <= size.width() * WidestColumnShare) {
        setPos(size.width() - around.right() - column.width(), (size.height() - column.height()) / 2);
        Bounds = QRectF(QPointF(0, 0), column);
        // The wider right margin makes the chart fit its plot beside the column.
        Chart->setMargins(around + QMargins(0, 0, Whole(column.width() + PlotGap), 0));
        return;
    }
    const QSizeF rows = ArrangeRows(size.width() - around.left() - around.right());
    // The rows are centred as a block and end at the bottom margin; the chart's margin then grows
    // by their height.
    setPos((size.width() - rows.width()) / 2, size.height() - around.bottom() - rows.height());
    Bounds = QRectF(QPointF(0, 0), rows);
    Chart->setMargins(around + QMargins(0, 0, 0, Whole(rows.height() + PlotGap)));
}

QList<QRectF> TChartLegend::EntryBoxes() const
{
    QList<QRectF> boxes;
    // The boxes are relative to the legend's position, so they hold only as of the last Arrange.
    for (const Entry& entry : Entries) boxes << mapRectToParent(entry.Box);
    return boxes;
}

QList<QString> TChartLegend::EntryNames() const
{
    QList<QString> names;
    for (const Entry& entry : Entries) names << entry.Name;
    return names;
}

QRectF TChartLegend::boundingRect() const
{
    return Bounds;
}

void TChartLegend::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const qreal marker = MarkerSide();
    painter->setFont(Chart->legend()->font());
    for (const Entry& entry : Entries) {
        // The square is centred on the entry's height, as the name beside it is.
        const QRectF markerBox(entry.Box.left(), entry.Box.center().y() - marker / 2, marker, marker);
        painter->setPen(MarkerOutline);
        painter->setBrush(entry.Colour);
        painter->drawRect(markerBox);
        painter->setPen(Chart->legend()->labelColor());
        painter->drawText(entry.Box.adjusted(marker + MarkerGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          entry.Name);
    }
}
