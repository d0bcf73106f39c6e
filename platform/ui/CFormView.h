// A view that shows a form (a widget with the document's controls) inside its child frame,
// scrolled when the frame is smaller than the form.
#pragma once

#include <QScrollArea>

#include "platform/base/WinGeometry.h"
#include "platform/docview/CView.h"

class CDC;
class CMDIChildWnd;
class CPrintInfo;

class CFormView : public QScrollArea, public CView {
    Q_OBJECT
public:
    explicit CFormView(QWidget* parent = nullptr);
    ~CFormView() override;

    CMDIChildWnd* GetParentFrame() const { return m_frame; }

    // The form the view's controls live on.
    QWidget* Form() const { return m_form; }

    // The document closes: the view lets go of it, and its frame goes.
    void CloseFrame() override;
    void OnUpdateFrameTitle() override;

    // ---- Printing ----
    // The framework's Print (57607 and the tool-bar Print button) and Print Preview commands run
    // a job on the application's printer; the job calls the overrides below in this order:
    // OnPreparePrinting, OnBeginPrinting, for each page OnPrepareDC and OnPrint, OnEndPrinting,
    // and after a preview OnEndPrintPreview.
    void OnFilePrint();
    void OnFilePrintPreview();
    // FALSE cancels the job. The base prepares through DoPreparePrinting.
    virtual BOOL OnPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    // Before every page; info is null when the screen is painted.
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info);
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
    // The preview window has closed; previewWindow is that window.
    virtual void OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, QWidget* previewWindow);
    // The framework's preparation: the print dialog, except in a preview; FALSE when cancelled.
    BOOL DoPreparePrinting(CPrintInfo* info);

protected:
    const qm::CommandTableBase* GetCommandTable() const override;
    // Tab scrolls the form only to a control the window does not show at all: a control already
    // in view, such as the grid that scrolls its own rows, leaves the totals and the light where
    // they are.
    bool focusNextPrevChild(bool next) override;

private:
    friend class CMDIChildWnd;
    CMDIChildWnd* m_frame = nullptr;
    QWidget* m_form;
};
