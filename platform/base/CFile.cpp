/*
 * Gives buffered access to a disk file through a POSIX descriptor, and the same calls over a byte
 * vector. One buffer serves both directions: with m_dirty clear it holds bytes read ahead, with
 * m_dirty set it holds bytes still to be written. The logical position is m_bufferOffset plus
 * m_bufferPos, so code that empties the buffer must carry that sum over. Reads, seeks and length
 * changes first write out dirty bytes, and a write first drops bytes read ahead. Failed transfers
 * throw CFileException, which the destructor swallows.
 */
#include "platform/base/CFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both the buffer's size and the request size from which data bypasses it: 65536 bytes.
constexpr size_t kBufferSize = 64 * 1024;

} // namespace

// Positions count from 0 whatever the descriptor's own offset is, because pread and pwrite do not
// use that offset.
CFile::CFile(int hFile, LPCTSTR path, bool writable) : m_hFile(hFile), m_strFileName(path), m_writable(writable) {}

CFile::CFile(LPCTSTR path, UINT openFlags)
{
    CFileException error;
    // The destructor does not run when a constructor throws; Open has left no descriptor behind
    // when it fails.
    if (!Open(path, openFlags, &error))
        throw error;
}

CFile::~CFile()
{
    if (m_hFile != hFileNull) {
        // An exception leaving a destructor would end the program, so a failed last write goes
        // unreported here.
        try {
            WriteOutBuffer();
        } catch (...) {
        }
        ::close(m_hFile);
    }
}

BOOL CFile::Open(LPCTSTR path, UINT openFlags, CFileException* error)
{
    // Abort discards unwritten bytes of the file open until now; call Close first to keep them.
    if (m_hFile != hFileNull)
        Abort();
    m_strFileName = path;
    int flags = O_CLOEXEC;
    // The low two bits choose the access mode, and the value 3 falls back to read-only.
    switch (openFlags & 3u) {
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
    }
    // For example, 0x1001 gives O_WRONLY, O_CREAT and O_TRUNC, while 0x3002 gives O_RDWR and
    // O_CREAT and keeps existing contents.
    if (openFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(openFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }
    const int fd = path ? ::open(path, flags, 0666) : -1;
    if (fd < 0) {
        const int err = path ? errno : ENOENT;
        if (error) {
            error->m_cause = CFileException::OsErrorToException(err);
            error->m_lOsError = err;
            error->m_strFileName = path;
        }
        return FALSE;
    }
    struct stat st {};
    // POSIX lets a directory be opened read-only, so it is turned away here rather than at the
    // first read.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (error) {
            error->m_cause = CFileException::accessDenied;
            error->m_lOsError = EISDIR;
            error->m_strFileName = path;
        }
        return FALSE;
    }
    m_hFile = fd;
    m_writable = (openFlags & 3u) != modeRead;
    // DropBuffer adds m_bufferPos to the offset, so the offset is zeroed after it.
    DropBuffer();
    m_bufferOffset = 0;
    return TRUE;
}

void CFile::ThrowErrno(int error) const { CFileException::ThrowOsError(error, m_strFileName); }

// Empties the buffer without moving the logical position: offset 1000 with position 24 becomes
// offset 1024 with position 0. Dirty bytes are lost unless WriteOutBuffer has written them.
void CFile::DropBuffer()
{
    m_bufferOffset += m_bufferPos;
    m_bufferLength = 0;
    m_bufferPos = 0;
    m_dirty = false;
}

