// Recovery copies: where nobody can be asked whether to save (a termination signal, a logout
// that allows no questions), a modified document is written, in its own file format, to the
// recovery folder in the user's data folder; the next start offers the copies.
//
// A copy is "STAMP-PID-NNNNNN.EXT" (readable by the user only) with "STAMP-PID-N.EXT.origin" beside it,
// holding the document's path (empty for a document never saved) and its title.
#pragma once

#include <vector>

#include "platform/base/CString.h"

class CDocument;

namespace qm {

// The folder of the copies; "" (the start-up default) writes none.
void SetRecoveryFolder(const CString& folder);
CString RecoveryFolder();

struct RecoveryCopy {
    CString path;       // the copy
    CString sourcePath; // the document's own file, "" when it had none
    CString title;      // the document's title
};

// Writes document (through its Serialize) as a new copy; false when it could not be written
// (nothing of it is left then).
bool WriteRecoveryCopy(CDocument& document, const CString& extension);

// The copies in the folder, oldest first; what a copy that was being written when its program
// was killed left behind is removed.
std::vector<RecoveryCopy> FindRecoveryCopies(const CString& extension);

// Removes a copy and its origin.
void RemoveRecoveryCopy(const RecoveryCopy& copy);

} // namespace qm
