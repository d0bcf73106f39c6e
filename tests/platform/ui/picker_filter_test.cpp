// The file pickers' filters made from the framework's filter strings.
#include <gtest/gtest.h>

#include "platform/ui/QtPrompts.h"

// Checks that label and pattern pairs, split by bars and ended by two, become trimmed labels
// joined by ";;", with "*.*" turned into "*", while an empty string stays empty.
TEST(PickerFilterTest, NamesAreJoinedAndAllFilesMatchesNamesWithoutADot)
{
    const struct {
        const char* framework;
        const char* picker;
    } cases[] = {
        {"Text Files (*.txt) |*.txt| All Files (*.*) |*.*||", "Text Files (*.txt);;All Files (*)"},
        {"Quillmark Files (*.qk) |*.qk| Quillmark Lite Files (*.qkl) |*.qkl| All Files (*.*) |*.*||",
         "Quillmark Files (*.qk);;Quillmark Lite Files (*.qkl);;All Files (*)"},
        {"Text Files (*.txt)|*.txt||", "Text Files (*.txt)"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qm::PickerFilter(c.framework).toStdString(), c.picker) << c.framework;
}
