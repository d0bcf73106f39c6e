/*
 * Offers GDI-style drawing calls on top of a QPainter, for the screen or for printing. The
 * selected font is kept in m_font as well as in the painter, so measuring uses the same font as
 * drawing and works without a painter. DrawText both measures and draws from the lines BreakLines
 * makes, which keeps the two in agreement. SaveDC and RestoreDC move this object's own stack and
 * the painter's in step, so the painter's state must be left balanced by whoever else uses it.
 */
#include "platform/ui/PainterDC.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace {

// A negative count means the text ends at its null; otherwise count is in UTF-8 bytes, not
// characters, so "é" needs a count of 2.
QString TextOf(LPCTSTR text, int count)
{
    if (!text)
        return {};
    return count < 0 ? QString::fromUtf8(text) : QString::fromUtf8(text, count);
}

} // namespace

PainterDC::PainterDC(QPainter* painter, QPaintDevice* device, BOOL printing)
    : m_painter(painter), m_device(device), m_printing(printing)
{
    // Starts with the default font, so m_font has a pixel size from the beginning; GetTextMetrics
    // subtracts that size.
    m_font = FontFor(LOGFONT{});
    if (m_painter)
        m_painter->setFont(m_font);
}

int PainterDC::GetDeviceCaps(int index) const
{
    if (!m_device)
        return 0;
    switch (index) {
    case HORZRES: return m_device->width();
    case VERTRES: return m_device->height();
    case LOGPIXELSX: return m_device->logicalDpiX();
    case LOGPIXELSY: return m_device->logicalDpiY();
    default: return 0;
    }
}

QFont PainterDC::FontFor(const LOGFONT& font) const
{
    QFont result;
    // A face name may fill the whole array with no terminating null, so its length is bounded.
    const QString face = QString::fromUtf8(font.lfFaceName, static_cast<int>(strnlen(font.lfFaceName, LF_FACESIZE)));
    if (!face.isEmpty())
        result.setFamily(face);
    // The low two bits of lfPitchAndFamily hold the pitch, and 1 is fixed pitch; the hint makes Qt
    // substitute a monospaced font if the face is not installed.
    if (face.contains(QLatin1String("Courier"), Qt::CaseInsensitive) || (font.lfPitchAndFamily & 0x3) == 1)
        result.setStyleHint(QFont::TypeWriter);
    // A negative height is the character height, a positive one the whole cell; 0 the default
    // size, 10 points on this device.
    const int dpi = m_device ? m_device->logicalDpiY() : 96;
    int pixels = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
    // On a 600 dpi printer the default becomes MulDiv(10, 600, 72) = 83 pixels, on a 96 dpi screen
    // 13.
    if (pixels == 0)
        pixels = MulDiv(10, dpi, 72);
    result.setPixelSize(std::max(pixels, 1));
    if (font.lfWeight > 0)
        result.setWeight(static_cast<QFont::Weight>(std::clamp<int>(font.lfWeight, 1, 1000)));
    result.setItalic(font.lfItalic != 0);
    result.setUnderline(font.lfUnderline != 0);
    result.setStrikeOut(font.lfStrikeOut != 0);
    return result;
}

BOOL PainterDC::GetTextMetrics(TEXTMETRIC* metrics) const
{
    if (!metrics)
        return FALSE;
    const QFontMetrics fm(m_font, m_device);
    metrics->tmAscent = fm.ascent();
    metrics->tmDescent = fm.descent();
    metrics->tmHeight = fm.ascent() + fm.descent();
    // What the cell has beyond the font size: ascent 15 and descent 4 with a 16 pixel font leave
    // 3. Fonts whose cell is smaller than their size give 0.
    metrics->tmInternalLeading = std::max(0, metrics->tmHeight - m_font.pixelSize());
    metrics->tmExternalLeading = std::max(0, fm.leading());
    metrics->tmAveCharWidth = fm.averageCharWidth();
    metrics->tmMaxCharWidth = fm.maxWidth();
    metrics->tmWeight = m_font.weight();
    metrics->tmItalic = m_font.italic() ? 1 : 0;
    return TRUE;
}

CFont* PainterDC::SelectObject(CFont* font)
{
    // Null stands for the default font, both in the answer and as an argument, so passing the
    // answer back restores whatever was selected. The CFont is not owned, and its settings are
    // read only now: a later change to it needs another SelectObject.
    CFont* previous = m_selected;
    m_selected = font && font->IsCreated() ? font : nullptr;
    m_font = FontFor(m_selected ? m_selected->LogFont() : LOGFONT{});
    if (m_painter)
        m_painter->setFont(m_font);
    return previous;
}

BOOL PainterDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    if (!m_painter || !text)
        return FALSE;
    QString line = TextOf(text, count);
    // One line of text: line breaks inside it are drawn as blanks, never as more lines.
    for (QChar& c : line)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    const QFontMetrics fm(m_font, m_device);
    // Qt places text by its baseline while y is the top of the line: y = 100 with an ascent of 12
    // draws at 112.
    m_painter->drawText(QPointF(x, y + fm.ascent()), line);
    return TRUE;
}

