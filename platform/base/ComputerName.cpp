/*
 * Reads the host name, cuts it at the first dot and then to 15 characters, and offers it as a
 * CString or through a caller's buffer.
 */
#include "platform/base/ComputerName.h"

#include <cstring>
#include <unistd.h>

namespace qm {

CString ComputerName()
{
    // The last byte stays zero, because gethostname may leave a truncated name without a
    // terminator.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0)
        return {};
    CString name(host);
    const int dot = name.Find('.');
    if (dot >= 0)
        name = name.Left(dot);
    name.Truncate(15);
    return name;
}

} // namespace qm

BOOL GetComputerName(LPTSTR buffer, DWORD* size)
{
    if (!size)
        return FALSE;
    const CString name = qm::ComputerName();
    if (name.IsEmpty())
        return FALSE;
    const auto needed = static_cast<DWORD>(name.GetLength() + 1);
    if (!buffer || *size < needed) {
        *size = needed;
        return FALSE;
    }
    std::memcpy(buffer, name.GetString(), needed);
    *size = needed - 1;
    return TRUE;
}
