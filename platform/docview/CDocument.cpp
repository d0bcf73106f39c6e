/*
 * Ties a document to its views, its template and its file. Opening and saving both run Serialize
 * through an archive, and their failures end in ReportSaveLoadException and a FALSE result.
 * Closing goes from OnFileClose through SaveModified, which may save, ask or keep a recovery copy,
 * to OnCloseDocument, which closes the frames and may delete the document. The prompt for a file
 * name, the list of recent files and the unattended state are hooks shared by the whole process
 * and set from outside.
 */
#include "platform/docview/CDocument.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <new>
#include <unistd.h>

#include "platform/base/MessageBox.h"
#include "resources/ids/platform.h"
#include "platform/base/StringResource.h"
#include "platform/docview/AtomicSave.h"
#include "platform/docview/CDocTemplate.h"
#include "platform/docview/RecoveryCopies.h"

namespace qm {
namespace {

// Guards the two hooks below. Callers copy a hook under the lock and call the copy after releasing
// it, so a hook may itself install another without a deadlock.
std::mutex g_seamMutex;
SaveAsPrompt g_saveAsPrompt;
RecentFileSink g_recentFileSink;
std::atomic<bool> g_endingUnattended{false};

} // namespace

void SetEndingUnattended(bool on) { g_endingUnattended = on; }

bool IsEndingUnattended() { return g_endingUnattended; }

// Answers the prompt that was set before, so that a caller can put it back.
SaveAsPrompt SetSaveAsPrompt(SaveAsPrompt prompt)
{
    std::lock_guard lock(g_seamMutex);
    std::swap(g_saveAsPrompt, prompt);
    return prompt;
}

RecentFileSink SetRecentFileSink(RecentFileSink sink)
{
    std::lock_guard lock(g_seamMutex);
    std::swap(g_recentFileSink, sink);
    return sink;
}

} // namespace qm

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // The views are not deleted here; they only lose their pointer to a document that is going.
    for (CView* view : m_viewList)
        view->m_pDocument = nullptr;
    m_viewList.clear();
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR title)
{
    m_strTitle = title;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR path, BOOL addToRecentFiles)
{
    // The overload with an error code does not throw; when it fails, the path is used as it was
    // given.
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path ? path : "", error);
    if (error)
        full = path ? path : "";
    // Works on the text alone: "/a/b/../c.qk" becomes "/a/c.qk" with the title "c.qk", and
    // symbolic links are not followed.
    full = full.lexically_normal();
    m_strPathName = CString(full.string());
    SetTitle(full.filename().string().c_str());
    if (addToRecentFiles) {
        qm::RecentFileSink sink;
        {
            std::lock_guard lock(qm::g_seamMutex);
            sink = qm::g_recentFileSink;
        }
        if (sink)
            sink(m_strPathName);
    }
}

void CDocument::SetModifiedFlag(BOOL modified) { m_bModified = modified; }

