// CDocTemplate: what a document knows of the template that made it.
//
// The user-interface layer's templates (which also make the frames and views) derive from it.
// The document tells its template when it goes, and asks it for its file type texts.
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

class CDocument;

class CDocTemplate {
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    virtual ~CDocTemplate();

    virtual void AddDocument(CDocument* document);
    virtual void RemoveDocument(CDocument* document);
    const std::vector<CDocument*>& GetDocuments() const { return m_documents; }

    // A text of the document type (for filterExt, e.g. ".qk"); FALSE when there is none.
    virtual BOOL GetDocString(CString& text, DocStringIndex index) const;

protected:
    std::vector<CDocument*> m_documents;
};
