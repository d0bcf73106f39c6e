// Helpers of the document file tests: saving and opening documents in memory, writing contents to
// bytes, reading bytes back, and building files of the byte-swapped variant by hand.
#pragma once

#include <cstring>
#include <vector>

#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "records/CLedgerlyDoc.h"
#include "records/DocumentFileContents.h"
#include "records/DocumentFileLayout.h"

namespace qm::test {

inline std::vector<BYTE> Save(CLedgerlyDoc& doc)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    doc.Serialize(ar);
    ar.Close();
    return file.GetData();
}

// Loads bytes into a document as the framework's open does: emptied, then read.
inline void Load(CLedgerlyDoc& doc, const std::vector<BYTE>& bytes)
{
    doc.DeleteContents();
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
}

inline std::vector<BYTE> WriteContents(const qm::file::DocumentFileContents& contents)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        qm::file::WriteDocumentFileContents(ar, contents);
        ar.Close();
    }
    return file.GetData();
}

inline bool ReadContents(const std::vector<BYTE>& bytes, qm::file::DocumentFileContents& contents)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    return qm::file::ReadDocumentFileContents(file, contents);
}

// Appends big-endian values, for fixtures of the byte-swapped variant.
class BigEndianBytes {
public:
    explicit BigEndianBytes(size_t size) : m_bytes(size, 0) {}
    void U8(size_t offset, BYTE v) { m_bytes.at(offset) = v; }
    void U16(size_t offset, std::uint16_t v)
    {
        m_bytes.at(offset) = static_cast<BYTE>(v >> 8);
        m_bytes.at(offset + 1) = static_cast<BYTE>(v);
    }
    void U32(size_t offset, std::uint32_t v)
    {
        for (size_t i = 0; i < 4; ++i)
            m_bytes.at(offset + i) = static_cast<BYTE>(v >> (24 - 8 * i));
    }
    void Double(size_t offset, double v)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        U32(offset, static_cast<std::uint32_t>(bits >> 32));
        U32(offset + 4, static_cast<std::uint32_t>(bits));
    }
    void Text(size_t offset, const char* text) { std::memcpy(&m_bytes.at(offset), text, std::strlen(text)); }
    const std::vector<BYTE>& bytes() const { return m_bytes; }

private:
    std::vector<BYTE> m_bytes;
};

// A header of the byte-swapped variant: magic, byte-order marker 1, header length and format.
inline BigEndianBytes SwappedHeader()
{
    BigEndianBytes header(qm::file::kHeaderSize);
    header.Text(0, "QK");
    header.U8(4, 1);
    header.U16(12, static_cast<std::uint16_t>(qm::file::kHeaderSize));
    header.U8(14, qm::file::kFormatNumber);
    return header;
}

// A block of the byte-swapped variant with its framing: its length and version 1.
inline BigEndianBytes SwappedBlock(size_t size)
{
    BigEndianBytes block(size);
    block.U16(0, static_cast<std::uint16_t>(size));
    block.U8(2, qm::file::kBlockVersion);
    return block;
}

inline void Append(std::vector<BYTE>& file, const std::vector<BYTE>& part)
{
    file.insert(file.end(), part.begin(), part.end());
}
// Byte by byte: a range insert from a pointer draws a false -Warray-bounds from gcc 12 at -O2.
inline void Append(std::vector<BYTE>& file, const char* text)
{
    for (const char* c = text; *c; ++c)
        file.push_back(static_cast<BYTE>(*c));
}

} // namespace qm::test
