// The framework's exception classes: file, archive, memory and "already reported" failures.
//
// They are thrown by value and caught by reference (catch (CException& e)); there is nothing to
// Delete. GetErrorMessage gives the text a user sees, formatted with the file's name, or with
// "an unnamed file" when the exception carries none.
#pragma once

#include <exception>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

class CException : public std::exception {
public:
    ~CException() override = default;

    // Copies the message into buffer (at most maxChars - 1 bytes, never splitting a character,
    // always terminated); FALSE, with an empty buffer, when the exception has no text.
    virtual BOOL GetErrorMessage(LPTSTR buffer, UINT maxChars, UINT* helpContext = nullptr) const;
    // The whole message; empty when the exception has no text.
    virtual CString GetErrorText() const { return CString(); }

    // Shows the message in a message box (or the text of defaultId when there is none).
    int ReportError(UINT type = 0x30 /* MB_ICONEXCLAMATION */, UINT defaultId = 0) const;

    const char* what() const noexcept override;

private:
    mutable std::string m_what;
};

class CFileException : public CException {
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG osError = -1, LPCTSTR fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
    {}

    CString GetErrorText() const override;

    // The cause that an errno value stands for.
    static int OsErrorToException(LONG osError);
    [[noreturn]] static void ThrowOsError(LONG osError, LPCTSTR fileName = nullptr);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class CArchiveException : public CException {
public:
    enum {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
    };

    explicit CArchiveException(int cause = none, LPCTSTR archiveName = nullptr)
        : m_cause(cause), m_strFileName(archiveName)
    {}

    CString GetErrorText() const override;

    int m_cause;
    CString m_strFileName;
};

class CMemoryException : public CException {
public:
    CString GetErrorText() const override;
};

// The user has already been told of the failure; whoever catches it stays silent.
class CUserException : public CException {};

[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, LPCTSTR fileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR archiveName = nullptr);
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowUserException();
