// Opening document files from any bytes, as the program opens them: the current format, its
// byte-swapped variant and the hand-over to the older formats. Each input must either load or
// fail with the reading error, never crash, overrun or leak.
#include <cstddef>
#include <cstdint>

#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/MessageBox.h"
#include "platform/base/StringResource.h"
#include "records/CLedgerlyDoc.h"
#include "resources/ids/docfile.h"

namespace {

CString g_readError;
bool g_reported = false;

void InstallSilentMessageBoxes()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    g_readError = qm::LoadStringResource(qm::ids::kErrorReadingData);
    qm::SetMessageBoxHandler([](const CString& text, const CString&, UINT) {
        if (text.Find(g_readError.GetString()) == 0)
            g_reported = true;
        return IDOK;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InstallSilentMessageBoxes();
    g_reported = false;
    CLedgerlyDoc doc;
    doc.m_bAutoDelete = FALSE;
    CMemFile file(data, static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    try {
        doc.Serialize(ar);
    } catch (const CUserException&) {
        // A failed read must have told the user with the reading error.
        if (!g_reported)
            __builtin_trap();
    }
    doc.DeleteContents();
    return 0;
}
