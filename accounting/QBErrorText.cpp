#include "accounting/QBErrorText.h"

#include <iterator>

#include "resources/StringTable.h"
#include "resources/ids/accounting.h"

namespace {

// Values such as 0x80040154 exceed the signed range; the cast yields the negative number that a
// failing call returns, so the comparison in FindQBHint matches.
constexpr HRESULT H(unsigned v) { return static_cast<HRESULT>(v); }

struct HintRow {
    int step;
    HRESULT hr;
    UINT hint;
    bool companyFileQueryOnly;
};

// clang-format off
const HintRow kHints[] = {
    {212, H(0x80040154), 212, false},
    {325, H(0x80040154), 357, false},
    {325, H(0x80040155), 356, false},
    {325, H(0x80070005), 358, false},
    {325, H(0x800706BA), 336, false},
    {325, H(0x80080005), 359, false},
    {355, H(0x8000401A), 374, false},
    {355, H(0x80040154), 361, false},
    {355, H(0x80040155), 360, false},
    {355, H(0x80070005), 362, false},
    {355, H(0x800706BA), 336, false},
    {355, H(0x80080005), 363, false},
    {370, H(0x80070005), 364, false},
    {371, H(0x80070005), 365, false},
    {370, H(0x8000401A), 374, false},
    {371, H(0x8000401A), 374, false},
    {370, H(0x80040154), 368, false},
    {371, H(0x80040154), 368, false},
    {370, H(0x80010001), 375, false},
    {371, H(0x80010001), 375, false},
    {372, H(0x80040408), 369, false},
    {373, H(0x80040408), 369, false},
    {372, H(0x80040416), 192, true},
    {373, H(0x80040416), 192, true},
    {372, H(0x80040417), 194, true},
    {373, H(0x80040417), 194, true},
    {372, H(0x80040422), 337, false},
    {373, H(0x80040422), 337, false},
    {372, H(0x80040424), 332, false},
    {373, H(0x80040424), 332, false},
};
// clang-format on

CString LoadText(UINT id)
{
    const char* text = qm::FindStringResource(id);
    return text ? CString(text) : CString();
}

void AppendFormatted(CString& out, UINT formatId, const CString& value)
{
    CString part = LoadText(formatId);
    // Replaced rather than formatted, so a percent sign inside a COM description is copied as
    // plain text.
    part.Replace("%s", value.GetString());
    out += part;
}

} // namespace

CString QBStepText(int nStepId) { return nStepId > 0 ? LoadText(static_cast<UINT>(nStepId)) : CString(); }

CString ComposeQBErrorMessage(int nStepId, HRESULT hr, const QBErrorInfoTexts& current, const QBErrorInfoTexts& own,
                              const CString& systemMessage)
{
    CString r;
    if (hr < 0) {
        const CString& description = current.description.IsEmpty() ? own.description : current.description;
        if (!description.IsEmpty())
            AppendFormatted(r, qm::ids::kReportDescriptionFormat, description);
        const CString& source = current.source.IsEmpty() ? own.source : current.source;
        if (!source.IsEmpty())
            AppendFormatted(r, qm::ids::kReportSourceFormat, source);
        if (!systemMessage.IsEmpty())
            AppendFormatted(r, qm::ids::kReportMessageFormat, systemMessage);
        CString hrText;
        hrText.Format("%x", static_cast<unsigned>(hr));
        CString part = LoadText(qm::ids::kReportResultFormat);
        part.Replace("%x", hrText.GetString());
        r += part;
    }
    CString step = QBStepText(nStepId);
    if (!step.IsEmpty())
        r += step + " ";
    if (r.IsEmpty())
        r = "Error during Quickbooks integration function. ";
    return r;
}

UINT FindQBHint(int nStepId, HRESULT hr, bool bCompanyFileQuery)
{
    for (const HintRow& row : kHints) {
        // Step 372 with 0x80040416 gives hint 192 during the company-file query; in any other
        // operation the row is passed over and the answer is 0, meaning no hint.
        if (row.step == nStepId && row.hr == hr && (!row.companyFileQueryOnly || bCompanyFileQuery))
            return row.hint;
    }
    return 0;
}

CString ComposeQBReportText(const CString& message, int nStepId, HRESULT hr, const CString& description,
                            bool bCompanyFileQuery)
{
    CString text = message;
    const unsigned u = static_cast<unsigned>(hr);
    if (u >= 0x80040400u && u <= 0x80040426u && !description.IsEmpty())
        text.Format("hr = 0x%x\r\n%s\r\n%s", u, description.GetString(), QBStepText(nStepId).GetString());
    if (UINT hint = FindQBHint(nStepId, hr, bCompanyFileQuery)) {
        text.Format("message number %u\r\n%s\r\nhr = 0x%x\r\n%s", hint, LoadText(hint).GetString(), u,
                    QBStepText(nStepId).GetString());
    }
    return text;
}
