// Texts a document file keeps in a field of fixed width: the dialog lets the user type no more
// than the field holds, counted in bytes of the text and cut between characters, so what the
// user sees on OK is what the file gives back.
#pragma once

#include <cstddef>

#include "platform/base/CString.h"
#include "platform/ui/CDataExchange.h"

namespace qm::dialogs {

// The text's longest start of at most maxBytes bytes that ends between characters.
CString CutToBytes(const CString& text, size_t maxBytes);

// After the DDX_Text of an edit: when filling, the edit refuses text beyond maxBytes (typed or
// pasted text is cut there); when saving, the value is cut the same way.
void DDV_MaxBytes(CDataExchange* pDX, CString& value, size_t maxBytes);

} // namespace qm::dialogs
