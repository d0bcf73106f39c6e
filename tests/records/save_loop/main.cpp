// A document that saves itself over and over, for scripts/kill-during-save.sh.
//   document_save_loop save PATH READY   open PATH (a new document when it is empty), grow it to
//                                        2000 records, touch READY, then add a record and save,
//                                        for ever
//   document_save_loop check PATH        open PATH as the program opens it; print its record
//                                        count, exit 1 when it does not open
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "records/CLedgerlyDoc.h"

namespace {

bool AddRecord(CLedgerlyDoc& document)
{
    POSITION pos = nullptr;
    return document.AddNewRecord(pos) != nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || (std::strcmp(argv[1], "save") != 0 && std::strcmp(argv[1], "check") != 0)) {
        std::fprintf(stderr, "usage: %s save PATH READY | check PATH\n", argv[0]);
        return 2;
    }
    const char* path = argv[2];
    CLedgerlyDoc document;
    document.m_bAutoDelete = FALSE;
    if (!document.OnOpenDocument(path))
        return 1;
    if (std::strcmp(argv[1], "check") == 0) {
        std::printf("%d\n", static_cast<int>(document.GetRecords().GetCount()));
        return 0;
    }
    if (argc < 4)
        return 2;
    while (document.GetRecords().GetCount() < 2000) {
        if (!AddRecord(document))
            return 1;
    }
    const int ready = ::open(argv[3], O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (ready >= 0)
        ::close(ready);
    for (;;) {
        if (!AddRecord(document) || !document.OnSaveDocument(path))
            return 1;
    }
}
