#include "accounting/CQBException.h"

#include <cstring>

#include "accounting/QBErrorText.h"

CString CQBException::ComposeMessage() const
{
    QBErrorInfoTexts current;
    QBErrorInfoTexts own;
    CString systemMessage;
    if (m_hr < 0) {
        // Taken as COM's GetErrorInfo takes it, so that a later failure never reports it again.
        if (std::shared_ptr<const ComErrorInfo> info = qm::GetThreadErrorInfo()) {
            current.description = info->GetDescription();
            current.source = info->GetSource();
            m_strDescription = info->GetDescription();
            qm::SetThreadErrorInfo(nullptr);
        }
        own.description = m_comError.Description();
        own.source = m_comError.Source();
        // The message of this failure's own HRESULT, not of whatever the COM error held.
        systemMessage = _com_error(m_hr).ErrorMessage();
    }
    return ComposeQBErrorMessage(m_nStepId, m_hr, current, own, systemMessage);
}

BOOL CQBException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    CString message = ComposeMessage();
    message.Truncate(static_cast<int>(nMaxError - 1));
    std::memcpy(lpszError, message.GetString(), static_cast<size_t>(message.GetLength()) + 1);
    return TRUE;
}

CString CQBException::GetDescription() const
{
    if (!m_strDescription.IsEmpty())
        return m_strDescription;
    std::shared_ptr<const ComErrorInfo> info = qm::GetThreadErrorInfo();
    return info ? info->GetDescription() : CString();
}
