// A chart's legend that shows every line whatever the chart's size: a column
// right of the plot where the chart has room for it, else rows under the
// plot, as many entries to a row as fit. Qt's own legend drops the
// entries that do not fit its one column or row. It keeps the plot clear of
// itself through the chart's margins.
#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QList>
#include <QMargins>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

class QChart;
class QLineSeries;

class TChartLegend : public QGraphicsObject {
public:
    // Takes the place of `chart`'s own legend, which it hides.
    explicit TChartLegend(QChart* chart);

    // One entry per line, in its pen's colour, in this order.
    void ShowLines(const std::vector<QLineSeries*>& lines);
    // Places the entries for a chart of `size` with the margins `around`
    // them and the plot, and sets the chart's margins: in a column where
    // `columnAllowed` and the column fits, else in rows.
    void Arrange(QSizeF size, const QMargins& around, bool columnAllowed);

    // Each entry's box (marker and name) in the chart's coordinates, in the
    // order of the lines.
    QList<QRectF> EntryBoxes() const;
    QList<QString> EntryNames() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    struct Entry {
        QString Name;
        QColor Colour;
        QRectF Box;  // in the legend's own coordinates
    };

    qreal MarkerSide() const;
    qreal EntryWidth(const Entry& entry) const;
    qreal LineHeight() const;
    // Lays the entries out in rows no wider than `width`; returns the size taken.
    QSizeF ArrangeRows(qreal width);
    QSizeF ArrangeColumn();

    QChart* Chart;
    std::vector<Entry> Entries;
    QRectF Bounds;
};
