// CView: what a document knows of a window that shows it.
//
// The user-interface layer derives its views from this class; the document keeps a list of them,
// tells them of changes (OnUpdate) and of a new title (OnUpdateFrameTitle), and asks them to close
// their frames when it closes.
#pragma once

#include "platform/base/CCmdTarget.h"
#include "platform/base/Win32Types.h"

class CDocument;
class CObject;

class CView : public CCmdTarget {
public:
    CView() = default;
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;
    // Leaves its document's view list.
    virtual ~CView();

    CDocument* GetDocument() const { return m_pDocument; }

    // The document changed; sender is the view that changed it (not told again).
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    // Once, after the view has been joined to a new or opened document.
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    // The document's title or modified state changed; the frame shows them.
    virtual void OnUpdateFrameTitle() {}
    // The document is closing: the view closes its frame, which destroys the view. A view
    // without a frame just leaves the document.
    virtual void CloseFrame();

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};
