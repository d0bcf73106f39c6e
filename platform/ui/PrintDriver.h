// The framework's print and preview jobs. A job asks the view to prepare (OnPreparePrinting,
// which may show the print dialog), then begin (OnBeginPrinting), then for each page prepare
// the device context (OnPrepareDC) and draw (OnPrint), and ends (OnEndPrinting); a preview ends
// with OnEndPrintPreview. The printer is the application's (the one Print Setup changes).
//
// The print dialog and the preview window go through seams: tests answer the dialog (for
// example by choosing a PDF file) and look at the preview without running its event loop.
#pragma once

#include <functional>

#include "platform/base/Win32Types.h"

class CFormView;
class CPrintInfo;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace qm {

// Shows the print dialog for printer; true when the user chose to print. The page range chosen
// goes into info.
using PrintDialogHandler = std::function<bool(QPrinter& printer, CPrintInfo& info, QWidget* parent)>;
PrintDialogHandler SetPrintDialogHandler(PrintDialogHandler handler);
bool RunPrintDialog(QPrinter& printer, CPrintInfo& info, QWidget* parent);

// Runs the preview window until the user closes it (by default its modal loop).
using PrintPreviewHandler = std::function<void(QPrintPreviewDialog& dialog)>;
PrintPreviewHandler SetPrintPreviewHandler(PrintPreviewHandler handler);

// The printer of print and preview jobs: the application's, or one of the driver's own when
// there is no application.
QPrinter& JobPrinter();

// Print: the whole job on the printer. Preview: the preview window over the printer.
void PrintView(CFormView& view);
void PreviewView(CFormView& view);

} // namespace qm
