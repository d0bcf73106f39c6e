#include "platform/docview/AtomicSave.h"

#include <atomic>
#include <cerrno>
#include <cctype>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/CException.h"

namespace qm {
namespace {

std::mutex g_mutex;
SaveFault g_saveFault;
// This process's temporaries of saves under way, which no clean-up may take.
std::set<std::string> g_temporariesInUse;

class TemporaryInUse {
public:
    explicit TemporaryInUse(std::string path) : m_path(std::move(path))
    {
        std::lock_guard lock(g_mutex);
        g_temporariesInUse.insert(m_path);
    }
    ~TemporaryInUse()
    {
        std::lock_guard lock(g_mutex);
        g_temporariesInUse.erase(m_path);
    }
    TemporaryInUse(const TemporaryInUse&) = delete;
    TemporaryInUse& operator=(const TemporaryInUse&) = delete;

private:
    std::string m_path;
};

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

// The saving process of a temporary named ".NAME.PID-N.tmp" for NAME, or 0 when entry is not
// one of ours.
pid_t TemporaryOwner(const std::string& entry, const std::string& name)
{
    const std::string prefix = "." + name + ".";
    const std::string suffix = ".tmp";
    if (entry.size() <= prefix.size() + suffix.size() || entry.compare(0, prefix.size(), prefix) != 0 ||
        entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string middle = entry.substr(prefix.size(), entry.size() - prefix.size() - suffix.size());
    const size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size() || dash > 9)
        return 0;
    for (size_t i = 0; i < middle.size(); ++i) {
        if (i != dash && !std::isdigit(static_cast<unsigned char>(middle[i])))
            return 0;
    }
    return static_cast<pid_t>(std::strtol(middle.substr(0, dash).c_str(), nullptr, 10));
}

bool OwnedByARunningSave(pid_t owner, const std::string& tempPath)
{
    if (owner == ::getpid()) {
        std::lock_guard lock(g_mutex);
        return g_temporariesInUse.count(tempPath) != 0;
    }
    // A process of another user (EPERM) may have taken the number; its file is left alone.
    return ::kill(owner, 0) == 0 || errno != ESRCH;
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

SaveFault SetSaveFaultForTesting(SaveFault fault)
{
    std::lock_guard lock(g_mutex);
    std::swap(g_saveFault, fault);
    return fault;
}

int RemoveStaleTemporaries(const CString& path)
{
    const std::string target = ResolveTarget(path.str());
    const std::string folder = FolderOf(target);
    const std::string name = NameOf(target);
    if (name.empty())
        return 0;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        const pid_t owner = TemporaryOwner(entryName, name);
        if (owner <= 0)
            continue;
        const std::string tempPath = folder + "/" + entryName;
        struct stat st {};
        if (::lstat(tempPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        if (OwnedByARunningSave(owner, tempPath))
            continue;
        if (::unlink(tempPath.c_str()) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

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
    const TemporaryInUse inUse(tempPath);

    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        // The owner first: a change of owner may clear the set-id bits the mode then restores.
        // Only root may give a file away; anyone may keep a group of their own.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // The new file stays this user's: the system allows nothing else.
        }
        ::fchmod(fd, old.st_mode & 07777);
    }

    CFile file(fd, path);
    try {
        write(file);
        SaveFault fault;
        {
            std::lock_guard lock(g_mutex);
            fault = g_saveFault;
        }
        if (fault) {
            if (const int error = fault(path))
                CFileException::ThrowOsError(error, path);
        }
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
    RemoveStaleTemporaries(path);
}

} // namespace qm
