/*
 * Writes a modified document through its Serialize into a private folder, and later lists or
 * deletes what was written. A copy is a pair of files: the origin, with the document's path and
 * title, goes first, then the copy, both through a ".part" file and a rename. The names carry the
 * writer's process id, by which the listing tells leftovers of a dead process from files still
 * being written. Writing and listing read the folder path under a mutex; while it is empty,
 * writing fails and listing finds nothing.
 */
#include "platform/docview/RecoveryCopies.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/UserDataFolder.h"
#include "platform/docview/CDocument.h"

namespace qm {
namespace {

std::mutex g_mutex;
CString g_folder;

const std::string kOrigin = ".origin";
const std::string kPart = ".part";

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Writes bytes to path through a ".part" file readable by the user only, synced and renamed into
// place, so that a copy is never seen half written.
bool WritePrivateFile(const std::string& path, const std::function<void(CFile&)>& write)
{
    const std::string part = path + kPart;
    // O_EXCL refuses a ".part" file that already exists, so two writers can never share one.
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    CFile file(fd, part.c_str());
    try {
        write(file);
        file.Flush();
        // Closing inside the try makes a failed close count as a failed write; the rename is
        // reached only after flush and close have both succeeded.
        file.Close();
    } catch (...) {
        file.Abort();
        ::unlink(part.c_str());
        return false;
    }
    if (::rename(part.c_str(), path.c_str()) != 0) {
        ::unlink(part.c_str());
        return false;
    }
    return true;
}

// The process that writes "STAMP-PID-N...", 0 when the name is not one of ours.
pid_t WriterOf(const std::string& name)
{
    // The stamp holds a dash of its own, so the process id lies between the second and third dash:
    // "D-T-4711-000002.x" gives 4711.
    const size_t first = name.find('-');
    const size_t second = first == std::string::npos ? first : name.find('-', first + 1);
    const size_t third = second == std::string::npos ? second : name.find('-', second + 1);
    if (third == std::string::npos)
        return 0;
    const std::string pid = name.substr(second + 1, third - second - 1);
    // Nine digits at most keep the number within a 32-bit pid_t, and stol is never given text it
    // would throw on.
    if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return static_cast<pid_t>(std::stol(pid));
}

} // namespace

void SetRecoveryFolder(const CString& folder)
{
    std::lock_guard lock(g_mutex);
    g_folder = folder;
}

CString RecoveryFolder()
{
    std::lock_guard lock(g_mutex);
    return g_folder;
}

bool WriteRecoveryCopy(CDocument& document, const CString& extension)
{
    const std::string folder = RecoveryFolder().str();
    if (folder.empty() || !MakePrivateFolders(folder))
        return false;
    static std::atomic<unsigned> counter{0};
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // Named so that the names sort oldest first.
    char name[96];
    // The process id separates programs and the counter separates copies made by one program
    // within the same second, as in 000000 and 000001.
    std::snprintf(name, sizeof name, "%s-%d-%06u", stamp, static_cast<int>(::getpid()), counter.fetch_add(1));
    const std::string base = folder + "/" + name + extension.str();

    // A path cannot contain a NUL, so the first one marks where the title starts; for a document
    // never saved the text begins with it.
    const std::string origin = document.GetPathName().str() + std::string(1, '\0') + document.GetTitle().str();
    // The origin must come first: once a copy shows under its final name, its origin is already
    // there. If the origin fails, the document is not serialized at all.
    const bool written =
        WritePrivateFile(base + kOrigin,
                         [&](CFile& file) { file.Write(origin.data(), static_cast<UINT>(origin.size())); }) &&
        WritePrivateFile(base, [&](CFile& file) {
            CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
            ar.m_pDocument = &document;
            document.Serialize(ar);
            // The archive buffers, so it has to be closed here, before WritePrivateFile flushes
            // and closes the file below it.
            ar.Close();
        });
    if (!written)
        ::unlink((base + kOrigin).c_str());
    return written;
}

std::vector<RecoveryCopy> FindRecoveryCopies(const CString& extension)
{
    std::vector<RecoveryCopy> copies;
    const std::string folder = RecoveryFolder().str();
    DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (!dir)
        return copies;
    std::vector<std::string> names;
    // The names are gathered before any is handled, because the loop below deletes files from the
    // same folder.
    while (const dirent* entry = ::readdir(dir))
        names.emplace_back(entry->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        if (EndsWith(name, kPart) || EndsWith(name, kOrigin)) {
            // Left by a program killed while it wrote the copy, or beside a copy that is gone.
            const pid_t writer = WriterOf(name);
            // Signal 0 only probes. An error other than ESRCH, such as EPERM for another user's
            // process, still means that the process exists.
            const bool writing = writer > 0 && (::kill(writer, 0) == 0 || errno != ESRCH);
            const bool orphan = EndsWith(name, kOrigin) &&
                                ::access(path.substr(0, path.size() - kOrigin.size()).c_str(), F_OK) != 0;
            // A living writer's files stay: between its two writes an origin without a copy is
            // normal.
            if (writer > 0 && !writing && (EndsWith(name, kPart) || orphan))
                ::unlink(path.c_str());
            continue;
        }
        struct stat st {};
        // lstat does not follow symbolic links, so a link fails the regular-file test and is not
        // offered.
        if (!EndsWith(name, extension.str()) || WriterOf(name) == 0 || ::lstat(path.c_str(), &st) != 0 ||
            !S_ISREG(st.st_mode))
            continue;
        RecoveryCopy copy;
        copy.path = path;
        CFile origin;
        if (origin.Open((path + kOrigin).c_str(), CFile::modeRead)) {
            try {
                std::string text(8192, '\0');
                // At most 8192 bytes are read, so a longer title is cut. Without a NUL the whole
                // text becomes the path and the title falls back to the file name.
                text.resize(origin.Read(text.data(), static_cast<UINT>(text.size())));
                const size_t nul = text.find('\0');
                copy.sourcePath = text.substr(0, nul);
                if (nul != std::string::npos)
                    copy.title = text.substr(nul + 1);
            } catch (const CException&) {
                // An unreadable origin leaves the copy known by its own name.
            }
        }
        if (copy.title.IsEmpty())
            copy.title = name;
        copies.push_back(copy);
    }
    return copies;
}

// The copy goes before its origin. If only the first step happens, the origin left over is an
// orphan that FindRecoveryCopies clears once its writer has ended.
void RemoveRecoveryCopy(const RecoveryCopy& copy)
{
    ::unlink(copy.path.GetString());
    ::unlink((copy.path.str() + kOrigin).c_str());
}

} // namespace qm
