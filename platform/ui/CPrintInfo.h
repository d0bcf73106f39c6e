// CPrintInfo: what a print or preview job tells its view and the view tells the job: whether it
// is a preview, the page range and the page being drawn (1-based), and the body rectangle of the
// page in device units.
#pragma once

#include "platform/base/WinGeometry.h"
#include "platform/base/Win32Types.h"

class CPrintInfo {
public:
    void SetMinPage(UINT page) { m_minPage = page; }
    void SetMaxPage(UINT page) { m_maxPage = page; }
    UINT GetMinPage() const { return m_minPage; }
    UINT GetMaxPage() const { return m_maxPage; }
    // The pages the user chose in the print dialog (all pages when none were chosen).
    UINT GetFromPage() const { return m_fromPage ? m_fromPage : m_minPage; }
    UINT GetToPage() const { return m_toPage ? m_toPage : m_maxPage; }
    void SetPageRange(UINT from, UINT to)
    {
        m_fromPage = from;
        m_toPage = to;
    }

    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    RECT m_rectDraw{};

private:
    UINT m_minPage = 1;
    UINT m_maxPage = 0xFFFF; // not known until the view has paginated
    UINT m_fromPage = 0;
    UINT m_toPage = 0;
};
