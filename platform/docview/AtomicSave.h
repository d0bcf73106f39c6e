// Writing a file so that a failure never damages the file it replaces.
#pragma once

#include <functional>

#include "platform/base/CFile.h"
#include "platform/base/CString.h"

namespace qm {

// Calls write with a new temporary file in path's folder, syncs it to disk and renames it over
// path (the file a symbolic link names, when path is one; the old file's permissions are kept).
// When write throws, or any step fails, the temporary file is removed, path is left byte for
// byte as it was, and the exception (a CFileException naming path for the file steps) goes on.
void WriteFileAtomically(const CString& path, const std::function<void(CFile&)>& write);

} // namespace qm
