/*
 * Finds a format number by exact product name, then by the version's place in that product's row.
 */
#include "records/LegacyFormats.h"

namespace qm::file {

namespace {

struct ProductVersions {
    const char* product;
    int firstFormat;
    const char* versions[11];
};

// Position is meaning: the third row's 1.4.1 has index 8, giving 8 + 8 = 16. Shorter rows end in
// null pointers, which stop the search.
constexpr ProductVersions kProducts[] = {
    {"Ravenmarker", 0, {"1.0.1", "1.0.2", "1.0.3", "1.1.0", "1.2.0"}},
    {"Quillmark Lite", 5, {"2.0.0", "2.0.1", "2.0.2"}},
    {"Quillmark Windows",
     8,
     {"1.0.0", "1.0.1", "1.1.0", "1.1.1", "1.2.0", "1.2.1", "1.3.0", "1.4.0", "1.4.1", "1.4.2", "1.5.0"}},
};

} // namespace

int FindLegacyFormatNumber(const CString& productName, const CString& versionText)
{
    for (const ProductVersions& p : kProducts) {
        if (productName != CString(p.product))
            continue;
        for (int i = 0; i < 11 && p.versions[i]; ++i)
            if (versionText == CString(p.versions[i]))
                return p.firstFormat + i;
        return -1;
    }
    return -1;
}

} // namespace qm::file
