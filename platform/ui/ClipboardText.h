// The system clipboard's text, as a seam: Copy and Cut of the Time Table put their text lines
// there for other programs; tests install a handler that records the text or refuses it.
#pragma once

#include <functional>

#include "platform/base/CString.h"

namespace qm {

// Empties the system clipboard and puts the text there as plain text (text/plain); false when
// the clipboard could not take it (it is then left as it was).
bool SetClipboardText(const CString& text);

// Every SetClipboardText goes through the installed handler (nullptr: the desktop's clipboard);
// answers the previous one.
using ClipboardTextHandler = std::function<bool(const CString& text)>;
ClipboardTextHandler SetClipboardTextHandler(ClipboardTextHandler handler);

} // namespace qm
