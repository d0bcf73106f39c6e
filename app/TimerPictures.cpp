/*
 * Paints the timer's state as a coloured lamp, at whatever size is asked for. The id first picks
 * the colour, which also weeds out unknown ids, and then the layout: a large lamp, a smaller one,
 * or a badge on the program's icon. TimerIcon gathers the same drawing in four sizes.
 */
#include "app/TimerPictures.h"

#include <QPainter>
#include <QRadialGradient>

#include "app/AppIcon.h"

namespace qm::app {
namespace {

QColor LightColour(unsigned id)
{
    switch (id) {
    case kLightStopped:
    case kCheckStopped:
    case kIconStopped: return QColor(0xd6, 0x2d, 0x20);
    case kLightRunning:
    case kCheckRunning:
    case kIconRunning: return QColor(0x1f, 0xa8, 0x4a);
    case kLightPaused:
    case kCheckPaused:
    case kIconPaused: return QColor(0xf2, 0xb7, 0x05);
    default: return QColor();
    }
}

// A lit lamp with a soft highlight, as a traffic light shows its state.
void DrawLamp(QPainter& p, const QRectF& r, const QColor& colour)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(170), std::max(1.0, r.width() / 14)));
    // The glow's centre lies a sixth of the width up and left of the middle, as if lit from there.
    QRadialGradient glow(r.center() - QPointF(r.width() / 6, r.height() / 6), r.width() / 1.6);
    glow.setColorAt(0, colour.lighter(160));
    glow.setColorAt(1, colour);
    p.setBrush(glow);
    p.drawEllipse(r);
}

} // namespace

QPixmap TimerBitmap(unsigned id, int size)
{
    const QColor colour = LightColour(id);
    if (!colour.isValid())
        return QPixmap();
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // The range tests here and below rely on the order of the enum's values and on unknown ids
    // having returned already.
    if (id >= kIconStopped) {
        // The program's icon with the lamp as a badge in its lower right corner.
        p.drawPixmap(0, 0, ApplicationIcon().pixmap(size, size));
        // At size 32 the badge is 16 wide and spans 15.5 to 31.5.
        const qreal badge = size * 0.5;
        DrawLamp(p, QRectF(size - badge - 0.5, size - badge - 0.5, badge, badge), colour);
    } else {
        const qreal margin = id >= kCheckPaused ? size * 0.22 : size * 0.08;
        DrawLamp(p, QRectF(margin, margin, size - 2 * margin, size - 2 * margin), colour);
    }
    return pixmap;
}

QIcon TimerIcon(unsigned id)
{
    QIcon icon;
    for (int size : {16, 22, 32, 48})
        icon.addPixmap(TimerBitmap(id, size));
    return icon;
}

} // namespace qm::app
