/*
 * Makes random GUIDs and writes them as text. CoCreateGuid first asks a source set for tests,
 * under the mutex, and passes on its answer; otherwise it draws 128 bits from an engine kept by
 * each thread and overwrites the version and variant bits.
 */
#include "platform/base/Guid.h"

#include <cstdio>
#include <mutex>
#include <random>

namespace qm {
namespace {
std::mutex g_sourceMutex;
std::function<HRESULT(GUID&)> g_source;
} // namespace

void SetGuidSourceForTesting(std::function<HRESULT(GUID&)> source)
{
    std::lock_guard lock(g_sourceMutex);
    g_source = std::move(source);
}
} // namespace qm

HRESULT CoCreateGuid(GUID* guid)
{
    if (!guid)
        return E_POINTER;
    {
        std::lock_guard lock(qm::g_sourceMutex);
        if (qm::g_source)
            return qm::g_source(*guid);
    }
    try {
        static thread_local std::random_device device;
        // Seeded once per thread. If the device throws, the engine stays uninitialised, the catch
        // below answers E_FAIL and the next call tries again.
        static thread_local std::mt19937_64 engine([] {
            std::seed_seq seq{device(), device(), device(), device(), device(), device(), device(), device()};
            return std::mt19937_64(seq);
        }());
        std::uint64_t hi = engine();
        std::uint64_t lo = engine();
        guid->Data1 = static_cast<std::uint32_t>(hi >> 32);
        guid->Data2 = static_cast<std::uint16_t>(hi >> 16);
        guid->Data3 = static_cast<std::uint16_t>((hi & 0x0FFF) | 0x4000); // version 4
        // The highest byte goes first: i = 0 shifts by 56, i = 7 by 0.
        for (int i = 0; i < 8; ++i)
            guid->Data4[i] = static_cast<std::uint8_t>(lo >> (8 * (7 - i)));
        guid->Data4[0] = static_cast<std::uint8_t>((guid->Data4[0] & 0x3F) | 0x80); // variant 1
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

CString GuidToString(const GUID& g)
{
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", g.Data1, g.Data2, g.Data3,
                  g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return CString(text);
}
