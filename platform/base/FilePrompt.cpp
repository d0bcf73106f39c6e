#include "platform/base/FilePrompt.h"

#include <mutex>
#include <utility>

namespace qm {
namespace {

std::mutex g_lock;
SaveFilePrompt g_prompt;

} // namespace

SaveFilePrompt SetSaveFilePrompt(SaveFilePrompt prompt)
{
    std::lock_guard<std::mutex> hold(g_lock);
    std::swap(g_prompt, prompt);
    return prompt;
}

bool PromptForSaveFile(const SaveFileRequest& request, CString& path)
{
    SaveFilePrompt prompt;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        prompt = g_prompt;
    }
    return prompt ? prompt(request, path) : false;
}

} // namespace qm
