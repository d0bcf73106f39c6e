// Where the request-processor servers listen and how long the client waits for them.
//
// This computer's servers are reached over the user's own socket folder and need no secret;
// another computer's over TCP with TLS, authenticated both ways by the shared secret.
// Defaults come from the environment, so that tests and installations can point the program at
// a server without code:
//   QM_LEDGERHOST_SOCKET_DIR                         folder of this computer's sockets
//                                                    ($XDG_RUNTIME_DIR/quillmark)
//   QM_LEDGERHOST_IU_PORT, QM_LEDGERHOST_LU_PORT    TCP ports of another computer's servers
//                                                    (47810, 47811)
//   QM_LEDGERHOST_SECRET_FILE                        file whose first line is the shared secret
//                                                    (readable by its owner only)
//   QM_LEDGERHOST_SECRET                             the shared secret itself (for tests)
//   QM_LEDGERHOST_TIMEOUT_MS                         reply time-out of every call
//   QM_LEDGERHOST_CONNECT_TIMEOUT_MS                 connect time-out
// SetTransportSettings overrides the environment (for the program's own settings).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/base/CString.h"

namespace qm::rphost {

constexpr int kDefaultIUPort = 47810;
constexpr int kDefaultLUPort = 47811;
constexpr std::size_t kDefaultMaxFrameBytes = 16u * 1024u * 1024u;

struct TransportSettings {
    // "" for the default folder (see LocalSocket.h).
    std::string socketFolder;
    int iuPort = kDefaultIUPort;
    int luPort = kDefaultLUPort;
    // Needed for another computer only. Never logged or shown.
    CString secret;
    int connectTimeoutMs = 10000;
    // Session calls (open, close, begin, end, company file).
    int callTimeoutMs = 60000;
    // ProcessRequest: the accounting program can take long over a big list or export.
    int requestTimeoutMs = 300000;
    std::size_t maxFrameBytes = kDefaultMaxFrameBytes;
};

// The settings set last, else those of the environment.
TransportSettings GetTransportSettings();
void SetTransportSettings(std::optional<TransportSettings> settings);
TransportSettings TransportSettingsFromEnvironment();

// Reads the first line of a secret file (without its line end); "" when it is unreadable, empty
// or open to anyone but its owner, with the reason in `why` when given.
CString ReadSecretFile(const char* path, std::string* why = nullptr);

} // namespace qm::rphost
