// The document template: makes a document, its child frame and its view together, and numbers
// new documents ("Quilm1", "Quilm2", ...).
#pragma once

#include <functional>

#include "platform/docview/CDocTemplate.h"
#include "resources/Menus.h"

class CDocument;
class CFormView;
class CMDIChildWnd;
class CMDIFrameWnd;

class CMultiDocTemplate : public CDocTemplate {
public:
    using DocumentFactory = std::function<CDocument*()>;
    using FrameFactory = std::function<CMDIChildWnd*()>;
    using ViewFactory = std::function<CFormView*()>;

    // resourceId: the string of the document type's texts; menu: the menu bar shown while one
    // of these documents is active.
    CMultiDocTemplate(UINT resourceId, const qm::res::MenuBar* menu, DocumentFactory makeDocument,
                      FrameFactory makeFrame, ViewFactory makeView);
    ~CMultiDocTemplate() override;

    UINT GetResourceId() const { return m_resourceId; }
    const qm::res::MenuBar* GetMenu() const { return m_menu; }

    // Opens path (nullptr: a new document) in a new window; nullptr when that fails (the failure
    // has been reported). makeVisible FALSE leaves the window hidden.
    virtual CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE);
    // Opens a recovery copy as a modified document without a file name (saving it asks for one),
    // titled as the document it keeps; nullptr when that fails (reported).
    CDocument* OpenRecoveredDocument(LPCTSTR copyPath, const CString& title);
    // The open document of that path, if any.
    CDocument* FindDocument(LPCTSTR path) const;

    // The new document's title: the short name and the next number.
    virtual void SetDefaultTitle(CDocument* document);

    BOOL GetDocString(CString& text, DocStringIndex index) const override;

    // Closes every document of the template.
    void CloseAllDocuments(BOOL endSession);
    BOOL SaveAllModified();

    // Where the frames go; set by the application when its main window exists.
    void SetMainFrame(CMDIFrameWnd* frame) { m_mainFrame = frame; }

private:
    CMDIChildWnd* CreateNewFrame(CDocument* document);
    CDocument* Open(LPCTSTR path, BOOL makeVisible, const CString* recoveredTitle);

    UINT m_resourceId;
    const qm::res::MenuBar* m_menu;
    DocumentFactory m_makeDocument;
    FrameFactory m_makeFrame;
    ViewFactory m_makeView;
    CMDIFrameWnd* m_mainFrame = nullptr;
    int m_untitledCount = 0;
};
