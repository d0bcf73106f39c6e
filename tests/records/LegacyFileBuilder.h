// Builds files of the older document formats byte by byte: the archive's value forms (little-endian
// integers, texts with their length prefix, spans and currency with their status), the tags of
// collection elements with the archive's numbering, and the settings groups, job lists and records
// in the order each format holds them.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/base/Win32Types.h"

namespace qm::test {

class LegacyBytes {
public:
    LegacyBytes& U8(std::uint8_t v)
    {
        m_bytes.push_back(v);
        return *this;
    }
    LegacyBytes& U16(std::uint16_t v) { return U8(static_cast<std::uint8_t>(v)).U8(static_cast<std::uint8_t>(v >> 8)); }
    LegacyBytes& U32(std::uint32_t v)
    {
        return U16(static_cast<std::uint16_t>(v)).U16(static_cast<std::uint16_t>(v >> 16));
    }
    LegacyBytes& S32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
    LegacyBytes& F32(float v)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return U32(bits);
    }
    LegacyBytes& F64(double v)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return U32(static_cast<std::uint32_t>(bits)).U32(static_cast<std::uint32_t>(bits >> 32));
    }
    LegacyBytes& Raw(const std::string& bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    LegacyBytes& Zeros(size_t count)
    {
        m_bytes.insert(m_bytes.end(), count, 0);
        return *this;
    }
    // An archive text: one length byte below 255, else 0xFF and a u16 below 0xFFFE, else 0xFF,
    // 0xFFFF and a u32; then the bytes.
    LegacyBytes& Text(const std::string& text)
    {
        Length(static_cast<std::uint32_t>(text.size()));
        return Raw(text);
    }
    // The 16-bit-character form: 0xFF, 0xFFFE, a length in characters, the characters.
    LegacyBytes& WideText(const std::u16string& text)
    {
        U8(0xFF).U16(0xFFFE);
        Length(static_cast<std::uint32_t>(text.size()));
        for (char16_t c : text)
            U16(static_cast<std::uint16_t>(c));
        return *this;
    }
    // A date-time span: status, then days as a double.
    LegacyBytes& Span(double days, std::uint32_t status = 0) { return U32(status).F64(days); }
    // Currency: status, then the high and the low 32 bits of the amount times 10000.
    LegacyBytes& Currency(std::int64_t units, std::uint32_t status = 0)
    {
        const auto bits = static_cast<std::uint64_t>(units);
        return U32(status).U32(static_cast<std::uint32_t>(bits >> 32)).U32(static_cast<std::uint32_t>(bits));
    }
    // A collection's element count: a u16, or 0xFFFF and a u32.
    LegacyBytes& Count(std::uint32_t count)
    {
        if (count < 0xFFFF)
            return U16(static_cast<std::uint16_t>(count));
        return U16(0xFFFF).U32(count);
    }
    // The tag of a new object of that class: the class itself the first time (0xFFFF, schema,
    // name), afterwards 0x8000 plus the class's number. Classes and objects share one numbering.
    LegacyBytes& Object(const std::string& className, std::uint16_t schema = 1)
    {
        const auto known = m_classes.find(className);
        if (known == m_classes.end()) {
            U16(0xFFFF).U16(schema).U16(static_cast<std::uint16_t>(className.size())).Raw(className);
            m_classes[className] = m_next++;
        } else if (known->second < 0x7FFF) {
            U16(static_cast<std::uint16_t>(0x8000 | known->second));
        } else {
            U16(0x7FFF).U32(0x80000000u | known->second);
        }
        ++m_next; // the object's own number
        return *this;
    }
    LegacyBytes& NullObject() { return U16(0); }
    // A reference back to the object or class numbered n.
    LegacyBytes& Reference(std::uint16_t n) { return U16(n); }
    std::uint32_t NextNumber() const { return m_next; }

    const std::vector<BYTE>& bytes() const { return m_bytes; }
    size_t size() const { return m_bytes.size(); }

private:
    void Length(std::uint32_t n)
    {
        if (n < 255) {
            U8(static_cast<std::uint8_t>(n));
        } else if (n < 0xFFFE) {
            U8(0xFF).U16(static_cast<std::uint16_t>(n));
        } else {
            U8(0xFF).U16(0xFFFF).U32(n);
        }
    }

    std::vector<BYTE> m_bytes;
    std::map<std::string, std::uint32_t> m_classes;
    std::uint32_t m_next = 1;
};

// The product name and version of each format number 0..18.
inline void LegacyTexts(LegacyBytes& b, int format)
{
    static const char* const kVersions[] = {"1.0.1", "1.0.2", "1.0.3", "1.1.0", "1.2.0", "2.0.0", "2.0.1",
                                            "2.0.2", "1.0.0", "1.0.1", "1.1.0", "1.1.1", "1.2.0", "1.2.1",
                                            "1.3.0", "1.4.0", "1.4.1", "1.4.2", "1.5.0"};
    b.Text(format <= 4 ? "Ravenmarker" : format <= 7 ? "Quillmark Lite" : "Quillmark Windows");
    b.Text(kVersions[format]);
}

