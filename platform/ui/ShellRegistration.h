// The ".qk" document type for the desktop: a MIME type and a desktop entry that opens such files
// with this program, written to the user's data folder (XDG_DATA_HOME, else ~/.local/share).
#pragma once

#include <QString>

namespace qm {

struct ShellFileType {
    QString mimeType;    // "application/x-quillmark"
    QString extension;   // ".qk"
    QString description; // "Quillmark File Type"
    QString appName;     // "Quillmark"
    QString desktopId;   // "quillmark" (file names of the entry and the MIME package)
    QString program;     // absolute path of the program
};

// Writes (or renews) both files under dataFolder; false when one cannot be written.
bool RegisterShellFileType(const ShellFileType& type, const QString& dataFolder);

// The Exec line's program, quoted as desktop entries require when it needs it.
QString DesktopExecQuote(const QString& program);

} // namespace qm
