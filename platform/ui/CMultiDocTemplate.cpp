/*
 * Opening a document runs through Open, which makes the document, then its frame and view, then
 * loads or initialises the content, and lets the view set itself up before the window is shown.
 * OpenDocumentFile and OpenRecoveredDocument differ in the arguments they hand to it. SetMainFrame
 * has to come first: without a main window CreateNewFrame fails, and the whole opening with it.
 * Searching, saving and closing walk through m_documents, the list inherited from the base class.
 */
#include "platform/ui/CMultiDocTemplate.h"

#include <filesystem>
#include <memory>

#include <QApplication>

#include "platform/base/StringResource.h"
#include "platform/docview/CDocument.h"
#include "platform/ui/CFormView.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMDIFrameWnd.h"
#include "platform/ui/OpenProgressBar.h"

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, const qm::res::MenuBar* menu, DocumentFactory makeDocument,
                                     FrameFactory makeFrame, ViewFactory makeView)
    : m_resourceId(resourceId),
      m_menu(menu),
      m_makeDocument(std::move(makeDocument)),
      m_makeFrame(std::move(makeFrame)),
      m_makeView(std::move(makeView))
{}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // Documents still open when the program ends go with their template.
    const std::vector<CDocument*> documents = m_documents;
    // Only documents marked m_bAutoDelete are deleted here. The loop runs over a copy, so it stays
    // valid if a document leaves m_documents while it is being destroyed.
    for (CDocument* document : documents) {
        if (document->m_bAutoDelete)
            delete document;
    }
}

BOOL CMultiDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    const std::string all = qm::LoadStringResource(m_resourceId).GetString();
    std::size_t start = 0;
    // Steps over as many newlines as index says. With "A\nB\nC" and index 2, start goes 0, 2, 4
    // and text becomes "C". Too few parts empty text and answer FALSE; a part that is present but
    // empty answers FALSE too.
    for (int i = 0; i < static_cast<int>(index); ++i) {
        start = all.find('\n', start);
        if (start == std::string::npos) {
            text.Empty();
            return FALSE;
        }
        ++start;
    }
    const std::size_t end = all.find('\n', start);
    text = CString(all.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str());
    return !text.IsEmpty();
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* document)
{
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty())
        name = qm::LoadStringResource(61743); // "Untitled"
    // The number is only proposed here. Open raises m_untitledCount once OnNewDocument has
    // succeeded, so a failed attempt leaves no gap, and closing a document does not give its
    // number back.
    const std::string title = std::string(name.GetString()) + std::to_string(m_untitledCount + 1);
    document->SetTitle(title.c_str());
}

CDocument* CMultiDocTemplate::FindDocument(LPCTSTR path) const
{
    if (!path || !*path)
        return nullptr;
    std::error_code error;
    // The comparison is textual after normalising: /a/./b and /a/x/../b both look for /a/b, but
    // symbolic links are not resolved.
    const auto wanted = std::filesystem::absolute(path, error).lexically_normal();
    for (CDocument* document : m_documents) {
        if (!document->GetPathName().IsEmpty() &&
            std::filesystem::path(document->GetPathName().GetString()).lexically_normal() == wanted)
            return document;
    }
    return nullptr;
}

CMDIChildWnd* CMultiDocTemplate::CreateNewFrame(CDocument* document)
{
    if (!m_mainFrame)
        return nullptr;
    CMDIChildWnd* frame = m_makeFrame();
    m_mainFrame->AddChildFrame(frame);
    // No view exists yet at this point, so a failure has just the frame to take down. The document
    // remains the caller's to remove and delete.
    if (!frame->OnCreate()) {
        frame->DestroyFrame();
        return nullptr;
    }
    CFormView* view = m_makeView();
    frame->SetView(view);
    document->AddView(view);
    return frame;
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL makeVisible)
{
    return Open(path, makeVisible, nullptr);
}

CDocument* CMultiDocTemplate::OpenRecoveredDocument(LPCTSTR copyPath, const CString& title)
{
    if (!copyPath || !*copyPath)
        return nullptr;
    return Open(copyPath, TRUE, &title);
}

CDocument* CMultiDocTemplate::Open(LPCTSTR path, BOOL makeVisible, const CString* recoveredTitle)
{
    CDocument* document = m_makeDocument();
    if (!document)
        return nullptr;
    AddDocument(document);
    CMDIChildWnd* frame = CreateNewFrame(document);
    if (!frame) {
        RemoveDocument(document);
        delete document;
        return nullptr;
    }
    std::unique_ptr<qm::ui::OpenProgressBar> progress;
    if (!path || !*path) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) {
            document->OnCloseDocument(); // closes the frame too
            return nullptr;
        }
        ++m_untitledCount;
    } else {
        // Reading the file and filling the view show their progress until the window shows.
        // At start-up the main window may show before its documents are open so that the bar
        // can show; this document's window shows only once it is set up.
        CMDIFrameWnd* mainFrame = frame->GetMDIFrame();
        progress = std::make_unique<qm::ui::OpenProgressBar>(
            mainFrame, [mainFrame, frame] { return mainFrame && mainFrame->ShowEarly(frame); });
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const BOOL opened = document->OnOpenDocument(path);
        // Restored before the result is looked at, so a failed opening does not leave the wait
        // cursor behind.
        QApplication::restoreOverrideCursor();
        if (!opened) {
            // The failure was reported; nothing of it stays open.
            document->OnCloseDocument();
            return nullptr;
        }
        if (recoveredTitle) {
            document->SetTitle(recoveredTitle->GetString());
            document->SetModifiedFlag(TRUE);
        } else {
            document->SetPathName(path);
        }
    }
    // The view's set-up, then the window is shown and activated.
    if (CFormView* view = frame->GetActiveView())
        view->OnInitialUpdate();
    // The view's set-up can end with its window closing. The document is then not handed out, and
    // title and activation are skipped.
    if (frame->IsBeingDestroyed())
        return nullptr;
    frame->OnUpdateFrameTitle();
    if (makeVisible)
        frame->ActivateFrame(frame->isVisible() ? SW_SHOW : SW_SHOWNORMAL);
    return document;
}

BOOL CMultiDocTemplate::SaveAllModified()
{
    const std::vector<CDocument*> documents = m_documents;
    // The first refusal ends the round, so the documents after it are not asked.
    for (CDocument* document : documents) {
        if (!document->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CMultiDocTemplate::CloseAllDocuments(BOOL)
{
    const std::vector<CDocument*> documents = m_documents;
    for (CDocument* document : documents)
        document->OnCloseDocument();
}