struct LegacyRecord {
    std::int32_t start = 0;
    std::int32_t stop = 0;
    std::int32_t paused = 0;
    std::string notes;
    std::uint16_t project = 0, category = 0, client = 0, mark = 0;
    float rate = 0.0f;
    float expense = 0.0f;
};

struct LegacyEntry {
    std::string name;
    float rate = 0.0f;
};

// The record's fields in the layout of the format, without a tag.
inline void LegacyRecordFields(LegacyBytes& b, int format, const LegacyRecord& r)
{
    b.S32(r.start).S32(r.stop).S32(r.paused).Text(r.notes);
    if (format >= 8)
        b.U16(r.project).U16(r.category).U16(r.client).U16(r.mark).F32(r.rate);
    if (format >= 10)
        b.F32(r.expense);
}

inline void LegacyRecordList(LegacyBytes& b, int format, const std::vector<LegacyRecord>& records)
{
    b.Count(static_cast<std::uint32_t>(records.size()));
    for (const LegacyRecord& r : records) {
        b.Object("CTimeRec");
        LegacyRecordFields(b, format, r);
    }
}

inline void LegacyJobArray(LegacyBytes& b, const std::vector<LegacyEntry>& entries)
{
    b.Count(static_cast<std::uint32_t>(entries.size()));
    for (const LegacyEntry& e : entries) {
        b.Object("CProjectCost");
        b.Text(e.name).F32(e.rate);
    }
}

