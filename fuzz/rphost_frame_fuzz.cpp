// A frame's payload arrives from a peer before anything about it is known: decoding any bytes
// must stay inside them, and what decodes must encode back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/rphost/Frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view payload(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> fields;
    if (qm::rphost::DecodeFields(payload, fields) && qm::rphost::EncodeFields(fields) != payload)
        std::abort();
    return 0;
}
