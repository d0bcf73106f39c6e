/*
 * Replaces a file in one step: the new contents go to a temporary file beside the target, which is
 * then renamed over it. Until the rename the old file is untouched, so an error on the way costs
 * only the temporary file. Links are resolved first, so folder, temporary name and permissions
 * come from the real target.
 */
#include "platform/docview/AtomicSave.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/CException.h"

namespace qm {
namespace {

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file to replace: what a symbolic link points to, so that the link itself stays.
std::string ResolveTarget(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved))
            return resolved;
    }
    return path;
}

int CreateTemporaryBeside(const std::string& target, std::string& tempPath)
{
    static std::atomic<unsigned> counter{0};
    // For /a/b.qk in process 1234 the first name is /a/.b.qk.1234-0.tmp: the process id and the
    // counter keep processes and threads apart. The target's own folder is used because rename
    // cannot cross file systems.
    const std::string stem = FolderOf(target) + "/." + NameOf(target) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, "%d-%u.tmp", static_cast<int>(::getpid()), counter.fetch_add(1));
        tempPath = stem + suffix;
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try; other errors go straight back.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // makes the rename itself last; some file systems cannot, which is harmless
        ::close(fd);
    }
}

} // namespace

void WriteFileAtomically(const CString& path, const std::function<void(CFile&)>& write)
{
    const std::string target = ResolveTarget(path.str());
    // Renaming over a file that the user may not write would get round its protection.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
        CFileException::ThrowOsError(EACCES, path);
    std::string tempPath;
    const int fd = CreateTemporaryBeside(target, tempPath);
    if (fd < 0)
        CFileException::ThrowOsError(errno, path);

    struct stat old {};
    if (::stat(target.c_str(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);

    CFile file(fd, path);
    try {
        write(file);
        // Flushed and closed before the rename, so that a late write error, such as a full disk,
        // shows while the old file is still in place.
        file.Flush();
        file.Close();
        if (::rename(tempPath.c_str(), target.c_str()) != 0)
            CFileException::ThrowOsError(errno, path);
    } catch (...) {
        file.Abort();
        ::unlink(tempPath.c_str());
        throw;
    }
    SyncFolder(FolderOf(target));
}

} // namespace qm
