/*
 * Fetches texts by id and fills in their numbered markers.
 */
#include "platform/base/StringResource.h"

#include "resources/StringTable.h"

namespace qm {

CString LoadStringResource(UINT id)
{
    const char* text = FindStringResource(id);
    return CString(text ? text : "");
}

CString FormatPlaceholders(const CString& pattern, const LPCTSTR* texts, int count)
{
    const std::string& in = pattern.str();
    std::string out;
    out.reserve(in.size());
    // A single pass over the pattern: inserted text is not scanned again, so a "%2" inside text1
    // stays as it is.
    for (size_t i = 0; i < in.size(); ++i) {
        // A marker has one digit, so "%10" is marker 1 followed by '0'; any other '%' is copied.
        if (in[i] == '%' && i + 1 < in.size() && in[i + 1] >= '1' && in[i + 1] <= '9') {
            const int n = in[i + 1] - '1';
            if (n < count && texts[n])
                out += texts[n];
            // The digit is skipped even without a text: with count 1, "a%2b" becomes "ab".
            ++i;
        } else {
            out += in[i];
        }
    }
    return CString(std::move(out));
}

} // namespace qm

void AfxFormatString1(CString& result, UINT id, LPCTSTR text1)
{
    const LPCTSTR texts[] = {text1};
    result = qm::FormatPlaceholders(qm::LoadStringResource(id), texts, 1);
}

void AfxFormatString2(CString& result, UINT id, LPCTSTR text1, LPCTSTR text2)
{
    const LPCTSTR texts[] = {text1, text2};
    result = qm::FormatPlaceholders(qm::LoadStringResource(id), texts, 2);
}
