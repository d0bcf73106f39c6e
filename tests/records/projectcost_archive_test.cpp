#include <gtest/gtest.h>

#include <string>

#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "records/CProjectCost.h"

namespace {

// The legacy archives hold an entry as its name (archive text) and its rate (4-byte float).
TEST(ProjectCostArchiveTest, NameAndRateInTheLegacyLayout)
{
    CProjectCost entry("Design", 75.0f, TRUE, "LID", TRUE, 1, 7);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        entry.Serialize(ar);
        ar.Close();
    }
    const std::string bytes(reinterpret_cast<const char*>(file.GetData().data()), file.GetData().size());
    EXPECT_EQ(bytes, std::string("\x06"
                                 "Design"
                                 "\x00\x00\x96\x42",
                                 11));

    // Loading takes the name as stored, beyond the setter's limit.
    CMemFile longFile;
    {
        CArchive ar(&longFile, CArchive::store);
        ar << CString('n', 300) << 2.5f;
        ar.Close();
    }
    longFile.SeekToBegin();
    CArchive in(&longFile, CArchive::load);
    CProjectCost loaded;
    loaded.Serialize(in);
    EXPECT_EQ(loaded.GetName().GetLength(), 300);
    EXPECT_EQ(loaded.m_rate, 2.5f);
}

} // namespace
