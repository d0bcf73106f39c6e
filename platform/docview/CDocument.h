// CDocument: the document base of the framework, without a toolkit.
//
// A document holds its data, a modified flag, a path and a title, and the views that show it.
// The template makes it (constructor, then OnNewDocument or OnOpenDocument) and closes it
// (SaveModified, then OnCloseDocument). Opening reads the file through Serialize with a loading
// CArchive; saving writes a temporary file in the same folder through Serialize with a storing
// CArchive, syncs it and renames it over the old one, so a failed save leaves the old file as it
// was and the document modified.
//
// Serialize may report a failure itself and then throw CUserException: the open or save fails
// without a second message. Any other exception is reported once by ReportSaveLoadException.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/CArchive.h"
#include "platform/base/CCmdTarget.h"
#include "platform/base/CException.h"
#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"
#include "platform/docview/CView.h"

class CDocTemplate;
class CObject;

class CDocument : public CCmdTarget {
public:
    CDocument();
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;
    virtual ~CDocument();

    // Path and title.
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR title);
    const CString& GetPathName() const { return m_strPathName; }
    // Takes the path (made absolute), the file's name as the title, and adds it to the recent files.
    virtual void SetPathName(LPCTSTR path, BOOL addToRecentFiles = TRUE);
    void ClearPathName() { m_strPathName.Empty(); }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // Modified flag.
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE);

    // Views.
    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_viewList; }
    CView* GetFirstView() const { return m_viewList.empty() ? nullptr : m_viewList.front(); }
    // OnUpdate of every view but sender.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);
    // The views' frames show the title again.
    virtual void UpdateFrameCounts();
    // The view list changed: a document left without views closes (when it deletes itself).
    virtual void OnChangedViewList();

    // Life cycle.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCTSTR path);
    virtual BOOL OnSaveDocument(LPCTSTR path);
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    virtual void Serialize(CArchive& ar) {}
    // Asks whether to save a modified document; FALSE when the user cancels or the save fails.
    // While the program ends where nobody can be asked (qm::IsEndingUnattended) it asks nothing:
    // the document is kept as KeepUnattended keeps it.
    virtual BOOL SaveModified();
    // Whether the program saves this document to its own file without asking (off here).
    virtual BOOL CanSaveWithoutAsking() { return FALSE; }
    // Keeps a modified document without a question: to its own file when CanSaveWithoutAsking,
    // otherwise (or when that save fails) as a recovery copy; the document then counts as
    // unmodified. FALSE when neither could be written.
    BOOL KeepUnattended();
    // Reports a failed open or save once (nothing for CUserException, already reported).
    virtual void ReportSaveLoadException(LPCTSTR path, const CException* e, BOOL saving, UINT defaultId);

    // Saving: to path, or, with none, to a name the user chooses; bReplace makes it the
    // document's path. FALSE when the user cancels or the save fails.
    virtual BOOL DoSave(LPCTSTR path, BOOL replace = TRUE);
    // Save: to the document's path, or as Save As when it has none.
    virtual BOOL DoFileSave();

    // The File menu's commands.
    virtual void OnFileSave() { DoFileSave(); }
    virtual void OnFileSaveAs() { DoSave(nullptr); }
    virtual void OnFileClose();

    // Deleted by OnCloseDocument (and when its last view goes); tests of documents on the stack
    // turn it off.
    BOOL m_bAutoDelete = TRUE;

private:
    friend class CDocTemplate;

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_viewList;
    BOOL m_bModified = FALSE;
    bool m_closing = false;
};

namespace qm {

// Asks the user for a file name for Save As (proposed holds the suggestion, and the answer);
// false when the user cancels. Installed by the user-interface layer; without one Save As cancels.
using SaveAsPrompt = std::function<bool(CDocument& document, CString& path)>;
SaveAsPrompt SetSaveAsPrompt(SaveAsPrompt prompt);

// The program is ending where nobody can be asked (a termination signal, a logout that allows no
// questions): closing documents asks nothing and loses nothing.
void SetEndingUnattended(bool on);
bool IsEndingUnattended();

// Told of every path a document takes with SetPathName(..., TRUE) (the recent-file list).
using RecentFileSink = std::function<void(const CString& path)>;
RecentFileSink SetRecentFileSink(RecentFileSink sink);

} // namespace qm
