/*
 * Moves values between memory and a CFile: the typed operators, counts and strings all end in Read
 * or Write, which check the archive's direction first. A collection element goes through
 * ReadObjectTag, which finds its class, and then through that class's Serialize on this same
 * archive, so nested objects share the class table and the numbering. A class number depends on
 * every tag read before it, so elements must be read in file order through one archive.
 */
#include "platform/base/CArchive.h"

#include <algorithm>
#include <bit>
#include <memory>

#include "platform/base/CObject.h"

static_assert(std::endian::native == std::endian::little, "the archive forms are little-endian");

namespace {

// The first WORD of an element sorts it: 0 is an empty slot, 0xFFFF introduces a class, 0x8001
// names class 1 again, and 0x7FFF says that a 32-bit tag follows.
constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000u;
constexpr UINT kMaxClassNameLength = 64;

} // namespace

CArchive::CArchive(CFile* file, UINT mode, int, void*) : m_pFile(file), m_nMode(mode) {}

CArchive::~CArchive()
{
    if (!m_closed && m_pFile && IsStoring() && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Flush();
        } catch (...) {
        }
    }
}

// Answers 0xFFFFFFFF when no schema is waiting, as on a second call with no new tag or
// SetObjectSchema in between.
UINT CArchive::GetObjectSchema()
{
    const UINT schema = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1); // read once, as the framework hands it out
    return schema;
}

void CArchive::Close()
{
    if (!m_closed)
        Flush();
    m_closed = true;
}

// Marks the archive closed so that the destructor skips its flush. Like Close, it leaves m_pFile
// open and undeleted.
void CArchive::Abort() { m_closed = true; }

void CArchive::CheckLoading() const
{
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly);
}

void CArchive::CheckStoring() const
{
    if (!IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly);
}

UINT CArchive::Read(void* buffer, UINT count)
{
    CheckLoading();
    return count == 0 ? 0 : m_pFile->Read(buffer, count);
}

void CArchive::Write(const void* buffer, UINT count)
{
    CheckStoring();
    if (count != 0)
        m_pFile->Write(buffer, count);
}

void CArchive::ReadExact(void* buffer, UINT count)
{
    if (Read(buffer, count) != count)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

ULONGLONG CArchive::GetBytesRemaining() const
{
    const ULONGLONG length = m_pFile->GetLength();
    const ULONGLONG position = m_pFile->GetPosition();
    // A position beyond the end counts as nothing left; the unsigned subtraction would otherwise
    // wrap to a huge number.
    return position < length ? length - position : 0;
}

void CArchive::WriteCount(DWORD count)
{
    // 65535 is itself the marker, so it takes the long form: FF FF, then FF FF 00 00.
    if (count < 0xFFFF) {
        *this << static_cast<WORD>(count);
    } else {
        *this << static_cast<WORD>(0xFFFF);
        *this << count;
    }
}

DWORD CArchive::ReadCount()
{
    WORD small = 0;
    *this >> small;
    if (small != 0xFFFF)
        return small;
    DWORD count = 0;
    *this >> count;
    return count;
}

void CArchive::WriteString(const CString& text)
{
    const auto length = static_cast<DWORD>(text.GetLength());
    // A length of 300 is written as FF 2C 01. 0xFFFE must not appear as a u16 length, because
    // ReadString takes it for the 16-bit-character marker.
    if (length < 255) {
        *this << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << length;
    }
    Write(text.GetString(), length);
}

CString CArchive::ReadString()
{
    auto readLength = [this](bool& wide) -> DWORD {
        BYTE b = 0;
        *this >> b;
        if (b < 0xFF)
            return b;
        WORD w = 0;
        *this >> w;
        if (w == 0xFFFE) {
            wide = true;
            return static_cast<DWORD>(-1); // the real length follows
        }
        if (w < 0xFFFF)
            return w;
        DWORD d = 0;
        *this >> d;
        return d;
    };

    bool wide = false;
    // After the wide marker a complete length prefix follows, read by the same steps; a second
    // marker there is an error.
    DWORD length = readLength(wide);
    if (wide) {
        bool again = false;
        length = readLength(again);
        if (again)
            AfxThrowArchiveException(CArchiveException::genericException);
    }
    // A wide length counts 16-bit units, so 3 stands for 6 bytes.
    const ULONGLONG bytes = wide ? static_cast<ULONGLONG>(length) * 2 : length;
    if (bytes > GetBytesRemaining())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    std::string raw(static_cast<size_t>(bytes), '\0');
    ReadExact(raw.data(), static_cast<UINT>(bytes));
    if (!wide)
        return CString(std::move(raw));

    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); i += 2) {
        char32_t unit = static_cast<unsigned char>(raw[i]) | (static_cast<unsigned char>(raw[i + 1]) << 8);
        // A high surrogate needs a whole second unit behind it. D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600, and the extra step of i skips the second unit.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < raw.size()) {
            const char32_t low = static_cast<unsigned char>(raw[i + 2]) | (static_cast<unsigned char>(raw[i + 3]) << 8);
            if (low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (unit >= 0xD800 && unit < 0xE000)
            unit = 0xFFFD; // a lone surrogate has no character
        qm::AppendUtf8(out, unit);
    }
    return CString(std::move(out));
}

