// A view that shows a form (a widget with the document's controls) inside its child frame,
// scrolled when the frame is smaller than the form.
#pragma once

#include <QScrollArea>

#include "platform/docview/CView.h"

class CMDIChildWnd;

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

private:
    friend class CMDIChildWnd;
    CMDIChildWnd* m_frame = nullptr;
    QWidget* m_form;
};
