// A frame arrives from a peer before anything about it is known: reading it from any bytes must
// stay inside them and allocate only for what came, decoding its payload must stay inside the
// payload, and what decodes must encode back to the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/rphost/Frame.h"

namespace {

// The peer's bytes, handed out in small pieces as a network would.
class BytesChannel final : public qm::rphost::Channel {
public:
    explicit BytesChannel(std::string_view bytes) : m_bytes(bytes) {}
    qm::rphost::IoResult SendAll(const char*, std::size_t, const qm::rphost::Deadline&) override
    {
        return qm::rphost::IoResult::Ok;
    }
    qm::rphost::IoResult ReceiveSome(char* data, std::size_t size, std::size_t& got,
                                     const qm::rphost::Deadline&) override
    {
        if (m_at == m_bytes.size())
            return qm::rphost::IoResult::Closed;
        got = std::min<std::size_t>({size, 7, m_bytes.size() - m_at});
        std::copy_n(m_bytes.data() + m_at, got, data);
        m_at += got;
        return qm::rphost::IoResult::Ok;
    }
    void Shutdown() override {}
    int Fd() const override { return -1; }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    BytesChannel channel(bytes);
    std::string frame;
    if (qm::rphost::ReadFrame(channel, frame, 1000, 1 << 20) == qm::rphost::IoResult::Ok &&
        frame != bytes.substr(4, frame.size()))
        std::abort();

    std::vector<std::string> fields;
    if (qm::rphost::DecodeFields(bytes, fields) && qm::rphost::EncodeFields(fields) != bytes)
        std::abort();
    return 0;
}
