// GUIDs from a random source, and their text form (8-4-4-4-12 lower-case hexadecimal).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

struct GUID {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::uint8_t Data4[8] = {};
};

// The answer CoCreateGuid gives when the GUID is unique only on this computer.
constexpr HRESULT RPC_S_UUID_LOCAL_ONLY = 1824;

// A new random (version 4) GUID; S_OK, or a failure code when no random source could be read.
HRESULT CoCreateGuid(GUID* guid);
// 36 characters, no braces.
CString GuidToString(const GUID& guid);

namespace qm {
// Replaces the random source; the function fills the GUID and answers an HRESULT. Empty restores.
void SetGuidSourceForTesting(std::function<HRESULT(GUID&)> source);
} // namespace qm
