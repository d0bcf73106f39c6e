#include "platform/ui/CFormView.h"

#include "platform/docview/CDocument.h"
#include "platform/ui/CMDIChildWnd.h"

CFormView::CFormView(QWidget* parent) : QScrollArea(parent), m_form(new QWidget)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(m_form);
}

CFormView::~CFormView() = default;

void CFormView::CloseFrame()
{
    // Let go of the document now: it may be deleted before the frame's widgets are.
    if (CDocument* document = GetDocument())
        document->RemoveView(this);
    if (m_frame)
        m_frame->DestroyFrame();
}

void CFormView::OnUpdateFrameTitle()
{
    if (m_frame)
        m_frame->OnUpdateFrameTitle();
}
