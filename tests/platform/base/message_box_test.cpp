/*
 * Checks message boxes through a recorder that answers in place of a user, and the string
 * resources that supply their texts.
 */
#include "platform/base/MessageBox.h"

#include <gtest/gtest.h>

#include "support/MessageBoxRecorder.h"
#include "resources/ids/platform.h"
#include "platform/base/StringResource.h"

TEST(MessageBoxTest, RecorderSeesTextsAndGivesScriptedThenDefaultAnswers)
{
    qm::test::MessageBoxRecorder boxes;
    // Scripted answers are used up first: the single IDNO serves the first box, and later boxes
    // get their default button, which is Cancel as the third of Yes, No and Cancel.
    boxes.ScriptAnswers({IDNO});
    EXPECT_EQ(AfxMessageBox("Save?", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(AfxMessageBox("Again?", MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
    EXPECT_EQ(AfxMessageBox(qm::ids::kUntitled), IDOK);
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[0].type, MB_YESNOCANCEL);
    EXPECT_EQ(boxes.Texts()[2], "Untitled");
}

TEST(MessageBoxTest, DefaultAnswerFollowsTheDefaultButton)
{
    EXPECT_EQ(qm::DefaultMessageBoxAnswer(MB_OK), IDOK);
    EXPECT_EQ(qm::DefaultMessageBoxAnswer(MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(qm::DefaultMessageBoxAnswer(MB_ABORTRETRYIGNORE | MB_DEFBUTTON3), IDIGNORE);
    EXPECT_EQ(qm::DefaultMessageBoxAnswer(MB_RETRYCANCEL | MB_ICONSTOP), IDRETRY);
}

TEST(StringResourceTest, LoadsAndFormatsTexts)
{
    EXPECT_EQ(qm::LoadStringResource(qm::ids::kUntitled), "Untitled");
    // An unknown id gives an empty text.
    EXPECT_TRUE(qm::LoadStringResource(4000000000u).IsEmpty());
    CString text;
    AfxFormatString1(text, qm::ids::kAskToSave, "Week 12.qk");
    EXPECT_EQ(text, "Save changes to Week 12.qk?");
    const LPCTSTR two[] = {"A", "B"};
    // %3 has no matching argument and vanishes, while a percent sign without a digit stays.
    EXPECT_EQ(qm::FormatPlaceholders("%2-%1-%3%", two, 2), "B-A-%");
}
