/*
 * Builds each id from the present moment, written in hexadecimal, and a tail kept for the rest of
 * the run. MakeMessageSetID gets the tail from MessageSetIDTail, which makes it on first use and
 * shares it between threads behind one lock. The moment sets ids of one run apart, the tail those
 * of different runs.
 */
#include "accounting/QBMessageSetID.h"

#include <cstdint>
#include <cstring>
#include <chrono>
#include <mutex>

#include <unistd.h>

#include "platform/base/Clock.h"
#include "platform/base/Guid.h"

namespace {

std::mutex g_tailLock;
CString g_tail;

constexpr double kUnixEpochAsOleDate = 25569.0; // 1970-01-01 in days since 1899-12-30

// Without a random source: the computer's name, the process and the moment, hashed (FNV-1a).
std::uint64_t FallbackTailBits()
{
    // The last byte is kept out of the call and stays zero, so strlen finds an end even when the
    // name is cut short.
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(host, std::strlen(host));
    const pid_t pid = getpid();
    mix(&pid, sizeof pid);
    const auto t = std::chrono::steady_clock::now().time_since_epoch().count();
    mix(&t, sizeof t);
    return h;
}

CString MakeTail()
{
    std::uint64_t value = 0;
    GUID guid;
    if (SUCCEEDED(CoCreateGuid(&guid))) {
        for (int i = 0; i < 8; ++i)
            value = (value << 8) | guid.Data4[i];
        value ^= std::uint64_t(guid.Data1) << 20;
    } else {
        value = FallbackTailBits();
    }
    // 7 base-36 digits: about 7.8e10 different tails.
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    char tail[8] = {};
    for (int i = 0; i < 7; ++i) {
        tail[i] = kDigits[value % 36];
        value /= 36;
    }
    return CString(tail);
}

} // namespace

namespace qm {

CString MessageSetIDTail()
{
    // The lock covers both the test and the filling, so two threads asking first cannot each make
    // a tail.
    std::lock_guard<std::mutex> hold(g_tailLock);
    if (g_tail.IsEmpty())
        g_tail = MakeTail();
    return g_tail;
}

void ResetMessageSetIDTailForTesting()
{
    std::lock_guard<std::mutex> hold(g_tailLock);
    g_tail.Empty();
}

CString MakeMessageSetID()
{
    const double oleDate = kUnixEpochAsOleDate + static_cast<double>(CurrentUnixTime()) / 86400.0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &oleDate, sizeof bits);
    CString id;
    // Neither word is padded with zeros: at Unix time 0 the date is 25569.0, whose words print as
    // "0" and "40d8f840".
    id.Format("%lx%lx%7s", static_cast<unsigned long>(bits & 0xFFFFFFFFu), static_cast<unsigned long>(bits >> 32),
              MessageSetIDTail().GetString());
    return id;
}

} // namespace qm
