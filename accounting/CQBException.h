// The failure of one step of an accounting operation: the step's string id, the HRESULT (1 for
// a failure the program found itself) and the COM error of the failing call.
//
// Thrown by value and caught by reference, as the platform's other exceptions are, so that no
// path can leak it.
#pragma once

#include "platform/base/CException.h"
#include "platform/base/CString.h"
#include "platform/base/ComError.h"
#include "platform/base/Win32Types.h"

// The HRESULT of a failure that the program found itself (a missing partner, a bad value, an abort).
constexpr HRESULT QB_PROGRAM_FAILURE = 1;

class CQBException : public CException {
public:
    CQBException() : m_comError(0) {}
    CQBException(int nStepId, HRESULT hr) : m_nStepId(nStepId), m_hr(hr), m_comError(hr) {}
    CQBException(int nStepId, HRESULT hr, const _com_error& error) : m_nStepId(nStepId), m_hr(hr), m_comError(error) {}

    // Composes the message into buffer (at most nMaxError - 1 bytes, never splitting a
    // character, always terminated); FALSE for a null buffer. Reads, and so takes, the calling
    // thread's current COM error information.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
    // The whole composed message.
    CString GetErrorText() const override { return ComposeMessage(); }
    CString ComposeMessage() const;
    // The description found while composing, else the thread's current one, else "".
    CString GetDescription() const;

    int m_nStepId = 0;
    HRESULT m_hr = 0;
    _com_error m_comError;
    mutable CString m_strDescription;
};
