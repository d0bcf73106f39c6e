// CDC: the device context a view prints through. Everything is in the device's own units (the
// printer's pixels): the device reports its resolution and page size, the selected font reports
// its height and average character width, and text is drawn at device positions. PainterDC is the
// Qt face of it; the interface itself needs no toolkit.
#pragma once

#include "platform/base/LogFont.h"
#include "platform/base/WinGeometry.h"
#include "platform/base/Win32Types.h"

// GetDeviceCaps indexes.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// DrawText formats.
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

constexpr BYTE DEFAULT_CHARSET = 1;

struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    BYTE tmItalic = 0;
};

// number * numerator / denominator, rounded to the nearest, computed in 64 bits; -1 when the
// denominator is 0.
int MulDiv(int number, int numerator, int denominator);

// A font object: the description it was created from. A device context turns it into a font of
// its own when it is selected.
class CFont {
public:
    BOOL CreateFontIndirect(const LOGFONT* font);
    BOOL DeleteObject();
    bool IsCreated() const { return m_created; }
    const LOGFONT& LogFont() const { return m_logFont; }

private:
    LOGFONT m_logFont;
    bool m_created = false;
};

class CDC {
public:
    virtual ~CDC() = default;

    virtual int GetDeviceCaps(int index) const = 0;
    // The selected font's metrics; FALSE without a font.
    virtual BOOL GetTextMetrics(TEXTMETRIC* metrics) const = 0;
    // Selects font (nullptr: the device's default font); answers the font selected before.
    virtual CFont* SelectObject(CFont* font) = 0;
    // count bytes of text (-1: up to its end) at (x, y), y being the top of the text's line.
    virtual BOOL TextOut(int x, int y, LPCTSTR text, int count) = 0;
    // Draws (or with DT_CALCRECT measures) text in rect, broken into lines at word boundaries and
    // line breaks with DT_WORDBREAK, lines one font height apart; answers the height of the text.
    // DT_CALCRECT sets rect's bottom (and right) to the measured extent.
    virtual int DrawText(LPCTSTR text, int count, RECT* rect, UINT format) = 0;
    // Drawing is limited to the rectangle from here on (within any limit already set).
    virtual int IntersectClipRect(int left, int top, int right, int bottom) = 0;
    virtual POINT SetViewportOrg(int x, int y) = 0;
    // Keeps and gives back the drawing state (font, clip, origin).
    virtual int SaveDC() = 0;
    virtual BOOL RestoreDC(int saved) = 0;
    virtual BOOL IsPrinting() const = 0;
};
