// The device context over a Qt paint device (a printer, or the printer inside a print preview):
// device units are the device's pixels, and a font's negative height is its character height in
// those pixels. Without a painter it only measures (what a job needs after its last page).
#pragma once

#include <QFont>
#include <vector>

#include "platform/ui/CDC.h"

class QPainter;
class QPaintDevice;

class PainterDC final : public CDC {
public:
    PainterDC(QPainter* painter, QPaintDevice* device, BOOL printing = TRUE);

    int GetDeviceCaps(int index) const override;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const override;
    CFont* SelectObject(CFont* font) override;
    BOOL TextOut(int x, int y, LPCTSTR text, int count) override;
    int DrawText(LPCTSTR text, int count, RECT* rect, UINT format) override;
    int IntersectClipRect(int left, int top, int right, int bottom) override;
    POINT SetViewportOrg(int x, int y) override;
    int SaveDC() override;
    BOOL RestoreDC(int saved) override;
    BOOL IsPrinting() const override { return m_printing; }

    // The Qt font a font description gives on this device.
    QFont FontFor(const LOGFONT& font) const;
    const QFont& CurrentFont() const { return m_font; }

private:
    // The lines text breaks into within width (each paragraph at least one line).
    std::vector<QString> BreakLines(const QString& text, int width, bool singleLine) const;

    QPainter* m_painter;
    QPaintDevice* m_device;
    BOOL m_printing;
    CFont* m_selected = nullptr;
    QFont m_font;
    POINT m_origin{};
    struct Saved {
        CFont* selected;
        QFont font;
        POINT origin;
    };
    std::vector<Saved> m_saved;
};
