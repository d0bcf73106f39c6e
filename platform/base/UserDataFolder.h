// The user's data folder of a program ($XDG_DATA_HOME/NAME, else ~/.local/share/NAME), where it
// keeps what is the user's alone: integration logs, recovery copies.
#pragma once

#include <string>

#include "platform/base/CString.h"

namespace qm {

// "" when neither XDG_DATA_HOME nor HOME gives one (a relative XDG_DATA_HOME is ignored, as the
// XDG base directories say).
CString UserDataFolder(const CString& program);

// Makes folder and the folders above it that are missing, each readable by the user only;
// true when folder is there.
bool MakePrivateFolders(const std::string& folder);

} // namespace qm
