// CFile: a binary file on disk, and CMemFile, the same over a block of memory.
//
// Reads and writes go through a buffer of the file's own, so reading a file in small blocks
// costs no more than reading it whole; the position and length always include what is buffered.
// Failures throw CFileException naming the file; a short read at the end is not a failure.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/CException.h"
#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

using ULONGLONG = std::uint64_t;

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
    static constexpr int hFileNull = -1;

    CFile() = default;
    // Takes over an open descriptor (closed with the file).
    CFile(int hFile, LPCTSTR path = nullptr, bool writable = true);
    // Opens path; throws CFileException on failure.
    CFile(LPCTSTR path, UINT openFlags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    // Closes without reporting: call Close to learn of a failed last write.
    virtual ~CFile();

    // Opens path (sharing flags have no effect on this system); FALSE, with the cause in error.
    virtual BOOL Open(LPCTSTR path, UINT openFlags, CFileException* error = nullptr);

    // Reads up to count bytes; answers how many were read (fewer only at the end).
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG length);
    // Writes out what is buffered and makes the disk hold it.
    virtual void Flush();
    // Writes out what is buffered and closes; throws when that fails (the file is closed anyway).
    virtual void Close();
    // Closes without writing out or reporting anything.
    virtual void Abort();

    bool IsOpen() const { return m_hFile != hFileNull; }
    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;
    CString GetFileTitle() const;
    virtual void SetFilePath(LPCTSTR path) { m_strFileName = path; }

    int m_hFile = hFileNull;

protected:
    [[noreturn]] void ThrowErrno(int error) const;

private:
    void WriteOutBuffer();
    void DropBuffer();

    CString m_strFileName;
    bool m_writable = false;
    std::vector<BYTE> m_buffer;
    ULONGLONG m_bufferOffset = 0; // file offset of m_buffer[0]
    size_t m_bufferLength = 0;    // bytes of m_buffer that hold file data
    size_t m_bufferPos = 0;       // logical position inside the buffer
    bool m_dirty = false;         // the buffer holds bytes not yet written (then pos == length)
};

// A file in memory: grows as it is written; tests and the fuzzer read documents from one.
class CMemFile : public CFile {
public:
    explicit CMemFile(UINT growBytes = 1024);
    // A file holding a copy of the given bytes, positioned at its start.
    CMemFile(const BYTE* data, UINT size, UINT growBytes = 0);

    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override { return m_position; }
    ULONGLONG GetLength() const override { return m_data.size(); }
    void SetLength(ULONGLONG length) override;
    void Flush() override {}
    void Close() override {}
    void Abort() override {}

    const std::vector<BYTE>& GetData() const { return m_data; }

private:
    std::vector<BYTE> m_data;
    ULONGLONG m_position = 0;
};
