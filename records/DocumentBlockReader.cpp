/*
 * Reads a document file from front to back: each block is read at a fixed size, byte-swapped if
 * the header shows the other byte order, decoded, and followed by its texts. ReadHeader has to run
 * first, since it sets the byte order that ReadBlock relies on and moves to the first block. A
 * block with a wrong version or too small a length gives false, while block data running past the
 * end of the file throws.
 */
#include "records/DocumentBlockReader.h"

#include <limits>

#include "platform/base/CException.h"
#include "records/ExtraBlock.h"
#include "records/FileBytes.h"

namespace qm::file {

namespace {
// A text this long could not be held; the framework's memory failure, before any allocation.
constexpr ULONGLONG kMaxTextLength = 0x7FFFFFFFull;

[[noreturn]] void ThrowEndOfFile() { AfxThrowFileException(CFileException::endOfFile); }
} // namespace

DocumentBlockReader::DocumentBlockReader(CFile& file) : m_file(file), m_length(file.GetLength()) {}

ULONGLONG DocumentBlockReader::BytesRemaining() const
{
    const ULONGLONG position = m_file.GetPosition();
    // A seek over a block's stated length can land past the end; answering 0 keeps the unsigned
    // difference from wrapping to a huge count.
    return position < m_length ? m_length - position : 0;
}

void DocumentBlockReader::ReadExact(void* buffer, size_t count)
{
    if (count > BytesRemaining() || m_file.Read(buffer, static_cast<UINT>(count)) != count)
        ThrowEndOfFile();
}

void DocumentBlockReader::SeekTo(ULONGLONG position)
{
    if (m_file.GetPosition() != position)
        m_file.Seek(static_cast<LONGLONG>(position), CFile::begin);
}

bool DocumentBlockReader::ReadHeader(DocumentHeader& header)
{
    BYTE buffer[kHeaderSize];
    if (BytesRemaining() < kHeaderSize || m_file.Read(buffer, kHeaderSize) != kHeaderSize)
        return false;
    // The marker is a single byte, so it can be tested before anything is swapped.
    m_native = buffer[4] == kNativeByteOrder;
    if (!m_native)
        SwapHeaderBlock(buffer);
    header = DecodeHeaderBlock(buffer);
    if (!IsCurrentFormatHeader(header))
        return false;
    SeekTo(header.headerLength);
    return true;
}

void DocumentBlockReader::CheckBlockCount(ULONGLONG count) const
{
    // Dividing the bytes left, instead of multiplying the count, cannot overflow on a huge count.
    if (count > BytesRemaining() / kBlockFramingSize)
        ThrowEndOfFile();
}

bool DocumentBlockReader::ReadBlock(BYTE* buffer, size_t size, void (*swap)(BYTE*))
{
    const ULONGLONG start = m_file.GetPosition();
    ReadExact(buffer, size);
    if (!m_native)
        swap(buffer);
    // The length counts from the block's first byte: with 32 bytes read at 100, a length of 40
    // continues at 140, one of 24 at 124.
    const std::uint16_t length = GetU16(buffer, 0);
    if (buffer[2] != kBlockVersion || length < kBlockFramingSize)
        return false;
    // A longer block is skipped to its end, a shorter one re-read from its end; the fields
    // always come from the fixed-size bytes.
    SeekTo(start + length);
    return true;
}

void DocumentBlockReader::ReadText(ULONGLONG length, CString& text)
{
    if (length > kMaxTextLength)
        AfxThrowMemoryException();
    if (length > BytesRemaining())
        ThrowEndOfFile();
    // Resized only after both checks, so a corrupt length cannot cause a huge allocation; length 0
    // empties the text.
    text.str().resize(static_cast<size_t>(length));
    if (length != 0)
        ReadExact(text.str().data(), static_cast<size_t>(length));
}

bool DocumentBlockReader::ReadJobEntry(JobEntryBlock& block, CString& name)
{
    BYTE buffer[kJobEntryBlockSize];
    if (!ReadBlock(buffer, sizeof buffer, SwapJobListBlock))
        return false;
    block = DecodeJobEntryBlock(buffer);
    ReadText(block.nameLength, name);
    return true;
}

bool DocumentBlockReader::ReadTimeRecord(TimeRecordBlock& block, CString& notes)
{
    BYTE buffer[kTimeRecordBlockSize];
    if (!ReadBlock(buffer, sizeof buffer, SwapTimeRecordBlock))
        return false;
    DecodeTimeRecordBlock(buffer, block);
    ReadText(block.notesLength, notes);
    return true;
}

bool DocumentBlockReader::SkipExtraBlock()
{
    BYTE buffer[kExtraBlockSize];
    return ReadBlock(buffer, sizeof buffer, SwapExtraBlock);
}

bool DocumentBlockReader::ReadAccounting(AccountingSettingsRead& settings)
{
    BYTE buffer[kAccountingBlockSize];
    if (!ReadBlock(buffer, sizeof buffer, SwapAccountingBlock))
        return false;
    settings.block = DecodeAccountingBlock(buffer);
    const ULONGLONG count = settings.block.pendingIdCount;
    // Bounds the count before reserve and the loop use it.
    if (count > BytesRemaining() / kPendingIdSize)
        ThrowEndOfFile();
    settings.pendingIds.clear();
    settings.pendingIds.reserve(static_cast<size_t>(count));
    for (ULONGLONG i = 0; i < count; ++i) {
        BYTE id[kPendingIdSize];
        ReadExact(id, sizeof id);
        settings.pendingIds.push_back(DecodePendingId(id));
    }
    // The texts carry no position of their own, so they must be read in this order, after the IDs.
    ReadText(settings.block.computerNameLength, settings.computerName);
    ReadText(settings.block.companyFileLength, settings.companyFile);
    return true;
}

} // namespace qm::file
