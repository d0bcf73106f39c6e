// The reader of the older document formats from any bytes. Each input either loads or fails with
// an exception of the framework, never crashes, overruns or leaks; a document that loads holds
// only records and job entries of their own classes, has every job list's default slot, and
// saves in the current format to a file that opens again with the same records.
#include <cstddef>
#include <cstdint>

#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/MessageBox.h"
#include "records/CLedgerlyDoc.h"

namespace {

void CheckLoaded(CLedgerlyDoc& doc)
{
    for (POSITION pos = doc.GetFirstRecordPosition(); pos;)
        if (!dynamic_cast<CTimeRec*>(doc.GetRecords().GetNext(pos)))
            __builtin_trap();
    for (const CObArray& list : doc.m_jobLists) {
        if (list.GetSize() == 0)
            __builtin_trap();
        for (int slot = 0; slot < list.GetSize(); ++slot)
            if (list.GetAt(slot) && !dynamic_cast<CProjectCost*>(list.GetAt(slot)))
                __builtin_trap();
    }

    CMemFile saved;
    {
        CArchive ar(&saved, CArchive::store);
        doc.Serialize(ar);
        ar.Close();
    }
    const std::vector<BYTE> bytes = saved.GetData();
    CLedgerlyDoc reopened;
    reopened.m_bAutoDelete = FALSE;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &reopened;
    reopened.Serialize(ar); // a failure escapes: the fuzzer reports it
    if (reopened.IsLegacyFileKept() || reopened.GetRecords().GetCount() != doc.GetRecords().GetCount())
        __builtin_trap();
    reopened.DeleteContents();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool silent = [] {
        qm::SetMessageBoxHandler([](const CString&, const CString&, UINT) { return IDOK; });
        return true;
    }();
    (void)silent;
    CLedgerlyDoc doc;
    doc.m_bAutoDelete = FALSE;
    CMemFile file(data, static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    bool loaded = false;
    try {
        loaded = doc.ReadLegacyFormat(ar) == TRUE;
    } catch (const CException&) {
    }
    if (loaded)
        CheckLoaded(doc);
    doc.DeleteContents();
    return 0;
}
