/*
 * Checks CFile against the real disk and CMemFile against the same reading, writing and seeking
 * rules. The large test writes and reads a known pattern in uneven pieces, so that the file's
 * buffer is crossed at many offsets, and then compares with the bytes on disk. The others cover
 * failures: opening, writing in the wrong mode, seeking before the start, and a full disk.
 */
#include "platform/base/CFile.h"

#include <gtest/gtest.h>

#include <numeric>
#include <unistd.h>
#include <vector>

#include "support/TempDir.h"

namespace {

std::vector<BYTE> Pattern(size_t size)
{
    std::vector<BYTE> bytes(size);
    // Stepping by 7 alone would repeat every 256 bytes; i / 251 shifts the pattern so that
    // misplaced blocks show. Byte 0 is 0, while byte 256 is 1792 + 1, cut to 1.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<BYTE>(i * 7 + i / 251);
    return bytes;
}

} // namespace

// Small writes and reads cross the file's buffer; positions and lengths must include what it holds.
TEST(CFileTest, BufferedWritesSeeksAndReadsAgreeWithTheDisk)
{
    qm::test::TempDir dir;
    const std::string path = dir.File("data.bin");
    const std::vector<BYTE> bytes = Pattern(200000);
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
        // 37 does not divide 200000, so the last write has only 15 bytes.
        for (size_t i = 0; i < bytes.size(); i += 37)
            file.Write(bytes.data() + i, static_cast<UINT>(std::min<size_t>(37, bytes.size() - i)));
        EXPECT_EQ(file.GetPosition(), bytes.size());
        EXPECT_EQ(file.GetLength(), bytes.size());

        // Overwrite in the middle, then read around the change.
        file.Seek(100000, CFile::begin);
        const BYTE marker[3] = {1, 2, 3};
        file.Write(marker, 3);
        // The write ended at 100003, so this lands on 99998: two old bytes, the three markers,
        // then old bytes again from around[5].
        file.Seek(-5, CFile::current);
        BYTE around[8] = {};
        ASSERT_EQ(file.Read(around, 8), 8u);
        EXPECT_EQ(around[0], bytes[99998]);
        EXPECT_EQ(around[2], 1);
        EXPECT_EQ(around[4], 3);
        EXPECT_EQ(around[5], bytes[100003]);
        file.Close();
    }
    std::string onDisk = qm::test::ReadWholeFile(path);
    ASSERT_EQ(onDisk.size(), bytes.size());
    std::vector<BYTE> expected = bytes;
    expected[100000] = 1;
    expected[100001] = 2;
    expected[100002] = 3;
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), reinterpret_cast<const BYTE*>(onDisk.data())));

    CFile file(path.c_str(), CFile::modeRead);
    // Ten spare bytes let the final read ask for more than is left and come back short.
    std::vector<BYTE> back(bytes.size() + 10);
    UINT got = 0;
    // The first three reads take 70256 bytes. The last asks for 129754, limited by the space in
    // back, and gets the remaining 129744.
    for (UINT chunk : {1u, 255u, 70000u, 300000u})
        got += file.Read(back.data() + got, std::min<UINT>(chunk, static_cast<UINT>(back.size()) - got));
    EXPECT_EQ(got, bytes.size()); // short only at the end
    // At the end of the file Read answers 0 and does not throw.
    EXPECT_EQ(file.Read(back.data(), 4), 0u);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), back.begin()));
}

TEST(CFileTest, OpenFailureNamesTheFileAndItsCause)
{
    qm::test::TempDir dir;
    const std::string path = dir.File("missing.qk");
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(path.c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.GetErrorText(), CString(path + " could not be found."));

    // The same error object is used again, so a failing Open must overwrite the earlier cause.
    EXPECT_FALSE(file.Open(dir.Path().c_str(), CFile::modeRead, &error)); // a folder is no file
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    // The constructor has no error parameter and reports the same failure by throwing.
    EXPECT_THROW(CFile(path.c_str(), CFile::modeRead), CFileException);
}

TEST(CFileTest, WritingAFileOpenedForReadingThrows)
{
    qm::test::TempDir dir;
    const std::string path = dir.File("read.bin");
    qm::test::WriteWholeFile(path, "abc");
    CFile file(path.c_str(), CFile::modeRead);
    // The refusal has to come from Write itself, not later when a buffer is emptied.
    EXPECT_THROW(file.Write("x", 1), CFileException);
    EXPECT_EQ(qm::test::ReadWholeFile(path), "abc");
}

TEST(CMemFileTest, ReadsWritesAndSeeksLikeAFile)
{
    CMemFile file;
    file.Write("hello", 5);
    file.Seek(1, CFile::begin);
    file.Write("EL", 2);
    EXPECT_EQ(file.GetLength(), 5u);
    file.SeekToBegin();
    char text[8] = {};
    EXPECT_EQ(file.Read(text, 8), 5u);
    EXPECT_STREQ(text, "hELlo");
    // Six back from the end of five bytes would be position -1.
    EXPECT_THROW(file.Seek(-6, CFile::end), CFileException);
}

// Buffered bytes that cannot be written are reported when they leave the buffer, never lost
// silently.
TEST(CFileTest, AFullDiskIsReportedByCloseAndFlush)
{
    // On Linux this device opens normally and fails each write for lack of space.
    if (::access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    CFile file("/dev/full", CFile::modeWrite);
    file.Write("some bytes", 10); // held in the buffer
    try {
        file.Close();
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
        EXPECT_EQ(e.GetErrorText(), "The disk is full; /dev/full could not be written.");
    }
    // A failed Close still leaves the file closed.
    EXPECT_FALSE(file.IsOpen());

    CFile again("/dev/full", CFile::modeWrite);
    again.Write("x", 1);
    EXPECT_THROW(again.Flush(), CFileException);
}
