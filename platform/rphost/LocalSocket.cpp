/*
 * Makes, finds and checks the Unix-domain sockets that clients and servers on one computer meet
 * at. Both sides must arrive at the same path, which LocalSocketPath builds from the folder and
 * the kind of server. ListenLocal checks the folder before it binds there, and ConnectLocal checks
 * the server's user before it hands out the socket. ListenLocal does not accept connections, so
 * the user of each client has to be checked after accept. The caller owns the descriptor it gets
 * from either one.
 */
#include "platform/rphost/LocalSocket.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace qm::rphost {
namespace {

bool FillAddress(const std::string& path, sockaddr_un& address, std::string& why)
{
    address = {};
    address.sun_family = AF_UNIX;
    // The path must leave room for the closing NUL that the zeroed address supplies: with the 108
    // bytes Linux has here, 107 fit. An empty path would name a Linux abstract socket, which lies
    // in no folder.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        why = "the socket path \"" + path + "\" is empty or too long";
        return false;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

std::string FolderOf(const std::string& path)
{
    // "/a.sock" gives "/", "a.sock" gives "." and "/run/x/a.sock" gives "/run/x".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Someone still answers on this socket.
bool Answers(const sockaddr_un& address)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A socket file left by a process that has ended refuses the connection, so only a live
    // listener makes this succeed. That server sees a connection that closes without sending
    // anything.
    const bool answers = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answers;
}

} // namespace

std::string DefaultSocketFolder()
{
    // A variable that is set but empty counts as unset. This one is used as it stands, while the
    // runtime folder gets "/quillmark" added.
    if (const char* folder = std::getenv("QM_LEDGERHOST_SOCKET_DIR"); folder && *folder)
        return folder;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::string(runtime) + "/quillmark";
    return "/run/user/" + std::to_string(geteuid()) + "/quillmark";
}

std::string LocalSocketPath(const std::string& folder, bool iu)
{
    return (folder.empty() ? DefaultSocketFolder() : folder) + (iu ? "/ledgerhost-iu.sock" : "/ledgerhost-lu.sock");
}

bool PeerUser(int fd, uid_t& uid)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof credentials)
        return false;
    uid = credentials.uid;
    return true;
}

bool IsOwnUser(uid_t uid) { return uid == geteuid(); }

int ConnectLocal(const std::string& path, int timeoutMs, std::string& why, bool& otherUser)
{
    otherUser = false;
    sockaddr_un address;
    if (!FillAddress(path, address, why))
        return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    // A server whose queue is full keeps connect waiting; the send time-out bounds that wait.
    timeval wait{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    int rc;
    do
        rc = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // On a Unix-domain socket an expired send time-out shows as EAGAIN. The reason is taken
        // before close, which may change errno.
        why = errno == EAGAIN ? "the server is too busy to take the connection" : std::strerror(errno);
        close(fd);
        return -1;
    }
    timeval none{0, 0};
    // Zero lifts the limit again; otherwise it would go on to bound every blocking send on this
    // socket.
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &none, sizeof none);
    uid_t server = 0;
    // A server whose user cannot be read is refused in the same way as one of another user.
    if (!PeerUser(fd, server) || !IsOwnUser(server)) {
        why = "the server on this socket runs as another user";
        otherUser = true;
        close(fd);
        return -1;
    }
    return fd;
}

int ListenLocal(const std::string& path, std::string& why)
{
    sockaddr_un address;
    if (!FillAddress(path, address, why))
        return -1;
    const std::string folder = FolderOf(path);
    // Makes only the last level, so the parent folder must exist. A folder that is already there
    // is no error, but it has to pass the same checks below as a new one.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        why = "cannot make the socket folder " + folder + ": " + std::strerror(errno);
        return -1;
    }
    struct stat st {};
    // lstat does not follow a symbolic link, so a link in place of the folder is refused even when
    // it leads to one.
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        why = "the socket folder " + folder + " is not a folder";
        return -1;
    }
    if (st.st_uid != geteuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        why = "the socket folder " + folder + " must belong to this user and be closed to others (chmod 700)";
        return -1;
    }
    if (lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            why = path + " exists and is not a socket";
            return -1;
        }
        if (Answers(address)) {
            why = "another server already listens on " + path;
            return -1;
        }
        // bind fails with EADDRINUSE while the old file exists, so it has to go first; by now it
        // is known to be a socket and not some other file.
        unlink(path.c_str());
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        why = std::string("socket: ") + std::strerror(errno);
        return -1;
    }
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || chmod(path.c_str(), 0600) != 0 ||
        listen(fd, 64) != 0) {
        why = "cannot listen on " + path + ": " + std::strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace qm::rphost
