// The save-file and open-file pickers, as seams: the user-interface layer installs the dialogs;
// tests install ones that record what was asked and answer a path of their own.
#pragma once

#include <functional>

#include "platform/base/CString.h"

namespace qm {

// What the picker is asked: the proposed path (also the answer), the filter in the framework's
// "Name (*.ext) |*.ext| ... ||" form and the extension a name typed without one gets.
struct SaveFileRequest {
    CString filter;
    CString defaultExtension;
    CString title; // empty: the picker's own
};

// Answers false when the user cancels; without a picker every request is cancelled.
using SaveFilePrompt = std::function<bool(const SaveFileRequest& request, CString& path)>;
SaveFilePrompt SetSaveFilePrompt(SaveFilePrompt prompt);
bool PromptForSaveFile(const SaveFileRequest& request, CString& path);

// What the open-file picker is asked: as for saving; path, when not empty, names the folder or
// file it starts at, and is the answer.
struct OpenFileRequest {
    CString filter;
    CString defaultExtension;
    CString title;
};

// Answers false when the user cancels; without a picker every request is cancelled.
using OpenFilePrompt = std::function<bool(const OpenFileRequest& request, CString& path)>;
OpenFilePrompt SetOpenFilePrompt(OpenFilePrompt prompt);
bool PromptForOpenFile(const OpenFileRequest& request, CString& path);

} // namespace qm
