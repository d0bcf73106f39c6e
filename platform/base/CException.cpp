/*
 * Turns the cause held in an exception into the text a user sees. GetErrorText, overridden by the
 * classes that have a text, picks and formats a string resource; GetErrorMessage, ReportError and
 * what all draw on it, so a new class needs only that override. System errors enter through
 * ThrowOsError, which maps errno to a cause and keeps the original number beside it.
 */
#include "platform/base/CException.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/base/MessageBox.h"
#include "resources/ids/platform.h"
#include "platform/base/StringResource.h"

namespace {

CString FormatWithFileName(UINT id, const CString& fileName)
{
    CString text;
    AfxFormatString1(text, id,
                     fileName.IsEmpty() ? qm::LoadStringResource(qm::ids::kUnnamedFile).GetString()
                                        : fileName.GetString());
    return text;
}

} // namespace

BOOL CException::GetErrorMessage(LPTSTR buffer, UINT maxChars, UINT* helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    const CString text = GetErrorText();
    // Without a buffer the call only tells whether there is a text; this also keeps maxChars - 1
    // from wrapping at 0.
    if (!buffer || maxChars == 0)
        return !text.IsEmpty();
    // With maxChars 4 and a two-byte character at bytes 2 and 3, the limit of 3 falls inside it,
    // so the cut moves back to 2.
    const size_t cut = qm::CharBoundaryAtOrBefore(text.str(), std::min<size_t>(text.str().size(), maxChars - 1));
    std::memcpy(buffer, text.GetString(), cut);
    buffer[cut] = '\0';
    return !text.IsEmpty();
}

int CException::ReportError(UINT type, UINT defaultId) const
{
    CString text = GetErrorText();
    if (text.IsEmpty())
        text = qm::LoadStringResource(defaultId);
    return AfxMessageBox(text.GetString(), type);
}

const char* CException::what() const noexcept
{
    try {
        // Kept in the object so the returned pointer outlives this call; the next what() on the
        // same exception rewrites it. Building the text can throw, which noexcept would turn into
        // termination, hence the catch.
        m_what = GetErrorText().str();
    } catch (...) {
        m_what.clear();
    }
    return m_what.c_str();
}

CString CFileException::GetErrorText() const
{
    if (m_cause == none)
        return CString();
    // The string ids must run in the order of the enum: badPath (3) uses kFileGeneric + 2. A cause
    // inserted in the middle shifts the texts of those after it.
    const UINT id = m_cause >= genericException && m_cause <= endOfFile
                        ? qm::ids::kFileGeneric + static_cast<UINT>(m_cause - genericException)
                        : qm::ids::kFileGeneric;
    return FormatWithFileName(id, m_strFileName);
}

int CFileException::OsErrorToException(LONG osError)
{
    switch (osError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST: return accessDenied;
    case EBADF: return invalidFile;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    case ENOLCK: return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    case EIO: return hardIO;
    case ESPIPE: return badSeek;
    // Also reached by -1, the default m_lOsError.
    default: return genericException;
    }
}

void CFileException::ThrowOsError(LONG osError, LPCTSTR fileName)
{
    throw CFileException(OsErrorToException(osError), osError, fileName);
}

CString CArchiveException::GetErrorText() const
{
    UINT id = qm::ids::kArchiveGeneric;
    // Mapped one by one because the numbers differ from CFileException's: endOfFile is 3 here and
    // 14 there, though both show the same text. Causes not listed keep the generic text.
    switch (m_cause) {
    case none: return CString();
    case readOnly: id = qm::ids::kArchiveReadOnly; break;
    case endOfFile: id = qm::ids::kFileEndOfFile; break;
    case writeOnly: id = qm::ids::kArchiveWriteOnly; break;
    case badIndex: id = qm::ids::kArchiveBadIndex; break;
    case badClass: id = qm::ids::kArchiveBadClass; break;
    case badSchema: id = qm::ids::kArchiveBadSchema; break;
    default: break;
    }
    return FormatWithFileName(id, m_strFileName);
}

CString CMemoryException::GetErrorText() const { return qm::LoadStringResource(qm::ids::kOutOfMemory); }

void AfxThrowFileException(int cause, LONG osError, LPCTSTR fileName)
{
    throw CFileException(cause, osError, fileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR archiveName) { throw CArchiveException(cause, archiveName); }

void AfxThrowMemoryException() { throw CMemoryException(); }

void AfxThrowUserException() { throw CUserException(); }
