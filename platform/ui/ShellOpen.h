// Opening a web address or a local file with the desktop's own program (its browser for web
// pages and HTML files). The address goes to the desktop as one argument; it is never put into a
// command line that a shell reads, so no address can run a command.
#pragma once

#include <functional>

#include <QUrl>

#include "platform/base/CString.h"
#include "platform/base/WinGeometry.h"
#include "platform/base/Win32Types.h"

namespace qm {

// Answers of ShellOpenUrl: above 32 the address was handed to the desktop; otherwise the code
// of the failure, with the meanings of the shell's answers.
constexpr int kShellOpenDone = 33;
constexpr int kShellOpenNotFound = 2;       // nothing to open: an empty or malformed address
constexpr int kShellOpenNoAssociation = 31; // no program of the desktop took it

// Opens address (a web address, or a local path) as the desktop opens it; show is kept for the
// callers' sake (the desktop decides how the program shows).
int ShellOpenUrl(const CString& address, UINT show = SW_SHOWNORMAL);
// The same for an address already made.
int ShellOpenUrl(const QUrl& url);

// Tests see what would be opened and answer for the desktop; nullptr restores the desktop.
// Answers the previous opener.
using UrlOpener = std::function<bool(const QUrl& url)>;
UrlOpener SetUrlOpenerForTesting(UrlOpener opener);

} // namespace qm
