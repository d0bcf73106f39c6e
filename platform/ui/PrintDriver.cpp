#include "platform/ui/PrintDriver.h"

#include <algorithm>
#include <memory>

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "platform/base/MessageBox.h"
#include "platform/ui/CFormView.h"
#include "platform/ui/CMDIFrameWnd.h"
#include "platform/ui/CPrintInfo.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/PainterDC.h"
#include "resources/ids/printing.h"

namespace qm {
namespace {

PrintDialogHandler& DialogHandler()
{
    static PrintDialogHandler handler;
    return handler;
}

PrintPreviewHandler& PreviewHandler()
{
    static PrintPreviewHandler handler;
    return handler;
}

QWidget* MainWindow()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

// One page: the device context is prepared for it and given back as it was afterwards.
void DrawPage(CFormView& view, PainterDC& dc, CPrintInfo& info)
{
    const int saved = dc.SaveDC();
    view.OnPrepareDC(&dc, &info);
    if (info.m_bContinuePrinting)
        view.OnPrint(&dc, &info);
    dc.RestoreDC(saved);
}

// The last page of a job: a job without pages still gives its one page (header, titles).
UINT LastPage(const CPrintInfo& info) { return std::max(info.GetMaxPage(), info.GetMinPage()); }

} // namespace

PrintDialogHandler SetPrintDialogHandler(PrintDialogHandler handler)
{
    PrintDialogHandler previous = std::move(DialogHandler());
    DialogHandler() = std::move(handler);
    return previous;
}

PrintPreviewHandler SetPrintPreviewHandler(PrintPreviewHandler handler)
{
    PrintPreviewHandler previous = std::move(PreviewHandler());
    PreviewHandler() = std::move(handler);
    return previous;
}

bool RunPrintDialog(QPrinter& printer, CPrintInfo& info, QWidget* parent)
{
    if (DialogHandler())
        return DialogHandler()(printer, info, parent);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(static_cast<int>(info.GetMinPage()), static_cast<int>(info.GetMaxPage()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (printer.printRange() == QPrinter::PageRange)
        info.SetPageRange(static_cast<UINT>(printer.fromPage()), static_cast<UINT>(printer.toPage()));
    return true;
}

QPrinter& JobPrinter()
{
    if (CWinApp* app = AfxGetApp())
        return *app->Printer();
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

void PrintView(CFormView& view)
{
    CPrintInfo info;
    if (!view.OnPreparePrinting(&info))
        return;
    QPrinter& printer = JobPrinter();
    QPainter painter;
    if (!painter.begin(&printer)) {
        AfxMessageBox(qm::ids::kPrintFailed, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    PainterDC dc(&painter, &printer);
    view.OnBeginPrinting(&dc, &info);
    UINT last = LastPage(info);
    if (info.GetToPage() >= info.GetMinPage())
        last = std::min(last, info.GetToPage());
    const UINT first = std::max(info.GetFromPage(), info.GetMinPage());
    for (UINT page = first; page <= last && info.m_bContinuePrinting; ++page) {
        if (page != first && !printer.newPage())
            break;
        info.m_nCurPage = page;
        DrawPage(view, dc, info);
    }
    view.OnEndPrinting(&dc, &info);
    painter.end();
}

void PreviewView(CFormView& view)
{
    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (!view.OnPreparePrinting(&info))
        return;
    QPrinter& printer = JobPrinter();
    QPrintPreviewDialog dialog(&printer, MainWindow());
    // Room for a whole page: most of the main window.
    if (QWidget* main = MainWindow())
        dialog.resize(std::max(main->width() * 4 / 5, 640), std::max(main->height() * 9 / 10, 480));
    // The preview asks for every page at once: when it opens and again after the page set-up
    // changes in it; each time the job begins anew on the device as it is then.
    bool begun = false;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* device) {
        QPainter painter(device);
        PainterDC dc(&painter, device);
        if (begun)
            view.OnEndPrinting(&dc, &info);
        view.OnBeginPrinting(&dc, &info);
        begun = true;
        info.m_bContinuePrinting = TRUE;
        // The view may change the page count while it draws a page of the preview.
        for (UINT page = info.GetMinPage(); page <= LastPage(info) && info.m_bContinuePrinting; ++page) {
            if (page != info.GetMinPage() && !device->newPage())
                break;
            info.m_nCurPage = page;
            DrawPage(view, dc, info);
        }
    });
    if (PreviewHandler())
        PreviewHandler()(dialog);
    else
        dialog.exec();
    PainterDC dc(nullptr, &printer);
    if (begun)
        view.OnEndPrinting(&dc, &info);
    view.OnEndPrintPreview(&dc, &info, POINT{}, &dialog);
}

} // namespace qm
