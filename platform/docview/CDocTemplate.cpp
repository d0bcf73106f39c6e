/*
 * Keeps a template's document list and each document's back pointer in step, and clears those
 * pointers when the template goes first, so that no document calls a template that is gone.
 */
#include "platform/docview/CDocTemplate.h"

#include <algorithm>

#include "platform/docview/CDocument.h"

CDocTemplate::~CDocTemplate()
{
    for (CDocument* document : m_documents)
        document->m_pDocTemplate = nullptr;
}

void CDocTemplate::AddDocument(CDocument* document)
{
    if (std::find(m_documents.begin(), m_documents.end(), document) == m_documents.end())
        m_documents.push_back(document);
    document->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* document)
{
    std::erase(m_documents, document);
    // A document since added to another template keeps its pointer to that one.
    if (document->m_pDocTemplate == this)
        document->m_pDocTemplate = nullptr;
}

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex) const
{
    text.Empty();
    return FALSE;
}