bool CArchive::ReadObjectTag(CString& className, UINT& schema)
{
    WORD tag = 0;
    *this >> tag;
    if (tag == kNullTag)
        return false;
    const LoadedClass* cls = nullptr;
    if (tag == kNewClassTag) {
        WORD classSchema = 0;
        WORD nameLength = 0;
        *this >> classSchema >> nameLength;
        if (nameLength >= kMaxClassNameLength)
            AfxThrowArchiveException(CArchiveException::badClass);
        std::string name(nameLength, '\0');
        ReadExact(name.data(), nameLength);
        // The class takes its number before its object does. The first element makes class 1 and
        // object 2, a second of that class (tag 0x8001) is object 3, and the next new class is 4.
        m_loadedClasses.push_back(LoadedClass{m_nextLoadNumber++, CString(std::move(name)), classSchema});
        // This pointer into the vector holds only until the next push_back, so name and schema are
        // copied out before any nested object is read.
        cls = &m_loadedClasses.back();
    } else {
        DWORD classNumber = 0;
        // Tested before the class bit, which 0x7FFF lacks; it would otherwise be refused as a
        // shared object.
        if (tag == kBigObjectTag) {
            DWORD bigTag = 0;
            *this >> bigTag;
            if (!(bigTag & kBigClassTag))
                AfxThrowArchiveException(CArchiveException::badIndex); // a shared object
            classNumber = bigTag & ~kBigClassTag;
        } else if (tag & kClassTag) {
            classNumber = tag & ~kClassTag;
        } else {
            AfxThrowArchiveException(CArchiveException::badIndex); // a shared object
        }
        // Numbers are handed out in increasing order, so the classes are sorted by number.
        const auto found = std::lower_bound(m_loadedClasses.begin(), m_loadedClasses.end(), classNumber,
                                            [](const LoadedClass& c, DWORD n) { return c.number < n; });
        // lower_bound may stop at a later class. With classes 1 and 4, tag 0x8002 lands on 4, and
        // this comparison turns it down.
        if (found != m_loadedClasses.end() && found->number == classNumber)
            cls = &*found;
        if (!cls)
            AfxThrowArchiveException(CArchiveException::badIndex);
    }
    className = cls->name;
    schema = cls->schema;
    m_nObjectSchema = cls->schema;
    // Counted before the object's fields are read, so objects nested in it get higher numbers.
    ++m_nextLoadNumber; // the object takes the next number
    return true;
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested)
{
    CString className;
    UINT schema = 0;
    if (!ReadObjectTag(className, schema))
        return nullptr;
    const CRuntimeClass* cls = CRuntimeClass::FromName(className);
    // A null requested accepts any registered class that can be created.
    if (!cls || !cls->m_pfnCreateObject || (requested && !cls->IsDerivedFrom(requested)))
        AfxThrowArchiveException(CArchiveException::badClass);
    if (schema != cls->m_wSchema)
        AfxThrowArchiveException(CArchiveException::badSchema);
    std::unique_ptr<CObject> object(cls->CreateObject());
    if (!object)
        AfxThrowMemoryException();
    // No length is stored around the fields, so Serialize must consume exactly what was written,
    // or the next tag is read from the wrong place.
    object->Serialize(*this);
    return object.release();
}

CArchive& operator<<(CArchive& ar, const CString& text)
{
    ar.WriteString(text);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& text)
{
    text = ar.ReadString();
    return ar;
}
