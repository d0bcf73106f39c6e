// Composing the text of an accounting failure and choosing its hint. Kept apart from the
// exception class so that the rules can be read (and tested) without any COM error around.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

// The description and source that a COM error's information carries.
struct QBErrorInfoTexts {
    CString description;
    CString source;
};

// The message of a failure: for a failed call (negative HRESULT) its description, source, system
// message and HRESULT; then the step's text; "Error during Quickbooks integration function."
// when nothing else applies. Descriptions and sources come from the thread's current error
// information first, then from the exception's own.
CString ComposeQBErrorMessage(int nStepId, HRESULT hr, const QBErrorInfoTexts& current, const QBErrorInfoTexts& own,
                              const CString& systemMessage);

// The hint for a step and HRESULT, or 0. The two company-file hints apply only while the
// operation is the query of the open company file.
UINT FindQBHint(int nStepId, HRESULT hr, bool bCompanyFileQuery);

// The text shown in the progress dialog for a composed message.
CString ComposeQBReportText(const CString& message, int nStepId, HRESULT hr, const CString& description,
                            bool bCompanyFileQuery);

// The string-table text of a step, "" when it has none.
CString QBStepText(int nStepId);