void CFile::WriteOutBuffer()
{
    if (!m_dirty)
        return;
    size_t done = 0;
    while (done < m_bufferLength) {
        // pwrite may take fewer bytes than asked, so the loop goes on from what was done.
        const ssize_t n =
            ::pwrite(m_hFile, m_buffer.data() + done, m_bufferLength - done, static_cast<off_t>(m_bufferOffset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            // After a failure the bytes are given up, so neither a later call nor the destructor
            // tries them again; the position still moves past them.
            DropBuffer();
            ThrowErrno(err);
        }
        done += static_cast<size_t>(n);
    }
    DropBuffer();
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    // The file must hold pending writes before pread looks at it.
    WriteOutBuffer();
    auto* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    while (done < count) {
        // Buffered bytes go first. With 5000 buffered, a read of 70000 copies those, and the
        // remaining 65000 then go through a refill, being under 65536.
        if (m_bufferPos < m_bufferLength) {
            const size_t n = std::min<size_t>(count - done, m_bufferLength - m_bufferPos);
            std::memcpy(out + done, m_buffer.data() + m_bufferPos, n);
            m_bufferPos += n;
            done += static_cast<UINT>(n);
            continue;
        }
        DropBuffer();
        const size_t want = count - done;
        BYTE* target = nullptr;
        size_t room = 0;
        if (want >= kBufferSize) {
            target = out + done; // large reads skip the buffer
            room = want;
        } else {
            m_buffer.resize(kBufferSize);
            target = m_buffer.data();
            room = kBufferSize;
        }
        const ssize_t n = ::pread(m_hFile, target, room, static_cast<off_t>(m_bufferOffset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (n == 0)
            break;
        // A direct read has already delivered its bytes, so only the offset moves; a refill is
        // copied out on the next pass.
        if (target == out + done) {
            m_bufferOffset += static_cast<ULONGLONG>(n);
            done += static_cast<UINT>(n);
        } else {
            m_bufferLength = static_cast<size_t>(n);
        }
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    if (!m_writable)
        AfxThrowFileException(CFileException::accessDenied, EBADF, m_strFileName);
    if (!m_dirty)
        DropBuffer(); // a read buffer ends where the write starts
    const auto* in = static_cast<const BYTE*>(buffer);
    // With 60000 bytes pending, 6000 more would make 66000, so the pending ones are written first.
    // Exactly 65536 still fits.
    if (m_bufferLength + count > kBufferSize)
        WriteOutBuffer();
    // The buffer is empty here, as pending bytes plus a count this large would have exceeded
    // kBufferSize above; the data therefore lands in order.
    if (count >= kBufferSize) {
        size_t done = 0;
        while (done < count) {
            const ssize_t n = ::pwrite(m_hFile, in + done, count - done, static_cast<off_t>(m_bufferOffset + done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                ThrowErrno(errno);
            }
            done += static_cast<size_t>(n);
        }
        m_bufferOffset += count;
        return;
    }
    if (m_buffer.size() < kBufferSize)
        m_buffer.resize(kBufferSize);
    std::memcpy(m_buffer.data() + m_bufferLength, in, count);
    m_bufferLength += count;
    m_bufferPos = m_bufferLength;
    // An empty write must not mark an unchanged buffer as dirty.
    m_dirty = count > 0 || m_dirty;
}

ULONGLONG CFile::GetPosition() const { return m_bufferOffset + m_bufferPos; }

ULONGLONG CFile::GetLength() const
{
    if (m_hFile == hFileNull)
        return 0;
    struct stat st {};
    if (::fstat(m_hFile, &st) != 0)
        ThrowErrno(errno);
    ULONGLONG length = static_cast<ULONGLONG>(st.st_size);
    // Pending bytes may reach past the size on disk: 20 bytes buffered at offset 90 of a 100-byte
    // file make the length 110.
    if (m_dirty)
        length = std::max<ULONGLONG>(length, m_bufferOffset + m_bufferLength);
    return length;
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    LONGLONG base = 0;
    if (from == current)
        base = static_cast<LONGLONG>(GetPosition());
    else if (from == end)
        base = static_cast<LONGLONG>(GetLength());
    LONGLONG target = 0;
    // Overflow and positions before the start are refused before any state changes; a position
    // beyond the end is accepted.
    if (__builtin_add_overflow(base, offset, &target) || target < 0)
        AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
    const auto position = static_cast<ULONGLONG>(target);
    WriteOutBuffer();
    // A target inside the bytes read ahead only moves m_bufferPos, so short seeks cost no new
    // read. The end of the buffer counts too, and the next read refills from there.
    if (position >= m_bufferOffset && position <= m_bufferOffset + m_bufferLength) {
        m_bufferPos = static_cast<size_t>(position - m_bufferOffset);
    } else {
        m_bufferOffset = position;
        m_bufferLength = 0;
        m_bufferPos = 0;
    }
    return position;
}

void CFile::SetLength(ULONGLONG length)
{
    WriteOutBuffer();
    // The position survives the change, even when it lies beyond the new length. Bytes read ahead
    // are dropped because they may no longer be in the file.
    const ULONGLONG position = GetPosition();
    DropBuffer();
    m_bufferOffset = position;
    if (::ftruncate(m_hFile, static_cast<off_t>(length)) != 0)
        ThrowErrno(errno);
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    WriteOutBuffer();
    // fsync answers EINVAL or EROFS for descriptors that do not support synchronizing, which is
    // not treated as a lost write.
    if (m_writable && ::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS)
        ThrowErrno(errno);
}

void CFile::Close()
{
    if (m_hFile == hFileNull)
        return;
    int error = 0;
    try {
        WriteOutBuffer();
    } catch (const CFileException& e) {
        // Keeps the write error so that the descriptor is still closed below; EIO stands in when
        // the exception carries no system code.
        error = e.m_lOsError > 0 ? e.m_lOsError : EIO;
    }
    if (::close(m_hFile) != 0 && error == 0 && errno != EINTR)
        error = errno;
    // The state is reset before throwing, so the destructor will not close the same descriptor
    // again.
    m_hFile = hFileNull;
    m_bufferOffset = 0;
    m_bufferLength = m_bufferPos = 0;
    m_dirty = false;
    if (error)
        ThrowErrno(error);
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
        ::close(m_hFile);
    m_hFile = hFileNull;
    m_bufferOffset = 0;
    m_bufferLength = m_bufferPos = 0;
    m_dirty = false;
}

CString CFile::GetFileName() const
{
    const int slash = m_strFileName.ReverseFind('/');
    return slash < 0 ? m_strFileName : m_strFileName.Mid(slash + 1);
}

CString CFile::GetFileTitle() const
{
    CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    // Only the last extension goes: "a.tar.gz" gives "a.tar". A name whose only dot comes first,
    // such as ".profile", stays whole.
    return dot > 0 ? name.Left(dot) : name;
}

// The grow hint is unused, since the vector manages its own growth. With no descriptor, the base
// destructor has nothing to close.
CMemFile::CMemFile(UINT) { m_hFile = hFileNull; }

CMemFile::CMemFile(const BYTE* data, UINT size, UINT) : m_data(data, data + size) {}

UINT CMemFile::Read(void* buffer, UINT count)
{
    // Seek may leave the position beyond the end, where the subtraction below would wrap around.
    if (m_position >= m_data.size())
        return 0;
    const size_t n = std::min<size_t>(count, m_data.size() - static_cast<size_t>(m_position));
    std::memcpy(buffer, m_data.data() + m_position, n);
    m_position += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;
    const ULONGLONG end = m_position + count;
    // Growing fills any gap with zeros: at position 6 of a 4-byte file, writing 2 bytes gives size
    // 8 with bytes 4 and 5 zero.
    if (end > m_data.size())
        m_data.resize(static_cast<size_t>(end));
    std::memcpy(m_data.data() + m_position, buffer, count);
    m_position = end;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    LONGLONG base = 0;
    if (from == current)
        base = static_cast<LONGLONG>(m_position);
    else if (from == end)
        base = static_cast<LONGLONG>(m_data.size());
    LONGLONG target = 0;
    if (__builtin_add_overflow(base, offset, &target) || target < 0)
        AfxThrowFileException(CFileException::badSeek, EINVAL, GetFilePath());
    m_position = static_cast<ULONGLONG>(target);
    return m_position;
}

void CMemFile::SetLength(ULONGLONG length)
{
    m_data.resize(static_cast<size_t>(length));
    // Unlike CFile::SetLength, this pulls a position beyond the new end back to it.
    m_position = std::min<ULONGLONG>(m_position, length);
}