void CDocument::AddView(CView* view)
{
    if (!view || view->m_pDocument == this)
        return;
    // A view belongs to one document at a time. Taking the last view from the old document can
    // close it, and delete it when it deletes itself.
    if (view->m_pDocument)
        view->m_pDocument->RemoveView(view);
    m_viewList.push_back(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view)
{
    if (!view || view->m_pDocument != this)
        return;
    std::erase(m_viewList, view);
    // Cleared before the notice below, which may delete this document when its last view has gone;
    // nothing may use the document after that.
    view->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    const std::vector<CView*> views = m_viewList; // a view may leave while it is told
    for (CView* view : views)
        if (view != sender && view->m_pDocument == this)
            view->OnUpdate(sender, hint, hintObject);
}

void CDocument::UpdateFrameCounts()
{
    const std::vector<CView*> views = m_viewList;
    for (CView* view : views)
        view->OnUpdateFrameTitle();
}

void CDocument::OnChangedViewList()
{
    // m_closing keeps OnCloseDocument, which empties the list itself, from being entered again
    // from here.
    if (m_viewList.empty() && m_bAutoDelete && !m_closing) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR path)
{
    CFile file;
    CFileException openError;
    // Opened before DeleteContents, so a file that cannot be opened leaves the present contents as
    // they were.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &openError)) {
        ReportSaveLoadException(path, &openError, FALSE, qm::ids::kFailedToOpenDocument);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(TRUE); // dirty while the contents are half read
    try {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        if (file.GetLength() != 0) // an empty file opens as a new document
            Serialize(ar);
        ar.Close();
        file.Close();
    } catch (const CException& e) {
        file.Abort();
        // A half-read document is not kept.
        DeleteContents();
        ReportSaveLoadException(path, &e, FALSE, qm::ids::kFailedToOpenDocument);
        return FALSE;
    } catch (const std::bad_alloc&) {
        file.Abort();
        DeleteContents();
        // bad_alloc is no CException, so it is turned into one to take the same way to the user.
        const CMemoryException e;
        ReportSaveLoadException(path, &e, FALSE, qm::ids::kFailedToOpenDocument);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    // What killed saves of this file left beside it goes now that the file is known to read.
    qm::RemoveStaleTemporaries(CString(path));
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR path)
{
    try {
        // An exception from Serialize passes through WriteFileAtomically, which drops the
        // temporary file and leaves the old one in place, before it is caught here.
        qm::WriteFileAtomically(CString(path), [this](CFile& file) {
            CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
            ar.m_pDocument = this;
            Serialize(ar);
            // Closed inside the callback: what the archive still buffers must be written before
            // the file replaces the old one, and a failure here still stops that. The archive's
            // destructor would not flush it.
            ar.Close();
        });
    } catch (const CException& e) {
        ReportSaveLoadException(path, &e, TRUE, qm::ids::kFailedToSaveDocument);
        return FALSE;
    } catch (const std::bad_alloc&) {
        const CMemoryException e;
        ReportSaveLoadException(path, &e, TRUE, qm::ids::kFailedToSaveDocument);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR path, const CException* e, BOOL, UINT defaultId)
{
    if (dynamic_cast<const CUserException*>(e))
        return; // already told
    CString text;
    if (const auto* fe = dynamic_cast<const CFileException*>(e)) {
        // Copied because the exception is const and the message needs a file name; a name already
        // set is kept.
        CFileException named(*fe);
        if (named.m_strFileName.IsEmpty())
            named.m_strFileName = path;
        text = named.GetErrorText();
    } else if (const auto* ae = dynamic_cast<const CArchiveException*>(e)) {
        CArchiveException named(*ae);
        if (named.m_strFileName.IsEmpty())
            named.m_strFileName = path;
        text = named.GetErrorText();
    } else if (e) {
        text = e->GetErrorText();
    }
    // The default text is used only when the exception has none of its own, or when there is no
    // exception.
    if (text.IsEmpty())
        text = qm::LoadStringResource(defaultId);
    AfxMessageBox(text.GetString(), MB_ICONEXCLAMATION);
}

void CDocument::OnCloseDocument()
{
    if (m_closing)
        return;
    m_closing = true;
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE; // closing the frames must not delete the document under us
    while (!m_viewList.empty()) {
        CView* view = m_viewList.front();
        view->CloseFrame();
        // Also what makes the loop end: a view whose frame refused to close would otherwise stay
        // at the front for ever.
        if (!m_viewList.empty() && m_viewList.front() == view)
            RemoveView(view); // a frame that stays open still lets go of its document
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    m_closing = false;
    // Has to be the last step, and callers must not touch the document afterwards.
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::KeepUnattended()
{
    if (!IsModified())
        return TRUE;
    // The document's own file comes first, if it has one and may be saved without a question; the
    // recovery copy is for when that is not possible or fails.
    if (CanSaveWithoutAsking() && !m_strPathName.IsEmpty() && OnSaveDocument(m_strPathName.GetString()))
        return TRUE;
    CString extension;
    if (m_pDocTemplate)
        m_pDocTemplate->GetDocString(extension, CDocTemplate::filterExt);
    if (!qm::WriteRecoveryCopy(*this, extension))
        return FALSE;
    // The changes are now in the recovery copy, so a later SaveModified does not deal with them
    // again.
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::SaveModified()
{
    // TRUE means that closing may go on, FALSE that the document must stay open.
    if (!IsModified())
        return TRUE;
    if (qm::IsEndingUnattended()) {
        KeepUnattended(); // what could not be kept is lost with the program whatever we answer
        return TRUE;
    }
    CString name;
    if (!m_strPathName.IsEmpty())
        name = CString(std::filesystem::path(m_strPathName.str()).filename().string());
    else
        name = m_strTitle.IsEmpty() ? qm::LoadStringResource(qm::ids::kUntitled) : m_strTitle;
    CString prompt;
    AfxFormatString1(prompt, qm::ids::kAskToSave, name);
    switch (AfxMessageBox(prompt.GetString(), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    // A save that fails or is called off answers FALSE, which keeps the document open as Cancel
    // does.
    case IDYES: return DoFileSave();
    case IDNO: return TRUE;
    default: return FALSE;
    }
}

BOOL CDocument::DoFileSave()
{
    // A file that exists but may not be written leads to the prompt for another name. One that has
    // since vanished is simply written again under its old path.
    if (m_strPathName.IsEmpty() ||
        (::access(m_strPathName.GetString(), F_OK) == 0 && ::access(m_strPathName.GetString(), W_OK) != 0))
        return DoSave(nullptr);
    return DoSave(m_strPathName.GetString());
}

BOOL CDocument::DoSave(LPCTSTR path, BOOL replace)
{
    CString newName(path);
    // A null or empty path means that the user is asked for a name, starting from the present one.
    if (newName.IsEmpty()) {
        newName = m_strPathName;
        if (replace && newName.IsEmpty()) {
            newName = m_strTitle;
            newName.Remove('/'); // a title is no path
            CString ext;
            // The title "A/B" with the extension ".qk" is proposed as "AB.qk"; a title that
            // already contains the extension gets no second one.
            if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty() &&
                newName.Find(ext.GetString()) < 0)
                newName += ext;
        }
        qm::SaveAsPrompt prompt;
        {
            std::lock_guard lock(qm::g_seamMutex);
            prompt = qm::g_saveAsPrompt;
        }
        // Without an installed prompt this ends like a cancelled one, and nothing is written.
        if (!prompt || !prompt(*this, newName))
            return FALSE;
    }
    if (!OnSaveDocument(newName.GetString()))
        return FALSE;
    // Only after a successful save does the document take the new name; with replace FALSE it
    // keeps its old one.
    if (replace)
        SetPathName(newName.GetString());
    return TRUE;
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    // Comes last because it may delete this document.
    OnCloseDocument();
}
