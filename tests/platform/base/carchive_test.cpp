/*
 * Pins down the byte format of the archive: numbers, strings, counts and the tags of stored
 * objects. Values are either stored to a memory file and compared byte by byte, or loaded from
 * bytes written out by hand. Damaged input must end in an archive exception with the right cause.
 * A file that was just written has to be rewound before it is loaded.
 */
#include "platform/base/CArchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Goes through std::string with an explicit size, since the contents may hold zero bytes.
std::string Bytes(const CMemFile& file)
{
    return std::string(reinterpret_cast<const char*>(file.GetData().data()), file.GetData().size());
}

CMemFile FileOf(const std::string& bytes)
{
    return CMemFile(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
}

} // namespace

TEST(CArchiveTest, IntegersAndFloatsAreLittleEndianOfTheirWidth)
{
    CMemFile file;
    {
        // The inner scope ends the storing archive before the file's bytes are compared.
        CArchive ar(&file, CArchive::store);
        ar << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << static_cast<std::int16_t>(-2)
           << static_cast<DWORD>(0x789ABCDE) << static_cast<LONG>(-3) << static_cast<LONGLONG>(-10000) << 1.5f << 2.25;
        ar.Close();
    }
    // 1 + 2 + 2 + 4 + 4 + 8 + 4 + 8 = 33 bytes, with no padding between the values.
    const std::string expected("\x12\x56\x34\xFE\xFF\xDE\xBC\x9A\x78\xFD\xFF\xFF\xFF"
                               "\xF0\xD8\xFF\xFF\xFF\xFF\xFF\xFF"
                               "\x00\x00\xC0\x3F"
                               "\x00\x00\x00\x00\x00\x00\x02\x40",
                               33);
    EXPECT_EQ(Bytes(file), expected);

    // Storing left the file position at the end.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    BYTE b = 0;
    WORD w = 0;
    std::int16_t s = 0;
    DWORD d = 0;
    LONG l = 0;
    LONGLONG ll = 0;
    float f = 0;
    double g = 0;
    ar >> b >> w >> s >> d >> l >> ll >> f >> g;
    EXPECT_EQ(b, 0x12);
    EXPECT_EQ(w, 0x3456);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(d, 0x789ABCDEu);
    EXPECT_EQ(l, -3);
    EXPECT_EQ(ll, -10000);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(g, 2.25);
}

TEST(CArchiveTest, ReadingPastTheEndThrowsTheEndOfFileTextForAnUnnamedFile)
{
    // Three bytes are there, one fewer than a DWORD needs.
    CMemFile file = FileOf(std::string("\x01\x02\x03", 3));
    CArchive ar(&file, CArchive::load);
    DWORD value = 0;
    try {
        ar >> value;
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        char buffer[128];
        EXPECT_TRUE(e.GetErrorMessage(buffer, sizeof buffer));
        EXPECT_STREQ(buffer, "An attempt was made to access an unnamed file past its end.");
    }
}

TEST(CArchiveTest, WrongDirectionThrows)
{
    CMemFile file;
    CArchive loading(&file, CArchive::load);
    EXPECT_THROW(loading << static_cast<BYTE>(1), CArchiveException);
    CArchive storing(&file, CArchive::store);
    BYTE b = 0;
    try {
        storing >> b;
        FAIL();
    } catch (const CArchiveException& e) {
        // The cause names the mode the archive was opened in: reading from a storing archive is
        // writeOnly.
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
    EXPECT_TRUE(loading.IsLoading());
    EXPECT_TRUE(storing.IsStoring());
    EXPECT_EQ(storing.GetFile(), &file);
}

// The length prefix changes form at 255 and at 0xFFFE bytes.
TEST(CArchiveTest, StringsRoundTripWithEachLengthPrefix)
{
    struct Case {
        size_t length;
        std::string prefix;
    };
    // Up to 254 the length is one byte. From 255 it is FF and two bytes, and from 0xFFFE it is FF
    // FF FF and four bytes, so 70000 = 0x11170 is stored as 70 11 01 00. 0xFFFE cannot use the
    // middle form, because FF FE FF marks a string of 16-bit characters.
    const Case cases[] = {
        {0, std::string("\x00", 1)},
        {254, std::string("\xFE", 1)},
        {255, std::string("\xFF\xFF\x00", 3)},
        {0xFFFD, std::string("\xFF\xFD\xFF", 3)},
        {0xFFFE, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
        {70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)},
    };
    for (const Case& c : cases) {
        std::string text(c.length, 'a');
        // A running alphabet instead of one repeated letter, so that a lost or shifted block would
        // show.
        for (size_t i = 0; i < c.length; ++i)
            text[i] = static_cast<char>('a' + i % 26);
        CMemFile file;
        {
            // No explicit Close here: the end of the scope has to bring everything into the file
            // before its bytes are read.
            CArchive ar(&file, CArchive::store);
            ar << CString(text);
        }
        const std::string bytes = Bytes(file);
        EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(bytes.size(), c.prefix.size() + c.length);
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        CString back;
        ar >> back;
        EXPECT_EQ(back.str(), text);
    }
}

TEST(CArchiveTest, SixteenBitStringsBecomeUtf8)
{
    // "é" and the surrogate pair of U+1F600 and a lone surrogate.
    const std::string bytes("\xFF\xFE\xFF\x04\xE9\x00\x3D\xD8\x00\xDE\x00\xD8", 12);
    CMemFile file = FileOf(bytes);
    CArchive ar(&file, CArchive::load);
    // After the marker FF FE FF, the length 4 counts 16-bit units, not bytes. E9 becomes two
    // bytes, the pair D83D DE00 joins into one character of four bytes, and the lone D800 becomes
    // the replacement character EF BF BD.
    EXPECT_EQ(ar.ReadString().str(), "\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

// A length beyond what the file holds fails before anything is allocated for it.
TEST(CArchiveTest, StringLongerThanTheFileIsAnEndOfFileFailure)
{
    // clang-format off
    for (const std::string& bytes : {std::string("\x05" "abc", 4), std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF" "ab", 9),
                                     std::string("\xFF\xFE\xFF\x03" "ab\0c", 8)}) {
        // clang-format on
        CMemFile file = FileOf(bytes);
        // The inputs claim 5 bytes with 3 left, 0xFFFFFFFF bytes with 2 left, and 3 units (6
        // bytes) with 4 left.
        CArchive ar(&file, CArchive::load);
        try {
            ar.ReadString();
            FAIL();
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        }
    }
}

TEST(CArchiveTest, CountsUseTheShortFormBelow0xFFFF)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteCount(3);
        // 0xFFFF is itself the mark of the long form, so this value cannot be stored short: the
        // mark is followed by the count in four bytes, FF FF 00 00.
        ar.WriteCount(0xFFFF);
    }
    EXPECT_EQ(Bytes(file), std::string("\x03\x00\xFF\xFF\xFF\xFF\x00\x00", 8));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.ReadCount(), 3u);
    EXPECT_EQ(ar.ReadCount(), 0xFFFFu);
}

