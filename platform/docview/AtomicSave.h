// Writing a file so that a failure never damages the file it replaces.
#pragma once

#include <functional>

#include "platform/base/CFile.h"
#include "platform/base/CString.h"

namespace qm {

// Calls write with a new temporary file in path's folder, syncs it to disk and renames it over
// path (the file a symbolic link names, when path is one; the old file's permissions, and its
// owner and group where the system allows it, are kept). When write throws, or any step fails,
// the temporary file is removed, path is left byte for byte as it was, and the exception (a
// CFileException naming path for the file steps) goes on. After a save, temporaries that killed
// saves of path left behind are removed (RemoveStaleTemporaries).
//
// The temporary file is named ".NAME.PID-N.tmp" beside the file it replaces.
void WriteFileAtomically(const CString& path, const std::function<void(CFile&)>& write);

// Removes, beside path, the temporaries of earlier saves of path that no running program owns:
// only regular files of this user named as WriteFileAtomically names them, whose process is gone
// (or is this one, with no save of it under way). Answers how many went.
int RemoveStaleTemporaries(const CString& path);

// Tests: fault answers an errno for a save of path (0 lets it go on); a save it fails stops after
// its data was written, as a full disk does. nullptr removes it.
using SaveFault = std::function<int(const CString& path)>;
SaveFault SetSaveFaultForTesting(SaveFault fault);

} // namespace qm
