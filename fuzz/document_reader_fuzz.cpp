// Document files in the current format (and its byte-swapped variant) from any bytes: the reader
// must either load them or fail with a reading error, never crash or overrun.
#include <cstddef>
#include <cstdint>

#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "records/DocumentFileContents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemFile file(data, static_cast<UINT>(size));
    qm::file::DocumentFileContents contents;
    try {
        qm::file::ReadDocumentFileContents(file, contents);
    } catch (const CFileException& e) {
        if (e.m_cause != CFileException::endOfFile)
            __builtin_trap();
    } catch (const CMemoryException&) {
    }
    return 0;
}
