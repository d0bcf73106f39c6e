// TLS 1.3 between computers, authenticated both ways by the shared secret alone.
//
// Both sides derive the same pre-shared key from the secret and offer nothing else: no
// certificate is sent or accepted, so a peer that does not know the secret cannot finish the
// handshake on either side, and nothing on the path can read or change the frames. The key
// exchange adds ephemeral Diffie-Hellman, so a secret learned later does not open recorded
// traffic. A shared secret is chosen once per installation and copied to both computers, which
// is simpler and harder to get wrong than a certificate authority of one's own.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rphost/Channel.h"

namespace qm::rphost {

using PresharedKey = std::array<unsigned char, 32>;

// The key of a shared secret. Deliberately slow (PBKDF2-HMAC-SHA-256), so that a recorded
// handshake does not let anyone try guessed secrets quickly.
PresharedKey KeyFromSecret(std::string_view secret);

enum class TlsFailure {
    None,
    NotTls,      // the peer does not speak TLS 1.3 (an older or foreign program)
    KeyMismatch, // the peer speaks TLS but does not know the same secret
    Timeout,
    Closed,
};

// The client side on a connected socket, which the channel closes at its end. Null on failure,
// with the kind in `failure` and OpenSSL's reason in `why` (never the secret or key).
std::unique_ptr<Channel> TlsConnect(int fd, const PresharedKey& key, const Deadline& deadline, TlsFailure& failure,
                                    std::string& why);

// The server side: one context for every connection; the sockets stay the caller's to close.
class TlsServer {
public:
    explicit TlsServer(const PresharedKey& key);
    ~TlsServer();
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    std::unique_ptr<Channel> Accept(int fd, const Deadline& deadline, TlsFailure& failure, std::string& why);

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

} // namespace qm::rphost