std::vector<QString> PainterDC::BreakLines(const QString& text, int width, bool singleLine) const
{
    std::vector<QString> lines;
    if (singleLine) {
        QString line = text;
        // Pairs go first, so that a CR LF becomes one blank and not two.
        line.replace(QLatin1String("\r\n"), QLatin1String(" "));
        for (QChar& c : line)
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                c = QLatin1Char(' ');
        lines.push_back(line);
        return lines;
    }
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Only lone CRs are left by now; in the other order each CR LF would count as two breaks.
    // "a\r\n\r\nb" gives three lines, the middle one empty.
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normal.split(QLatin1Char('\n'));
    QTextOption option;
    // A word wider than the line is broken rather than run past the margin.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            lines.emplace_back();
            continue;
        }
        QTextLayout layout(paragraph, m_font, m_device);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(width, 1));
            // The piece keeps the blanks at which the line was broken; DrawText strips them when
            // drawing.
            lines.push_back(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    return lines;
}

int PainterDC::DrawText(LPCTSTR text, int count, RECT* rect, UINT format)
{
    if (!rect || !text)
        return 0;
    const QString content = TextOf(text, count);
    const std::vector<QString> lines = BreakLines(content, RectWidth(*rect), (format & DT_SINGLELINE) != 0);
    const QFontMetrics fm(m_font, m_device);
    const int lineHeight = fm.ascent() + fm.descent();
    // Three lines of 19 pixels make 57, with no external leading between them. This full height is
    // answered even when clipping hides some of the lines.
    const int height = static_cast<int>(lines.size()) * lineHeight;
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, fm.horizontalAdvance(line));
        // Wrapped text never widens the rectangle: at a width of 200, a widest line of 150 shrinks
        // it to 150 and one of 230 leaves it at 200. A single line may widen it.
        if (!(format & DT_WORDBREAK) || format & DT_SINGLELINE)
            rect->right = rect->left + widest;
        else
            rect->right = rect->left + std::min<int>(widest, RectWidth(*rect));
        rect->bottom = rect->top + height;
        return height;
    }
    if (!m_painter)
        return height;
    // Keeps the clip set for this text from outlasting the call.
    m_painter->save();
    m_painter->setClipRect(QRect(rect->left, rect->top, RectWidth(*rect), RectHeight(*rect)), Qt::IntersectClip);
    // Lines outside the drawing limit are left out altogether, not just hidden, so that a page
    // holds (and a PDF reader finds) only the lines it shows.
    const QRectF limit = m_painter->clipBoundingRect();
    int y = rect->top;
    for (const QString& line : lines) {
        // With 20 pixel lines and a limit from 100 to 160, lines at y = 80 and y = 160 are left
        // out, while one at 90 is drawn and cut. Skipped lines still advance y, so the others keep
        // their places.
        if (!limit.isEmpty() && (y + lineHeight <= limit.top() || y >= limit.bottom())) {
            y += lineHeight;
            continue;
        }
        QString shown = line;
        while (shown.endsWith(QLatin1Char(' ')))
            shown.chop(1);
        m_painter->drawText(QPointF(rect->left, y + fm.ascent()), shown);
        y += lineHeight;
    }
    m_painter->restore();
    return height;
}

int PainterDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    if (!m_painter)
        return 0;
    // Edges given in reverse order make an empty area rather than one of negative size.
    const QRect area(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
    if (m_painter->hasClipping())
        m_painter->setClipRect(area, Qt::IntersectClip);
    else
        m_painter->setClipRect(area, Qt::ReplaceClip);
    return area.isEmpty() ? 1 : 2; // NULLREGION, SIMPLEREGION
}

POINT PainterDC::SetViewportOrg(int x, int y)
{
    const POINT previous = m_origin;
    m_origin = POINT{x, y};
    if (m_painter) {
        // The origin is absolute: (10, 10) followed by (20, 5) ends at (20, 5), not (30, 15). Any
        // scaling set on the painter is dropped as well.
        m_painter->resetTransform();
        m_painter->translate(x, y);
    }
    return previous;
}

int PainterDC::SaveDC()
{
    m_saved.push_back(Saved{m_selected, m_font, m_origin});
    if (m_painter)
        m_painter->save();
    // The answer is the level just saved, counted from 1, as RestoreDC expects it.
    return static_cast<int>(m_saved.size());
}

BOOL PainterDC::RestoreDC(int saved)
{
    // Negative values count back from the latest save: with three saved, -1 becomes 3 and -3
    // becomes 1. A 0 is refused below.
    if (saved < 0)
        saved = static_cast<int>(m_saved.size()) + 1 + saved;
    if (saved < 1 || saved > static_cast<int>(m_saved.size()))
        return FALSE;
    // The named level is undone too, with all saved after it: restoring 1 of three pops three. The
    // painter's restore() brings back its font, origin and clip, so none is set again here.
    while (static_cast<int>(m_saved.size()) >= saved) {
        const Saved state = m_saved.back();
        m_saved.pop_back();
        m_selected = state.selected;
        m_font = state.font;
        m_origin = state.origin;
        if (m_painter)
            m_painter->restore();
    }
    return TRUE;
}