// Tags of a collection: a new class, an empty slot, the same class again by number.
TEST(CArchiveTest, ObjectTagsNumberClassesAndObjectsAsTheFrameworkDoes)
{
    // clang-format off
    std::string bytes("\xFF\xFF\x01\x00\x0C\x00" "CProjectCost", 18); // class 1, object 2
    bytes += std::string("\x00\x00", 2);                            // empty slot
    bytes += std::string("\x01\x80", 2);                            // class 1: object 3
    bytes += std::string("\xFF\xFF\x02\x00\x08\x00" "CTimeRec", 14); // class 4, object 5
    bytes += std::string("\x04\x80", 2);                            // class 4: object 6
    bytes += std::string("\xFF\x7F\x04\x00\x00\x80", 6);              // big tag of class 4
    // clang-format on
    CMemFile file = FileOf(bytes);
    CArchive ar(&file, CArchive::load);
    CString name;
    UINT schema = 0;
    // Classes and objects draw their numbers from one common sequence, so the second class gets 4,
    // after class 1 and objects 2 and 3.
    ASSERT_TRUE(ar.ReadObjectTag(name, schema));
    EXPECT_EQ(name, "CProjectCost");
    EXPECT_EQ(schema, 1u);
    EXPECT_EQ(ar.GetObjectSchema(), 1u);
    // An empty slot returns false and takes no number; otherwise the later class tags would be off
    // by one.
    EXPECT_FALSE(ar.ReadObjectTag(name, schema));
    // This tag holds only a class number, so the name has to come from the archive's own table.
    ASSERT_TRUE(ar.ReadObjectTag(name, schema));
    EXPECT_EQ(name, "CProjectCost");
    ASSERT_TRUE(ar.ReadObjectTag(name, schema));
    EXPECT_EQ(name, "CTimeRec");
    EXPECT_EQ(schema, 2u);
    ASSERT_TRUE(ar.ReadObjectTag(name, schema));
    EXPECT_EQ(name, "CTimeRec");
    // 0x7FFF says that a four-byte tag follows. In it the top bit marks a class, so 0x80000004 is
    // class 4 again.
    ASSERT_TRUE(ar.ReadObjectTag(name, schema));
    EXPECT_EQ(name, "CTimeRec");
}

// A tag may refer only to a class already met. A number that belongs to an object or to nothing is
// badIndex, in the two-byte as well as the four-byte form, and a class name of 64 characters is
// badClass.
TEST(CArchiveTest, SharedObjectsUnknownClassesAndLongNamesAreRejected)
{
    // clang-format off
    const struct {
        std::string bytes;
        int cause;
    } cases[] = {
        {std::string("\xFF\xFF\x01\x00\x01\x00" "A" "\x02\x00", 10), CArchiveException::badIndex}, // object 2 again
        {std::string("\x05\x80", 2), CArchiveException::badIndex},                                // class never met
        {std::string("\xFF\xFF\x01\x00\x01\x00" "A" "\x02\x80", 10), CArchiveException::badIndex}, // 2 is an object
        {std::string("\xFF\x7F\x02\x00\x00\x00", 6), CArchiveException::badIndex},
        {std::string("\xFF\xFF\x01\x00\x40\x00", 6) + std::string(64, 'x'), CArchiveException::badClass},
    };
    // clang-format on
    for (const auto& c : cases) {
        CMemFile file = FileOf(c.bytes);
        CArchive ar(&file, CArchive::load);
        CString name;
        UINT schema = 0;
        try {
            // Some cases begin with a valid tag that sets up the numbering, so tags are read until
            // one throws; the exception is the only way out of the loop.
            while (true)
                ar.ReadObjectTag(name, schema);
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
    }
}
