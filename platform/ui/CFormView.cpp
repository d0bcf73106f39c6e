#include "platform/ui/CFormView.h"

#include <QApplication>

#include "platform/docview/CDocument.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CPrintInfo.h"
#include "platform/ui/PrintDriver.h"
#include "resources/ids/commands.h"

CFormView::CFormView(QWidget* parent) : QScrollArea(parent), m_form(new QWidget)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The view is no stop of its own: Tab moves between its controls (a lone grid keeps the
    // keyboard) instead of parking the focus on the empty form.
    setFocusPolicy(Qt::NoFocus);
    setWidget(m_form);
}

CFormView::~CFormView() = default;

bool CFormView::focusNextPrevChild(bool next)
{
    // Past QScrollArea's own, which scrolls until the whole focused control shows.
    if (!QWidget::focusNextPrevChild(next))
        return false;
    QWidget* focused = QApplication::focusWidget();
    if (focused && m_form->isAncestorOf(focused)) {
        const QRect place(focused->mapTo(viewport(), QPoint(0, 0)), focused->size());
        if (!place.intersects(viewport()->rect()))
            ensureWidgetVisible(focused);
    }
    return true;
}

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

void CFormView::OnFilePrint() { qm::PrintView(*this); }

void CFormView::OnFilePrintPreview() { qm::PreviewView(*this); }

BOOL CFormView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }

BOOL CFormView::DoPreparePrinting(CPrintInfo* info)
{
    if (!info)
        return FALSE;
    if (info->m_bPreview)
        return TRUE;
    return qm::RunPrintDialog(qm::JobPrinter(), *info, window()) ? TRUE : FALSE;
}

void CFormView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CFormView::OnPrepareDC(CDC*, CPrintInfo* info)
{
    // A printed page has nothing more to show than its current page; a view that draws no
    // pages of its own stops after the first.
    if (info && info->GetMaxPage() == 0xFFFF && info->m_nCurPage > 1)
        info->m_bContinuePrinting = FALSE;
}
void CFormView::OnPrint(CDC*, CPrintInfo*) {}
void CFormView::OnEndPrinting(CDC*, CPrintInfo*) {}
void CFormView::OnEndPrintPreview(CDC*, CPrintInfo*, POINT, QWidget*) {}

const qm::CommandTableBase* CFormView::GetCommandTable() const
{
    using namespace qm::cmd;
    static const auto table = qm::CommandTable<CFormView>()
                                  .On(kFilePrint, &CFormView::OnFilePrint)
                                  .On(kPrintButton, &CFormView::OnFilePrint)
                                  .On(kFilePrintPreview, &CFormView::OnFilePrintPreview);
    return &table;
}