// Every value of the settings groups, each a different value so that a mix-up shows.
struct LegacySettings {
    float documentRate = 42.5f;
    std::uint16_t rounding = 3, elapsedDecimal = 1, customStep = 25;
    std::uint16_t notesNextLine = 0;
    std::uint16_t rateSourceList = 2, ratesInMenu = 1, alwaysSort = 1;
    std::array<std::uint16_t, 14> widths{41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54};
    std::uint16_t placementFlag = 1, showState = 2;
    std::array<std::int32_t, 8> placement{5, 6, 7, 8, 100, 110, 700, 500};
    std::uint16_t compact = 1;
    std::int32_t compactX = 321, compactY = 123;
    std::array<std::uint16_t, 12> sort{0, 1, 0, 1, 0, 1, 1, 1, 0, 3, 9, 30};
    std::array<std::uint16_t, 2> gridStates{0x1111, 0x2222};
    std::array<std::int32_t, 2> gridValues{-7, 70000};
    std::array<std::uint16_t, 2> gridWords{3, 4};
    std::array<std::uint16_t, 14> hidden{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    std::array<std::uint16_t, 14> dataAlign{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    std::array<std::uint16_t, 14> headerAlign{21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};
    std::array<std::string, 14> titles{"Day", "", "", "", "", "", "", "", "Job", "", "", "", "", "Memo"};
    std::array<std::uint16_t, 14> exportFlags{1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
    std::array<std::uint16_t, 5> exportOptions{0, 1, 0, 1, 1};
    std::uint16_t totalsMode = 2;
    std::array<std::uint16_t, 14> printFlags{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    std::array<std::uint16_t, 5> printOptions{0, 1, 0, 0, 0};
    std::uint16_t fontHeight = 120, fontWeight = 700, fontItalic = 0x0101;
    std::string fontFace = "Arial";
    std::uint16_t customHeader = 1;
    std::string headerText = "Hours for March";
    std::uint16_t exportOption6 = 1, defaultMark = 1, defaultsSource = 0;
    std::array<std::uint16_t, 3> defaultEntries{1, 2, 1};
    LegacyRecord templateRecord{1'100'000'000, 1'100'003'600, 0, "template", 2, 1, 1, 1, 9.5f, 1.25f};
    std::array<std::uint16_t, 3> budgetEntries{1, 0, 2};
    std::uint16_t budgetFilter = 4, budgetRemaining = 1, budgetExpenses = 1, budgetShown = 1;
    double timeBudgetDays = 1.5;
    std::int64_t chargeBudgetUnits = 12'345'600; // 1234.56
    std::uint16_t pausedDecimal = 1;
    // In the file's order: CATEGORY, CHARGE, CLIENT, ELAPSED_TIME, HOURLY_RATE, EXPENSE, MARK,
    // NOTES, PAUSED_TIME, PROJECT, START_DATE, START_TIME, STOP_DATE, STOP_TIME.
    std::array<std::uint16_t, 14> printWidths{61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74};

    std::array<std::vector<LegacyEntry>, 3> lists{
        std::vector<LegacyEntry>{{" ", 0.0f}, {"Garden", 30.0f}, {"Roof", 45.5f}},
        std::vector<LegacyEntry>{{" ", 0.0f}, {"Labour", 0.0f}},
        std::vector<LegacyEntry>{{" ", 0.0f}, {"Ms Adler", 0.0f}, {"Mr Brandt", 0.0f}}};
    std::vector<LegacyRecord> records{{1'100'000'000, 1'100'005'400, 600, "pruned the hedge", 1, 1, 2, 1, 30.0f, 4.5f},
                                      {1'100'100'000, 1'100'103'600, 0, "", 2, 0, 1, 0, -1.0f, 0.0f}};
};

inline void LegacyTimeDisplay(LegacyBytes& b, const LegacySettings& s)
{
    b.U16(s.rounding).U16(s.elapsedDecimal).U16(s.customStep);
}
inline void LegacyListOptions(LegacyBytes& b, const LegacySettings& s)
{
    b.U16(s.rateSourceList).U16(s.ratesInMenu).U16(s.alwaysSort);
}
inline void LegacyPlacement(LegacyBytes& b, const LegacySettings& s)
{
    b.U16(s.placementFlag).U16(s.showState);
    for (std::int32_t v : s.placement)
        b.S32(v);
}
inline void LegacySortSettings(LegacyBytes& b, const LegacySettings& s)
{
    for (std::uint16_t v : s.sort)
        b.U16(v);
}

inline void LegacyColumnSettings(LegacyBytes& b, int format, const LegacySettings& s)
{
    LegacyTimeDisplay(b, s);
    b.U16(s.notesNextLine);
    LegacyListOptions(b, s);
    for (std::uint16_t w : s.widths)
        b.U16(w);
    LegacyPlacement(b, s);
    b.U16(s.compact).S32(s.compactX).S32(s.compactY);
    LegacySortSettings(b, s);
    b.U16(s.gridStates[0]).U16(s.gridStates[1]).S32(s.gridValues[0]).S32(s.gridValues[1]);
    b.U16(s.gridWords[0]).U16(s.gridWords[1]);
    for (std::uint16_t v : s.hidden)
        b.U16(v);
    for (std::uint16_t v : s.dataAlign)
        b.U16(v);
    for (std::uint16_t v : s.headerAlign)
        b.U16(v);
    for (const std::string& t : s.titles)
        b.Text(t);
    for (std::uint16_t v : s.exportFlags)
        b.U16(v);
    for (std::uint16_t v : s.exportOptions)
        b.U16(v);
    b.U16(s.totalsMode);
    for (std::uint16_t v : s.printFlags)
        b.U16(v);
    for (std::uint16_t v : s.printOptions)
        b.U16(v);
    b.U16(s.fontHeight).U16(s.fontWeight).U16(s.fontItalic).Text(s.fontFace);
    b.U16(s.customHeader).Text(s.headerText);
    for (const auto& list : s.lists)
        LegacyJobArray(b, list);
    LegacyRecordList(b, format, s.records);
}

// A whole file of the format holding the settings that the format has.
inline LegacyBytes LegacyFile(int format, const LegacySettings& s = LegacySettings())
{
    LegacyBytes b;
    LegacyTexts(b, format);
    if (format <= 7) {
        b.F32(s.documentRate);
        if (format >= 3)
            LegacyTimeDisplay(b, s);
        if (format >= 5)
            b.U16(s.notesNextLine);
        LegacyRecordList(b, format, s.records);
        return b;
    }
    if (format <= 9) {
        LegacyTimeDisplay(b, s);
        b.U16(s.notesNextLine);
        LegacyListOptions(b, s);
        for (size_t c = 0; c < 11; ++c)
            b.U16(s.widths[c]);
        b.U16(s.widths[12]).U16(s.widths[13]); // MARK, NOTES: no EXPENSE
        LegacyPlacement(b, s);
        b.U16(s.compact);
        LegacySortSettings(b, s);
        for (const auto& list : s.lists)
            LegacyJobArray(b, list);
        LegacyRecordList(b, format, s.records);
        return b;
    }
    LegacyColumnSettings(b, format, s);
    if (format >= 12) {
        b.U16(s.exportOption6).U16(s.defaultMark).U16(s.defaultsSource);
        for (std::uint16_t v : s.defaultEntries)
            b.U16(v);
        LegacyRecordFields(b, format, s.templateRecord);
    }
    if (format >= 14) {
        for (std::uint16_t v : s.budgetEntries)
            b.U16(v);
        b.U16(s.budgetFilter).U16(s.budgetRemaining).U16(s.budgetExpenses).U16(s.budgetShown);
        b.Span(s.timeBudgetDays).Currency(s.chargeBudgetUnits);
    }
    if (format >= 15) {
        b.U16(s.pausedDecimal);
        for (std::uint16_t v : s.printWidths)
            b.U16(v);
    }
    if (format == 16)
        b.Zeros(120);
    return b;
}

} // namespace qm::test
