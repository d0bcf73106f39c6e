#include "platform/base/UserDataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace qm {

CString UserDataFolder(const CString& program)
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        return CString(dataHome) + "/" + program;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return CString(home) + "/.local/share/" + program;
    return CString();
}

bool MakePrivateFolders(const std::string& folder)
{
    if (folder.empty())
        return false;
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = slash == std::string::npos ? folder : folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace qm
