// A static text that looks and acts like a link of a web page: coloured text, underlined while
// the mouse is over it, a hand cursor, a tool tip with its address, and a click that opens the
// address in the desktop's browser. Bind it to a label of a dialog with DDX_Control.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>

#include "platform/ui/DialogControls.h"
#include "platform/ui/Timers.h"

class CLinkLabel : public CStatic, public qm::TimerOwner {
public:
    // The timer that notices the mouse leaving, and its period.
    static constexpr UINT kHoverTimer = 100;
    static constexpr UINT kHoverPeriod = 100;

    CLinkLabel();
    ~CLinkLabel() override;

    void SetURL(const CString& address);
    const CString& GetURL() const { return m_address; }
    void SetVisited(BOOL visited = TRUE);
    BOOL GetVisited() const { return m_visited; }
    // -1 underlined while the mouse is over it, 1 always, 0 never.
    void SetUnderline(int mode);
    int GetUnderline() const { return m_underline; }
    void SetAutoSize(BOOL fit = TRUE);
    BOOL IsHovering() const { return m_hovering; }
    // The colour the text is drawn in now.
    QColor CtlColor() const;

    void PreSubclassWindow() override;
    BOOL DestroyWindow();

    // What the label does with the user's mouse.
    void OnMouseMove();
    void OnTimer(UINT id) override;
    void OnClicked();

    // The text of the failure box for a failed open: "Unable to open hyperlink:" and the reason.
    static CString OpenErrorText(int code);

private:
    void SizeToText();
    void LoadHandCursor();
    void ReportOpenError(int code);
    void SetFont(bool underlined);
    void Repaint();

    QColor m_linkColour{0, 0, 238};
    QColor m_visitedColour{85, 26, 139};
    QColor m_hoverColour{255, 0, 0};
    BOOL m_hovering = FALSE;
    BOOL m_visited = FALSE;
    int m_underline = -1;
    BOOL m_fitToText = TRUE;
    CString m_address;
    QFont m_underlinedFont;
    QFont m_normalFont;
    bool m_handCursor = false;
    QPointer<QObject> m_events; // watches the label's mouse; lives as long as the label
};
