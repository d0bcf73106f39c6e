// How far opening a document has come, for a display that shows it: the document's reading and
// the view's filling report their steps; the window system's side sets the display while it
// opens a document. All calls on the user-interface thread; nothing happens without a display.
#pragma once

#include <cstdint>

namespace qm {

enum class OpenStage { ReadingFile, MakingRows };

class IOpenProgress {
public:
    virtual ~IOpenProgress() = default;
    virtual void Advanced(OpenStage stage, std::uint64_t done, std::uint64_t total) = 0;
};

// The display of the opening under way; answers the one it replaces.
IOpenProgress* SetOpenProgress(IOpenProgress* progress);
void ReportOpenProgress(OpenStage stage, std::uint64_t done, std::uint64_t total);

} // namespace qm
