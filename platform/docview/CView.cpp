/*
 * Takes a view off its document's list when it closes or is destroyed.
 */
#include "platform/docview/CView.h"

#include "platform/docview/CDocument.h"

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {}

void CView::CloseFrame()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}
