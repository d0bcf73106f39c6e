// CString: a text of bytes in the user's 8-bit code page (in practice UTF-8).
//
// Lengths and limits count bytes, as in the files the program reads and writes. Cutting a text
// (Left, Mid, Right, Truncate) never splits a multibyte character: a cut that would fall inside
// one moves to the character's start. Case-insensitive comparison folds character by character.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}
    CString(const char* text, int length);
    CString(std::string text) : m_text(std::move(text)) {}
    CString(std::string_view text) : m_text(text) {}
    CString(char ch, int repeat);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    const char* GetString() const { return m_text.c_str(); }
    operator const char*() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }
    std::string& str() { return m_text; }

    char GetAt(int index) const { return m_text.at(static_cast<size_t>(index)); }
    void SetAt(int index, char ch) { m_text.at(static_cast<size_t>(index)) = ch; }

    // Cuts; counts are bytes, adjusted so that no multibyte character is split.
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    // Keeps at most maxBytes bytes (never splitting a character); answers whether it cut.
    bool Truncate(int maxBytes);

    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* chars) const;

    int Compare(const char* other) const;
    // Case-insensitive, character by character in the user's locale.
    int CompareNoCase(const char* other) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(char ch);
    CString& TrimLeft(char ch);
    CString& TrimRight(char ch);
    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);

    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    CString& operator=(const char* text)
    {
        m_text = text ? text : "";
        return *this;
    }
    CString& operator+=(const CString& other)
    {
        m_text += other.m_text;
        return *this;
    }
    CString& operator+=(const char* text)
    {
        if (text)
            m_text += text;
        return *this;
    }
    CString& operator+=(char ch)
    {
        m_text += ch;
        return *this;
    }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_text + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_text); }
    friend CString operator+(const CString& a, char b) { return CString(a.m_text + b); }

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const char* b) { return a.m_text == (b ? b : ""); }
    friend bool operator==(const char* a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }

private:
    std::string m_text;
};

namespace qm {

// Largest cut position <= pos that does not fall inside a UTF-8 multibyte sequence.
size_t CharBoundaryAtOrBefore(std::string_view text, size_t pos);
// Smallest cut position >= pos that does not fall inside a UTF-8 multibyte sequence.
size_t CharBoundaryAtOrAfter(std::string_view text, size_t pos);
// Number of characters (not bytes) in the text; invalid bytes count one each.
size_t CharacterCount(std::string_view text);
// The text's first character, all its bytes (empty for an empty text).
std::string FirstCharacter(std::string_view text);
// Case-insensitive comparison, character by character (negative, 0, positive).
int CompareNoCase(std::string_view a, std::string_view b);
// Appends the UTF-8 bytes of one character.
void AppendUtf8(std::string& out, char32_t cp);
// Decodes the UTF-8 character at text[pos] (pos < size) and moves pos past it. A byte that does
// not start a complete sequence decodes as a private value of its own (0xDC00 + byte), one byte.
char32_t DecodeUtf8(std::string_view text, size_t& pos);
// The character that case-insensitive comparison compares (small letters for capitals).
char32_t FoldCase(char32_t cp);

} // namespace qm
