// Painting the map of a landscape into an image.
#include "MapPicture.h"

#include "ColourTable.h"

#include <QBuffer>

#include <algorithm>

void FillBlock(QImage& canvas, const QRect& block, QRgb colour)
{
    // PaintPerson counts on this cut: in the last column and row its block reaches one pixel
    // beyond an image made by MapPicture.
    const QRect clipped = block & canvas.rect();
    if (clipped.isEmpty()) return;
    // Taken once for all rows, since each call of bits() checks whether the image must be detached
    // from its copies.
    uchar* const bits = canvas.bits();
    const qsizetype stride = canvas.bytesPerLine();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        // Rows are found by the stride in bytes, then addressed as whole pixels, so the canvas
        // must have a 32-bit format.
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride) + clipped.left();
        std::fill_n(line, clipped.width(), colour);
    }
}

void PaintPerson(QImage& canvas, char code, int column, int row, const QRect& cell)
{
    // A cell of 5 covers 6 pixels, and 7 in the last column.
    const int width = cell.width() + GridLineWidth + (column == GridSide - 1 ? 1 : 0);
    const int height = cell.height() + GridLineWidth + (row == GridSide - 1 ? 1 : 0);
    FillBlock(canvas, QRect(cell.topLeft(), QSize(width, height)), CodeColour(code).rgb());
}

QImage MapPicture(const Grid& landscape, int cellSize)
{
    const int pitch = cellSize + GridLineWidth;
    // The blocks cover every pixel, so the image needs no filling first.
    QImage image(GridSide * pitch, GridSide * pitch, QImage::Format_RGB32);
    for (int row = 0; row < GridSide; ++row)
        for (int column = 0; column < GridSide; ++column)
            PaintPerson(image, landscape[row * GridSide + column], column, row,
                        QRect(column * pitch, row * pitch, cellSize, cellSize));
    return image;
}

QByteArray PngFile(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
