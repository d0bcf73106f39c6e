// This computer's own transport: a Unix-domain socket in the user's runtime folder.
//
// The folder belongs to the user and is closed to everyone else (0700), so no other user can
// reach the socket; on top of that, each side asks the kernel which user is at the other end
// (SO_PEERCRED) and serves or trusts only its own. No secret is needed on this computer.
#pragma once

#include <string>
#include <sys/types.h>

namespace qm::rphost {

// $QM_LEDGERHOST_SOCKET_DIR, else $XDG_RUNTIME_DIR/quillmark, else /run/user/UID/quillmark.
std::string DefaultSocketFolder();
// The socket of one server in that folder ("" folder: the default one).
std::string LocalSocketPath(const std::string& folder, bool iu);

// The user of the process at the other end of a connected Unix-domain socket, as the kernel
// recorded it when the connection was made; false when it cannot be told.
bool PeerUser(int fd, uid_t& uid);
// True for the only peer either side accepts: one running as this process's own user.
bool IsOwnUser(uid_t uid);

// Connects to a server's socket, waiting at most timeoutMs, and checks that the server runs as
// this user. The socket, or -1 with the reason in `why`; `otherUser` tells that it was refused
// because the server belongs to someone else.
int ConnectLocal(const std::string& path, int timeoutMs, std::string& why, bool& otherUser);

// The server side: makes the folder (0700) when it is missing, refuses a folder that belongs to
// someone else or that others may enter, replaces a socket no server answers on any more, and
// listens. The listening socket, or -1 with the reason in `why`.
int ListenLocal(const std::string& path, std::string& why);

} // namespace qm::rphost
