// The save-file picker, as a seam: the user-interface layer installs the dialog; tests install
// one that records what was asked and answers a path of their own.
#pragma once

#include <functional>

#include "platform/base/CString.h"

namespace qm {

// What the picker is asked: the proposed path (also the answer), the filter in the framework's
// "Name (*.ext) |*.ext| ... ||" form and the extension a name typed without one gets.
struct SaveFileRequest {
    CString filter;
    CString defaultExtension;
};

// Answers false when the user cancels; without a picker every request is cancelled.
using SaveFilePrompt = std::function<bool(const SaveFileRequest& request, CString& path)>;
SaveFilePrompt SetSaveFilePrompt(SaveFilePrompt prompt);
bool PromptForSaveFile(const SaveFileRequest& request, CString& path);

} // namespace qm
