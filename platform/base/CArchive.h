// CArchive: values written to and read from a CFile in the framework's archive forms.
//
// Integers and floats are little-endian, of their own width; a CString is a length prefix and its
// bytes. Reading past the end throws CArchiveException::endOfFile (without a file name, so the
// text says "an unnamed file"); writing to a loading archive or reading from a storing one throws
// readOnly or writeOnly. The archive keeps no buffer of its own: it reads and writes its file,
// which buffers, so a reader may use GetFile() directly at any time and the archive sees the same
// position.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/CFile.h"
#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

class CDocument;
class CObject;
struct CRuntimeClass;

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    // bufferSize and buffer are accepted for the framework's signature; the file buffers.
    CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    ~CArchive();

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    CFile* GetFile() const { return m_pFile; }

    // The schema of the object being read (set by ReadObjectTag).
    UINT GetObjectSchema();
    void SetObjectSchema(UINT schema) { m_nObjectSchema = schema; }

    // Nothing waits in the archive; kept for the framework's sequence of calls.
    void Flush() {}
    void Close();
    void Abort();

    // Raw bytes. Read answers how many were read (fewer only at the end of the file).
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    // Reads exactly count bytes or throws endOfFile.
    void ReadExact(void* buffer, UINT count);
    // Bytes between the file's position and its end.
    ULONGLONG GetBytesRemaining() const;

    CArchive& operator<<(bool value) { return WriteValue(static_cast<BYTE>(value ? 1 : 0)); }
    CArchive& operator<<(char value) { return WriteValue(value); }
    CArchive& operator<<(std::int8_t value) { return WriteValue(value); }
    CArchive& operator<<(std::uint8_t value) { return WriteValue(value); }
    CArchive& operator<<(std::int16_t value) { return WriteValue(value); }
    CArchive& operator<<(std::uint16_t value) { return WriteValue(value); }
    CArchive& operator<<(std::int32_t value) { return WriteValue(value); }
    CArchive& operator<<(std::uint32_t value) { return WriteValue(value); }
    CArchive& operator<<(std::int64_t value) { return WriteValue(value); }
    CArchive& operator<<(std::uint64_t value) { return WriteValue(value); }
    CArchive& operator<<(float value) { return WriteValue(value); }
    CArchive& operator<<(double value) { return WriteValue(value); }

    CArchive& operator>>(bool& value)
    {
        BYTE b = 0;
        ReadValue(b);
        value = b != 0;
        return *this;
    }
    CArchive& operator>>(char& value) { return ReadValue(value); }
    CArchive& operator>>(std::int8_t& value) { return ReadValue(value); }
    CArchive& operator>>(std::uint8_t& value) { return ReadValue(value); }
    CArchive& operator>>(std::int16_t& value) { return ReadValue(value); }
    CArchive& operator>>(std::uint16_t& value) { return ReadValue(value); }
    CArchive& operator>>(std::int32_t& value) { return ReadValue(value); }
    CArchive& operator>>(std::uint32_t& value) { return ReadValue(value); }
    CArchive& operator>>(std::int64_t& value) { return ReadValue(value); }
    CArchive& operator>>(std::uint64_t& value) { return ReadValue(value); }
    CArchive& operator>>(float& value) { return ReadValue(value); }
    CArchive& operator>>(double& value) { return ReadValue(value); }

    // Element counts of collections: a u16, or 0xFFFF and a u32.
    void WriteCount(DWORD count);
    DWORD ReadCount();

    // Texts in the framework's archive form: a length prefix (one byte below 255; else 0xFF and a
    // u16 below 0xFFFE; else 0xFF, 0xFFFF and a u32), then the bytes. Reading also accepts the
    // 16-bit-character form (0xFF, 0xFFFE, then a length in characters), converted to UTF-8.
    // A length larger than what remains of the file throws endOfFile before anything is
    // allocated.
    void WriteString(const CString& text);
    CString ReadString();

    // One element of a serialised collection of the framework. Reads its tag and, for a class met
    // for the first time, the class's schema and name; classes and objects are numbered as the
    // framework numbers them. Answers false for an empty slot; otherwise the element's class name
    // and schema (also the object schema), and the object's own fields follow. A reference back to
    // an object read earlier throws badIndex: this program's collections never share objects.
    // A class name of 64 bytes or more throws badClass.
    bool ReadObjectTag(CString& className, UINT& schema);

    // One element of a serialised collection with the object's own fields: the object is made
    // from the runtime class registered under the element's class name and read by its
    // Serialize. nullptr for an empty slot. A class that is not registered, cannot be created or
    // is not derived from requested throws badClass; a schema other than the class's own throws
    // badSchema. An object whose fields fail to read is deleted before the exception goes on.
    CObject* ReadObject(const CRuntimeClass* requested);

    // The document being read or written, for objects whose layout depends on it.
    CDocument* m_pDocument = nullptr;

private:
    template <typename T>
    CArchive& WriteValue(T value)
    {
        Write(&value, sizeof value); // this system is little-endian, as the files are
        return *this;
    }
    template <typename T>
    CArchive& ReadValue(T& value)
    {
        ReadExact(&value, sizeof value);
        return *this;
    }
    void CheckLoading() const;
    void CheckStoring() const;

    struct LoadedClass {
        DWORD number = 0;
        CString name;
        UINT schema = 0;
    };

    CFile* m_pFile;
    UINT m_nMode;
    UINT m_nObjectSchema = static_cast<UINT>(-1);
    bool m_closed = false;
    std::vector<LoadedClass> m_loadedClasses;
    DWORD m_nextLoadNumber = 1; // classes and objects share one numbering; 0 is "no object"
};

CArchive& operator<<(CArchive& ar, const CString& text);
CArchive& operator>>(CArchive& ar, CString& text);
