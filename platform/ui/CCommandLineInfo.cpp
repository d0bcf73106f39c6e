/*
 * Sorts the arguments in one pass into a shell command, a document, a printer name and the
 * embedded flag. Switches may stand before or after the document, and of several command switches
 * the last one wins.
 */
#include "platform/ui/CCommandLineInfo.h"

#include <filesystem>
#include <string>

namespace {

bool EqualsNoCase(const std::string& a, const char* b)
{
    CString left(a.c_str());
    return left.CompareNoCase(b) == 0;
}

} // namespace

namespace qm {

// With folder "/home/a", "../b/c.txt" becomes "/home/b/c.txt". The work is done on the text alone,
// so the file need not exist and links are not followed.
CString AbsolutePath(const CString& path, const CString& folder)
{
    std::filesystem::path p(path.GetString());
    if (p.is_relative())
        p = std::filesystem::path(folder.GetString()) / p;
    return CString(p.lexically_normal().string().c_str());
}

} // namespace qm

void CCommandLineInfo::Parse(const std::vector<CString>& args, const CString& startFolder)
{
    bool expectPrinter = false;
    for (const CString& arg : args) {
        const std::string text = arg.GetString();
        // "/p" is a switch but "/home/x" is a document path. An unknown "-" switch is skipped, and
        // a lone "-" counts as a plain argument.
        if (text.size() > 1 && (text[0] == '-' || text[0] == '/')) {
            const std::string name = text.substr(1);
            const bool known = EqualsNoCase(name, "dde") || EqualsNoCase(name, "p") || EqualsNoCase(name, "pt") ||
                               EqualsNoCase(name, "embedding") || EqualsNoCase(name, "automation");
            if (text[0] == '-' || known) {
                if (EqualsNoCase(name, "dde")) {
                    m_nShellCommand = FileDDE;
                } else if (EqualsNoCase(name, "p")) {
                    m_nShellCommand = FilePrint;
                } else if (EqualsNoCase(name, "pt")) {
                    m_nShellCommand = FilePrintTo;
                    expectPrinter = true;
                } else if (EqualsNoCase(name, "embedding") || EqualsNoCase(name, "automation")) {
                    m_bRunEmbedded = true;
                }
                continue;
            }
        }
        if (m_strFileName.IsEmpty()) {
            m_strFileName = qm::AbsolutePath(arg, startFolder);
            // Only the default command becomes FileOpen, so a print or DDE switch given earlier is
            // kept.
            if (m_nShellCommand == FileNew)
                m_nShellCommand = FileOpen;
        } else if (expectPrinter && m_strPrinterName.IsEmpty()) {
            m_strPrinterName = arg;
        }
    }
}
