/*
 * Paints the program's icon into a transparent image: a black shadow, then a grey window over it,
 * a darker title strip, and a grid of white squares. Sizes of 32 and above get a larger grid, a
 * thicker shadow and a taller title.
 */
#include "app/Icon.h"

#include <QPainter>

QImage MerulinIconImage(int size)
{
    const bool large = size >= 32;
    const int columns = large ? 6 : 5;
    const int rows = large ? 5 : 4;
    const int shadow = large ? 2 : 1;
    const int window = size - shadow;
    const int titleHeight = large ? 5 : 3;
    const int gap = 1;

    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The shadow is painted first and the window is drawn over it at the origin, which leaves a
    // strip of shadow along the right and bottom edges.
    painter.fillRect(shadow, shadow, window, window, Qt::black);
    painter.fillRect(0, 0, window, window, QColor(192, 192, 192));
    painter.fillRect(0, 0, window, titleHeight, QColor(128, 128, 128));

    // The squares share the window's width and the height below the title
    // evenly, with a one-pixel gap between them and at the edges.
    const int top = titleHeight + gap;
    const auto edge = [](int origin, int span, int count, int index) {
        // At size 16, the first column runs from 1 to 1 + qRound(2.8) - 1 = 3, two pixels wide.
        // The last column starts at 12 and ends at 14, leaving pixel 14 grey as the edge gap.
        return origin + qRound(double(span) * index / count);
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int left = edge(gap, window - gap, columns, column);
            const int right = edge(gap, window - gap, columns, column + 1) - gap;
            const int upper = edge(top, window - top, rows, row);
            const int lower = edge(top, window - top, rows, row + 1) - gap;
            painter.fillRect(left, upper, right - left, lower - upper, Qt::white);
        }
    }
    return image;
}

QIcon MerulinIcon()
{
    QIcon icon;
    // Both sizes are added, so the icon system can pick the nearer one.
    for (const int size : {16, 32})
        icon.addPixmap(QPixmap::fromImage(MerulinIconImage(size)));
    return icon;
}
