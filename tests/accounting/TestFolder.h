// A temporary folder that becomes the user's data folder for the duration of a test, so that
// the logs land in it and nowhere else.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

// Creates a fresh folder and points XDG_DATA_HOME at it until destruction, which restores the
// variable and deletes the folder; two free functions read and write whole files unchanged. The
// variable belongs to the whole process, so nested objects must end in reverse order.
class ScopedDataHome {
public:
    ScopedDataHome()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qm-acct-XXXXXX").string();
        // mkdtemp writes the final name over the XXXXXX, so it needs the string's own buffer.
        m_root = mkdtemp(tmpl.data());
        const char* old = std::getenv("XDG_DATA_HOME");
        // Tells a variable that was empty from one that was not set, which m_old alone cannot.
        m_hadOld = old != nullptr;
        if (old)
            m_old = old;
        setenv("XDG_DATA_HOME", m_root.c_str(), 1);
    }
    ~ScopedDataHome()
    {
        if (m_hadOld)
            setenv("XDG_DATA_HOME", m_old.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::error_code ec;
        // A test may have taken away access to the root, which would stop the removal.
        std::filesystem::permissions(m_root, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(m_root, ec);
    }
    const std::string& Root() const { return m_root; }
    std::string LogFolder() const { return m_root + "/Quillmark"; }
    std::string InLogFolder(const char* name) const { return LogFolder() + "/" + name; }

private:
    std::string m_root;
    std::string m_old;
    bool m_hadOld = false;
};

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteWholeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}
