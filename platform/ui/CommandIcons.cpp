/*
 * Paints the command pictures with QPainter instead of loading image files, and maps command ids
 * to them. A lookup goes from CommandIcon to the switch in Make, whose cases hand a paint function
 * to Draw, directly or through StopIcon and ResumeIcon. Draw runs that function once per pixel
 * size and gathers the results in one QIcon. The drawing helpers leave the pen they used set in
 * the painter, so the order of calls within a picture matters. Nothing is cached: each lookup
 * paints again.
 */
#include "platform/ui/CommandIcons.h"

#include <functional>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "resources/ids/commands.h"

namespace qm {
namespace {

// One picture set, drawn on a 22-unit grid, so every button matches whatever the desktop's theme.
using Painter = std::function<void(QPainter&)>;

// The palette shared by the pictures: outlines in kInk, sheets in kPaper, the others for accents.
// Changing a value here recolours each picture that uses it.
const QColor kInk(0x33, 0x3d, 0x4a);
const QColor kPaper(0xfb, 0xfc, 0xfe);
const QColor kBlue(0x2f, 0x6f, 0xc0);
const QColor kGreen(0x2e, 0x9d, 0x52);
const QColor kRed(0xcf, 0x3b, 0x35);
const QColor kAmber(0xe2, 0xa1, 0x2b);

// Runs paint once per size on a fresh transparent pixmap, so paint must give the same picture on
// every call and must set each pen and brush it needs.
QIcon Draw(const Painter& paint)
{
    QIcon icon;
    for (int size : {16, 22, 32, 44}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        // The painter is declared after the pixmap and so is destroyed before it; a QPainter must
        // not outlive the device it paints on.
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // Maps grid units to pixels, so the paint functions never see the real size: x = 11 lands
        // on pixel 8 at size 16 and on pixel 22 at size 44.
        p.scale(size / 22.0, size / 22.0);
        paint(p);
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The round cap also matters for drawPoint, which then gives a round dot as wide as the pen; the
// print and about pictures use that.
QPen Pen(const QColor& color, qreal width = 1.2)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws a sheet whose top right corner is cut off by 4 units, so r must be wider and higher than
// that. It leaves a kInk pen and a kPaper brush behind; callers that go on drawing in another
// colour set it afterwards.
void Page(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 4, r.top());
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(Pen(kInk));
    p.setBrush(kPaper);
    p.drawPath(path);
    // These two strokes close the cut corner into a fold, meeting 4 units in from the right and 4
    // down from the top.
    p.drawLine(QPointF(r.right() - 4, r.top()), QPointF(r.right() - 4, r.top() + 4));
    p.drawLine(QPointF(r.right() - 4, r.top() + 4), QPointF(r.right(), r.top() + 4));
}

// Draws count horizontal strokes, the first at top and the others step apart: top 12, count 3 and
// the default step give y = 12, 15 and 18. The grey pen stays set.
void Lines(QPainter& p, qreal left, qreal right, qreal top, int count, qreal step = 3)
{
    p.setPen(Pen(QColor(0x9a, 0xa7, 0xb8), 1.1));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + i * step), QPointF(right, top + i * step));
}

// Draws a gear around c. The teeth reach r + 1.8 plus half the pen width of 2.2, so r = 4 at (15,
// 15) ends at 21.9, just inside the grid.
void Gear(QPainter& p, QPointF c, qreal r, const QColor& color)
{
    p.setPen(Pen(color, 2.2));
    for (int i = 0; i < 8; ++i) {
        // Save and restore keep each tooth's rotation to itself; without them the angles and the
        // translation would add up from tooth to tooth.
        p.save();
        p.translate(c);
        p.rotate(i * 45);
        p.drawLine(QPointF(0, -r + 0.5), QPointF(0, -r - 1.8));
        p.restore();
    }
    p.setPen(Pen(color, 1.6));
    // The filled ring comes after the teeth so that it covers their inner ends; the hub is drawn
    // on top last.
    p.setBrush(kPaper);
    p.drawEllipse(c, r - 1, r - 1);
    p.setBrush(color);
    p.drawEllipse(c, 1.3, 1.3);
}

// The play triangle, shared by the green start picture and the blue resume picture; only the
// colour tells them apart.
void Triangle(QPainter& p, const QColor& color)
{
    QPainterPath path;
    path.moveTo(7, 4.5);
    path.lineTo(17.5, 11);
    path.lineTo(7, 17.5);
    path.closeSubpath();
    p.setPen(Pen(color.darker(130), 1.2));
    p.setBrush(color);
    p.drawPath(path);
}

// Chooses the picture by command id. Commands with the same meaning share a case, and an id that
// is not listed gets a null icon from the default branch. A new picture needs only a new case
// here.
QIcon Make(unsigned id)
{
    using namespace qm::cmd;
    switch (id) {
    case kFileNew:
        return Draw([](QPainter& p) {
            Page(p, QRectF(4.5, 2.5, 13, 17));
            p.setPen(Pen(kAmber, 1.6));
            p.drawLine(QPointF(15, 13), QPointF(15, 19));
            p.drawLine(QPointF(12, 16), QPointF(18, 16));
        });
    case kFileOpen:
        return Draw([](QPainter& p) {
            p.setPen(Pen(kInk));
            p.setBrush(QColor(0xf2, 0xc4, 0x5a));
            QPainterPath back;
            back.moveTo(2.5, 5.5);
            back.lineTo(8, 5.5);
            back.lineTo(9.5, 7.5);
            back.lineTo(17.5, 7.5);
            back.lineTo(17.5, 17.5);
            back.lineTo(2.5, 17.5);
            back.closeSubpath();
            p.drawPath(back);
            // The front flap is painted after the back so that it hides the lower part; its top
            // edge is shifted to the right, which makes the folder look open.
            p.setBrush(QColor(0xf8, 0xda, 0x8a));
            QPainterPath front;
            front.moveTo(5, 10.5);
            front.lineTo(20.5, 10.5);
            front.lineTo(17.5, 17.5);
            front.lineTo(2.5, 17.5);
            front.closeSubpath();
            p.drawPath(front);
        });
    case kFileSave:
    case kFileSaveAs:
        return Draw([](QPainter& p) {
            p.setPen(Pen(kInk));
            p.setBrush(kBlue);
            p.drawRoundedRect(QRectF(3.5, 3.5, 15, 15), 1.5, 1.5);
            p.setBrush(kPaper);
            p.drawRect(QRectF(6.5, 3.5, 9, 6));
            p.setBrush(QColor(0xdd, 0xe6, 0xf3));
            p.drawRect(QRectF(6, 12.5, 10, 6));
            p.setPen(Pen(kBlue, 1.4));
            p.drawLine(QPointF(12.5, 5), QPointF(12.5, 8));
        });
    case kEditCut:
        return Draw([](QPainter& p) {
            p.setPen(Pen(kInk, 1.4));
            p.drawLine(QPointF(7, 3), QPointF(14, 13));
            p.drawLine(QPointF(15, 3), QPointF(8, 13));
            p.setPen(Pen(kRed, 1.6));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(7, 16), 3, 3);
            p.drawEllipse(QPointF(15, 16), 3, 3);
        });
    case kEditCopy:
        return Draw([](QPainter& p) {
            Page(p, QRectF(3.5, 2.5, 10, 13));
            // The second sheet, moved by 5 and 4 units, is painted over the first, and only this
            // front sheet gets text lines.
            Page(p, QRectF(8.5, 6.5, 10, 13));
            Lines(p, 10.5, 16.5, 12, 3);
        });
    case kEditPaste:
        return Draw([](QPainter& p) {
            p.setPen(Pen(kInk));
            p.setBrush(QColor(0xc9, 0x9a, 0x5b));
            p.drawRoundedRect(QRectF(3.5, 4, 12, 15), 1.5, 1.5);
            p.setBrush(QColor(0x8a, 0x95, 0xa5));
            p.drawRoundedRect(QRectF(6.5, 2.5, 6, 3), 1, 1);
            Page(p, QRectF(9.5, 8.5, 9, 11));
            Lines(p, 11.5, 16.5, 13, 2);
        });
    case kEditUndo:
        return Draw([](QPainter& p) {
            p.setPen(Pen(kBlue, 1.8));
            QPainterPath path;
            path.moveTo(6, 9);
            path.cubicTo(10, 4, 19, 6, 17, 13);
            path.cubicTo(16, 16, 13, 17, 11, 17);
            // The curve is drawn before any brush is set. A new painter has no brush, so the open
            // path stays a line; with kBlue already set, its inside would be filled.
            p.drawPath(path);
            p.setBrush(kBlue);
            QPainterPath head;
            head.moveTo(3, 9);
            head.lineTo(8, 5);
            head.lineTo(8.5, 11.5);
            head.closeSubpath();
            p.drawPath(head);
        });
    case kFilePrint:
    case kPrintButton:
        return Draw([](QPainter& p) {
            // Painted from back to front: the printer body covers the lower edge of this sheet,
            // and the printed sheet then covers the front of the body.
            Page(p, QRectF(6.5, 2.5, 9, 7));
            p.setPen(Pen(kInk));
            p.setBrush(QColor(0xb8, 0xc2, 0xcf));
            p.drawRoundedRect(QRectF(2.5, 8.5, 17, 8), 1.5, 1.5);
            p.setBrush(kPaper);
            p.drawRect(QRectF(6.5, 13.5, 9, 6));
            p.setPen(Pen(kGreen, 1.6));
            p.drawPoint(QPointF(16.5, 11));
        });
    case kFilePrintPreview:
        return Draw([](QPainter& p) {
            Page(p, QRectF(3.5, 2.5, 12, 16));
            p.setPen(Pen(kBlue, 1.6));
            // The lens is white at alpha 160 of 255, so the page outline behind it still shows
            // through.
            p.setBrush(QColor(255, 255, 255, 160));
            p.drawEllipse(QPointF(11, 11), 4, 4);
            p.drawLine(QPointF(14, 14), QPointF(18.5, 18.5));
        });
    case kHelpContents:
    case kHelpContentsNoDocument:
        return Draw([](QPainter& p) {
            p.setPen(Pen(kBlue.darker(120)));
            p.setBrush(kBlue);
            p.drawEllipse(QPointF(11, 11), 8.5, 8.5);
            QFont font(QStringLiteral("Sans"));
            // The pixel size is in grid units and is scaled with the rest: 13 becomes 26 pixels at
            // size 44. A point size would depend on the screen resolution instead.
            font.setPixelSize(13);
            font.setBold(true);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(QRectF(2.5, 2.5, 17, 17), Qt::AlignCenter, QStringLiteral("?"));
        });
    case kAppAbout:
        return Draw([](QPainter& p) {
            p.setPen(Pen(kBlue.darker(120)));
            p.setBrush(kBlue);
            p.drawEllipse(QPointF(11, 11), 8.5, 8.5);
            p.setPen(Pen(Qt::white, 2));
            p.drawLine(QPointF(11, 10), QPointF(11, 16));
            p.drawPoint(QPointF(11, 6.5));
        });
    case kCompactRestoreMain:
    case kCompactRestoreChild:
        return Draw([](QPainter& p) {
            p.setPen(Pen(kInk));
            p.setBrush(kPaper);
            p.drawRect(QRectF(2.5, 3.5, 12, 10));
            p.setBrush(kBlue);
            p.drawRect(QRectF(2.5, 3.5, 12, 2.5));
            p.setBrush(kPaper);
            p.drawRect(QRectF(8.5, 10.5, 11, 8));
            p.setBrush(kBlue);
            p.drawRect(QRectF(8.5, 10.5, 11, 2.5));
        });
    // The buttons that change meaning get their resting picture here; StopIcon and ResumeIcon
    // supply the others.
    case kStartStopRestart:
    case kTimeStart:
    case kTimeRestart: return Draw([](QPainter& p) { Triangle(p, kGreen); });
    // StopIcon and ResumeIcon are defined further down; the header declares them, so they can be
    // called here.
    case kTimeStop: return StopIcon();
    case kPauseResume:
    case kTimePause:
        return Draw([](QPainter& p) {
            p.setPen(Pen(kBlue.darker(130)));
            p.setBrush(kBlue);
            p.drawRoundedRect(QRectF(5.5, 4.5, 4, 13), 1, 1);
            p.drawRoundedRect(QRectF(12.5, 4.5, 4, 13), 1, 1);
        });
    case kTimeResume: return ResumeIcon();
    case kEditTimeTableRow:
        return Draw([](QPainter& p) {
            Page(p, QRectF(3.5, 2.5, 13, 17));
            Lines(p, 5.5, 13.5, 7, 4);
            p.save();
            // The pencil is drawn upright around the origin and then turned 45 degrees clockwise
            // about (15, 13). Its tip at (0, 6) therefore lands near (10.8, 17.2), pointing down
            // and to the left on the page.
            p.translate(15, 13);
            p.rotate(45);
            p.setPen(Pen(kInk));
            p.setBrush(kAmber);
            p.drawRect(QRectF(-1.8, -8, 3.6, 11));
            p.setBrush(kInk);
            QPainterPath tip;
            tip.moveTo(-1.8, 3);
            tip.lineTo(1.8, 3);
            tip.lineTo(0, 6);
            tip.closeSubpath();
            p.drawPath(tip);
            p.restore();
        });
    case kExport:
        return Draw([](QPainter& p) {
            Page(p, QRectF(2.5, 2.5, 12, 17));
            Lines(p, 4.5, 10.5, 7, 4);
            p.setPen(Pen(kGreen, 2));
            // The arrow starts on the page, whose right edge is at 14.5, and ends at 19, so it
            // appears to leave the sheet.
            p.drawLine(QPointF(10, 12), QPointF(19, 12));
            p.drawLine(QPointF(15.5, 8.5), QPointF(19, 12));
            p.drawLine(QPointF(15.5, 15.5), QPointF(19, 12));
        });
    case kGeneralPreferences: return Draw([](QPainter& p) { Gear(p, QPointF(11, 11), 6, kInk); });
    case kDocumentPreferences:
        return Draw([](QPainter& p) {
            Page(p, QRectF(2.5, 2.5, 12, 17));
            Lines(p, 4.5, 11.5, 7, 3);
            Gear(p, QPointF(15, 15), 4, kBlue);
        });
    case kMarkSpecial:
        return Draw([](QPainter& p) {
            p.setPen(Pen(kInk));
            p.setBrush(kPaper);
            p.drawRoundedRect(QRectF(3.5, 3.5, 15, 15), 2, 2);
            p.setPen(Pen(kGreen, 2.4));
            p.drawLine(QPointF(7, 11.5), QPointF(10, 14.5));
            p.drawLine(QPointF(10, 14.5), QPointF(16, 7.5));
        });
    case kDeleteTimeTableRow:
        return Draw([](QPainter& p) {
            p.setPen(Pen(kInk));
            p.setBrush(kPaper);
            p.drawRect(QRectF(2.5, 7.5, 17, 7));
            p.setPen(Pen(kRed, 2.2));
            p.drawLine(QPointF(7, 6), QPointF(15, 16));
            p.drawLine(QPointF(15, 6), QPointF(7, 16));
        });
    case kEditTimeTableCell:
        return Draw([](QPainter& p) {
            p.setPen(Pen(kInk));
            p.setBrush(kPaper);
            p.drawRect(QRectF(2.5, 6.5, 17, 9));
            p.setPen(Pen(kBlue, 1.4));
            p.drawLine(QPointF(13, 4), QPointF(13, 18));
            p.drawLine(QPointF(11, 4), QPointF(15, 4));
            p.drawLine(QPointF(11, 18), QPointF(15, 18));
            // Comes last because Lines changes the pen; the single stroke stands for the cell's
            // text to the left of the caret.
            Lines(p, 5, 10, 11, 1);
        });
    default: return QIcon();
    }
}

} // namespace

QIcon CommandIcon(unsigned id) { return Make(id); }

QIcon StopIcon()
{
    return Draw([](QPainter& p) {
        p.setPen(Pen(kRed.darker(130)));
        p.setBrush(kRed);
        p.drawRoundedRect(QRectF(5.5, 5.5, 11, 11), 1.5, 1.5);
    });
}

QIcon ResumeIcon()
{
    return Draw([](QPainter& p) { Triangle(p, kBlue); });
}

} // namespace qm
