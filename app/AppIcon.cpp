/*
 * Paints the icon afresh for each size instead of scaling one picture, so that line widths and
 * edges suit the size.
 */
#include "app/AppIcon.h"

#include <QPainter>
#include <QPixmap>

namespace qm::app {
namespace {

// A clock face on a document page: time kept in documents.
QPixmap Draw(int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Shapes are laid out on a 32-unit square: at size 64 s is 2, and the 22 by 28 page becomes 44
    // by 56 pixels.
    const qreal s = size / 32.0;
    // The page.
    p.setPen(QPen(QColor(0x2b, 0x4c, 0x7e), 1.2 * s));
    p.setBrush(QColor(0xf4, 0xf7, 0xfb));
    p.drawRoundedRect(QRectF(4 * s, 2 * s, 22 * s, 28 * s), 2.5 * s, 2.5 * s);
    p.setPen(QPen(QColor(0x9a, 0xab, 0xc4), 1.2 * s));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(8 * s, (7 + 3.5 * i) * s), QPointF(22 * s, (7 + 3.5 * i) * s));
    // The clock.
    const QPointF c(20 * s, 21 * s);
    // Painted after the page, the clock covers the right end of the lowest text line.
    p.setPen(QPen(QColor(0x1d, 0x6f, 0x42), 1.4 * s));
    p.setBrush(QColor(0x3c, 0xb3, 0x71));
    p.drawEllipse(c, 9 * s, 9 * s);
    p.setPen(QPen(Qt::white, 1.8 * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -5.5 * s));
    p.drawLine(c, c + QPointF(4 * s, 2 * s));
    return pixmap;
}

} // namespace

QIcon ApplicationIcon()
{
    QIcon icon;
    for (int size : {16, 22, 32, 48, 64, 128, 256})
        icon.addPixmap(Draw(size));
    return icon;
}

} // namespace qm::app
