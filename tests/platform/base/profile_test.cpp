// The profile seam: integer and flag load rules.
#include <gtest/gtest.h>

#include "platform/base/Profile.h"

namespace {

// Gives each test an empty profile store and puts the former one back afterwards, so written
// values do not leak between tests.
class ProfileTest : public ::testing::Test {
protected:
    // A null store leaves an empty profile that can still be written and read; the answer is the
    // store it replaced.
    void SetUp() override { m_previous = qm::SetProfileStore(nullptr); }
    void TearDown() override { qm::SetProfileStore(m_previous); }
    std::shared_ptr<qm::ProfileStore> m_previous;
};

TEST_F(ProfileTest, IntegersRoundTripAndUnreadableTextGivesTheDefault)
{
    EXPECT_EQ(qm::GetProfileInt("Quillmark", "showCmd", 1), 1);
    qm::WriteProfileInt("Quillmark", "ptMinPositionX", -1);
    qm::WriteProfileInt("Quillmark", "rcNormalPositionRight", 812);
    EXPECT_EQ(qm::GetProfileInt("Quillmark", "ptMinPositionX", 0), -1);
    EXPECT_EQ(qm::GetProfileInt("Quillmark", "rcNormalPositionRight", 0), 812);
    // Sections keep their own values.
    EXPECT_EQ(qm::GetProfileInt("Settings", "rcNormalPositionRight", 5), 5);

    // A stored text that is not a whole number counts as missing, so "12x" gives the default 4 and
    // not 12.
    for (const char* bad : {"", "abc", "12x", " "}) {
        qm::WriteProfileString("Quillmark", "NumMRUFileList", bad);
        EXPECT_EQ(qm::GetProfileInt("Quillmark", "NumMRUFileList", 4), 4) << bad;
    }
}

TEST_F(ProfileTest, FlagsAreExactCaseSensitiveTexts)
{
    // One reader is on only for exactly "TRUE", the other off only for exactly "FALSE". Stored
    // "true" matches neither, so the first answers FALSE and the second TRUE.
    struct Case {
        const char* stored; // nullptr: missing
        BOOL onIfTrue;      // default "FALSE"
        BOOL offIfFalse;    // default "TRUE"
    };
    const Case cases[] = {
        {nullptr, FALSE, TRUE},  {"TRUE", TRUE, TRUE},   {"true", FALSE, TRUE},
        {"FALSE", FALSE, FALSE}, {"false", FALSE, TRUE}, {"", FALSE, TRUE},
    };
    for (const Case& c : cases) {
        // Starts each case with an empty store; otherwise a flag from an earlier case would be
        // found when none is stored.
        qm::SetProfileStore(nullptr);
        if (c.stored)
            qm::WriteProfileString("Quillmark", "Flag", c.stored);
        EXPECT_EQ(qm::GetProfileFlagOnIfTrue("Quillmark", "Flag", "FALSE"), c.onIfTrue) << (c.stored ? c.stored : "-");
        EXPECT_EQ(qm::GetProfileFlagOffIfFalse("Quillmark", "Flag", "TRUE"), c.offIfFalse)
            << (c.stored ? c.stored : "-");
    }
    // Flags are written in the upper-case form that both readers recognise.
    qm::WriteProfileFlag("Quillmark", "AutoSave", TRUE);
    EXPECT_EQ(qm::GetProfileString("Quillmark", "AutoSave"), "TRUE");
}

} // namespace
