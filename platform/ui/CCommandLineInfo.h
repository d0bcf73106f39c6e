// The program's command line: a document to open and the shell's switches.
#pragma once

#include <vector>

#include "platform/base/CString.h"

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, FileNothing };

    // Reads args (without the program name). Switches start with "-", or with "/" when the rest
    // is a known switch ("dde", "p", "pt"): on Linux "/" also starts every absolute path. The
    // first other argument is the document, made absolute against startFolder, the folder the
    // program was started in (the working folder may change before the document is opened).
    void Parse(const std::vector<CString>& args, const CString& startFolder);

    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    bool m_bRunEmbedded = false;
};

namespace qm {
// path made absolute against folder (an absolute path stays as it is), with "." and ".." resolved.
CString AbsolutePath(const CString& path, const CString& folder);
} // namespace qm
