/*
 * Keeps one save picker and one open picker for the whole process, both guarded by one mutex. The
 * Set functions swap in a new picker and hand back the previous one, so a caller can restore it
 * later.
 */
#include "platform/base/FilePrompt.h"

#include <mutex>
#include <utility>

namespace qm {
namespace {

std::mutex g_lock;
SaveFilePrompt g_prompt;
OpenFilePrompt g_openPrompt;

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
        // Copied under the lock but called after it is released: a picker may stay open long, or
        // install another picker, which would deadlock on a held std::mutex.
        std::lock_guard<std::mutex> hold(g_lock);
        prompt = g_prompt;
    }
    return prompt ? prompt(request, path) : false;
}

OpenFilePrompt SetOpenFilePrompt(OpenFilePrompt prompt)
{
    std::lock_guard<std::mutex> hold(g_lock);
    std::swap(g_openPrompt, prompt);
    return prompt;
}

bool PromptForOpenFile(const OpenFileRequest& request, CString& path)
{
    OpenFilePrompt prompt;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        prompt = g_openPrompt;
    }
    return prompt ? prompt(request, path) : false;
}

} // namespace qm
