// The rules by which a loaded header becomes document settings.
#include <functional>

#include <gtest/gtest.h>

#include "records/DocumentHeaderRules.h"

using namespace qm::file;

namespace {

// Settings of a new document, in header form (as far as these tests need them).
DocumentHeader NewSettings()
{
    // These values are the baseline of the tests below: a field that the rules refuse is
    // recognised by still holding its value from here.
    DocumentHeader s;
    // Mode 1 tells two outcomes apart. An out-of-range mode in the file loads as 0, whereas a
    // value that was merely ignored would leave 1.
    s.roundingMode = 1;
    s.customStep = 5;
    s.sortAscending = {1, 1, 1};
    s.headerClickSort = 1;
    s.gridStateA = s.gridStateB = 0xFFFF;
    s.gridViewWord2 = s.gridViewWord3 = 1;
    s.columnWidth.fill(33);
    // In the default order column 0 has position 1 and column 13 has position 22; the case with a
    // valid permutation exchanges these two.
    s.columnPosition = DefaultGridPositions();
    s.fontWeight = 400;
    s.columnPrintWidth.fill(14);
    // The two alignments accept different values. For data, 0x40 replaces this 0x80 and 0x41 does
    // not; for headers, 0x200 is taken, but 0x80 is refused although data columns use it.
    s.columnDataAlign[6] = 0x80;
    s.columnHeaderAlign[0] = 0x100;
    return s;
}

// The file starts equal to the settings, so after one edit a changed setting can come only from
// that edit. The native byte order is needed because the rules take far fewer fields from a
// swapped file.
DocumentHeader NativeFile()
{
    DocumentHeader f = NewSettings();
    f.byteOrder = kNativeByteOrder;
    return f;
}

} // namespace

// Each row edits one file header and checks the settings it leads to. Bad values end in two ways:
// some are replaced by a fixed value, as rounding mode 5 by 0, and others are not taken, as weight
// 1000, which leaves 400. Positions and sort levels stand or fall as a group: a single position of
// 0 or 23 gives the default order for all columns, and a used level 2 with key 23 also discards
// the valid level 1.
TEST(DocumentHeaderRulesTest, OutOfRangeValuesLoadAsTheRulesSay)
{
    // clang-format off
    struct Case {
        // Printed when the row fails, since the loop gives no other hint of which case it was.
        const char* what;
        // Changes the file header before the rules run. The position cases also exchange two valid
        // positions, so taking over just the valid ones would not pass as the default order.
        std::function<void(DocumentHeader&)> edit;
        // Looks at the settings after the rules have run, not at the file header.
        std::function<bool(const DocumentHeader&)> expect;
    } cases[] = {
        {"rounding mode 5 gives 0", [](auto& f) { f.roundingMode = 5; }, [](auto& s) { return s.roundingMode == 0; }},
        {"rounding mode 4 kept", [](auto& f) { f.roundingMode = 4; }, [](auto& s) { return s.roundingMode == 4; }},
        {"custom step 4 gives 5", [](auto& f) { f.customStep = 4; }, [](auto& s) { return s.customStep == 5; }},
        {"custom step 101 gives 5", [](auto& f) { f.customStep = 101; }, [](auto& s) { return s.customStep == 5; }},
        {"custom step 100 kept", [](auto& f) { f.customStep = 100; }, [](auto& s) { return s.customStep == 100; }},
        {"rate-source list 10 gives 0", [](auto& f) { f.rateSourceList = 10; }, [](auto& s) { return s.rateSourceList == 0; }},
        {"rate-source list 9 kept", [](auto& f) { f.rateSourceList = 9; }, [](auto& s) { return s.rateSourceList == 9; }},
        {"totals mode 3 gives 0", [](auto& f) { f.totalsMode = 3; }, [](auto& s) { return s.totalsMode == 0; }},
        {"totals mode 2 kept", [](auto& f) { f.totalsMode = 2; }, [](auto& s) { return s.totalsMode == 2; }},
        {"budget filter 12 not taken", [](auto& f) { f.budgetFilter = 12; }, [](auto& s) { return s.budgetFilter == 0; }},
        {"budget filter 11 taken", [](auto& f) { f.budgetFilter = 11; }, [](auto& s) { return s.budgetFilter == 11; }},
        {"budget display 2 not taken", [](auto& f) { f.budgetRemaining = 2; }, [](auto& s) { return s.budgetRemaining == 0; }},
        {"weight 1000 not taken", [](auto& f) { f.fontWeight = 1000; }, [](auto& s) { return s.fontWeight == 400; }},
        {"weight -1 not taken", [](auto& f) { f.fontWeight = -1; }, [](auto& s) { return s.fontWeight == 400; }},
        {"weight 900 taken", [](auto& f) { f.fontWeight = 900; }, [](auto& s) { return s.fontWeight == 900; }},
        {"print width 1000 not taken", [](auto& f) { f.columnPrintWidth[3] = 1000; },
         [](auto& s) { return s.columnPrintWidth[3] == 14; }},
        {"print width 999 taken", [](auto& f) { f.columnPrintWidth[3] = 999; },
         [](auto& s) { return s.columnPrintWidth[3] == 999; }},
        {"negative grid width not taken", [](auto& f) { f.columnWidth[2] = -3; }, [](auto& s) { return s.columnWidth[2] == 33; }},
        {"grid width 0 taken", [](auto& f) { f.columnWidth[2] = 0; }, [](auto& s) { return s.columnWidth[2] == 0; }},
        {"data alignment 0x41 not taken", [](auto& f) { f.columnDataAlign[6] = 0x41; },
         [](auto& s) { return s.columnDataAlign[6] == 0x80; }},
        {"data alignment 0x40 taken", [](auto& f) { f.columnDataAlign[6] = 0x40; },
         [](auto& s) { return s.columnDataAlign[6] == 0x40; }},
        {"header alignment 0x80 not taken", [](auto& f) { f.columnHeaderAlign[0] = 0x80; },
         [](auto& s) { return s.columnHeaderAlign[0] == 0x100; }},
        {"header alignment 0x200 taken", [](auto& f) { f.columnHeaderAlign[0] = 0x200; },
         [](auto& s) { return s.columnHeaderAlign[0] == 0x200; }},
        {"two columns at position 5 give the default order",
         [](auto& f) { f.columnPosition[0] = 5; f.columnPosition[4] = 5; f.columnPosition[12] = 1; },
         [](auto& s) { return s.columnPosition == DefaultGridPositions(); }},
        {"position 0 gives the default order",
         [](auto& f) { std::swap(f.columnPosition[0], f.columnPosition[1]); f.columnPosition[7] = 0; },
         [](auto& s) { return s.columnPosition == DefaultGridPositions(); }},
        {"position 23 gives the default order",
         [](auto& f) { std::swap(f.columnPosition[0], f.columnPosition[1]); f.columnPosition[7] = 23; },
         [](auto& s) { return s.columnPosition == DefaultGridPositions(); }},
        {"a valid permutation is taken", [](auto& f) { std::swap(f.columnPosition[0], f.columnPosition[13]); },
         [](auto& s) { return s.columnPosition[0] == 22 && s.columnPosition[13] == 1; }},
        {"a used sort level with key 23 takes no sort level",
         [](auto& f) { f.sortUsed = {1, 1, 0}; f.sortKey = {4, 23, 0}; f.sortAscending = {0, 0, 0}; },
         [](auto& s) { return s.sortUsed[0] == 0 && s.sortKey[0] == 0 && s.sortAscending[0] == 1; }},
        {"an unused sort level's key does not matter",
         [](auto& f) { f.sortUsed = {1, 0, 0}; f.sortKey = {4, 99, 0}; f.sortNoCase = {1, 0, 1}; },
         [](auto& s) { return s.sortUsed[0] == 1 && s.sortKey[1] == 99 && s.sortNoCase[2] == 1; }},
        {"show state 12 is not taken", [](auto& f) { f.placementFromWindow = 1; f.showState = 12; },
         [](auto& s) { return s.showState == 1; }},
        {"placement not from a window is not taken",
         [](auto& f) { f.placementFromWindow = 0; f.showState = 3; f.normalRect = {1, 2, 3, 4}; },
         [](auto& s) { return s.showState == 1 && s.normalRect == FileRect{}; }},
        {"compact state is taken without a placement",
         [](auto& f) { f.placementFromWindow = 0; f.compact = 1; f.compactPosition = {5, 6}; f.gridStateA = 7; },
         [](auto& s) { return s.compact == 1 && s.compactPosition == FilePoint{5, 6} && s.gridStateA == 7; }},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Both headers are built anew for each row, so no case sees the edits or results of an
        // earlier one.
        DocumentHeader file = NativeFile();
        c.edit(file);
        DocumentHeader settings = NewSettings();
        ApplyHeaderRules(file, settings);
        EXPECT_TRUE(c.expect(settings)) << c.what;
    }
}

// The flag needs both a minimised show state, 2, and a stored position. The three calls share one
// settings object, but the test looks only at the result each call returns.
TEST(DocumentHeaderRulesTest, MinimisedPlacementWithAStoredPositionSetsTheFlag)
{
    DocumentHeader file = NativeFile();
    file.placementFromWindow = 1;
    file.showState = 2;
    file.minPosition = {40, 50};
    DocumentHeader settings = NewSettings();
    HeaderLoadResult r = ApplyHeaderRules(file, settings);
    EXPECT_TRUE(r.placementTaken);
    EXPECT_TRUE(r.setMinPosition);

    // A position of -1, -1 counts as none stored, so the flag stays off although the window is
    // still minimised.
    file.minPosition = {-1, -1};
    r = ApplyHeaderRules(file, settings);
    EXPECT_FALSE(r.setMinPosition);
    // Now the position is valid again but the show state is not minimised, which alone is enough
    // to keep the flag off.
    file.showState = 1;
    file.minPosition = {40, 50};
    r = ApplyHeaderRules(file, settings);
    EXPECT_FALSE(r.setMinPosition);
}

// The fields set first are taken from files of either byte order. The later ones hold values that
// differ from the settings, so taking one of them by mistake would show.
TEST(DocumentHeaderRulesTest, ByteSwappedFilesSupplyOnlyTheFieldsOfBothOrders)
{
    DocumentHeader file = NativeFile();
    file.byteOrder = 1;
    file.reservedWord = 77;
    file.sortUsed = {1, 0, 0};
    file.sortKey = {9, 0, 0};
    file.totalsMode = 1;
    file.budgetExpenses = 1;
    file.budgetShow = 1;
    file.timeBudgetSeconds = 3600;
    // The budget counts ten-thousandths, so this is 500.
    file.chargeBudget = 5000000;
    // Native-only values that must not be taken.
    file.roundingMode = 3;
    file.columnWidth.fill(99);
    file.headerClickSort = 0;
    // With show state 3 this would be a usable placement in a native file; here placementTaken
    // must still come back false.
    file.placementFromWindow = 1;
    file.showState = 3;
    file.fontWeight = 700;
    file.defaultsSource = 0;
    file.budgetFilter = 3;
    file.templateMark = 1;

    DocumentHeader settings = NewSettings();
    // Set to 1 so that the file's 0 would be noticed if it were taken.
    settings.defaultsSource = 1;
    const HeaderLoadResult r = ApplyHeaderRules(file, settings);
    EXPECT_EQ(settings.reservedWord, 77u);
    EXPECT_EQ(settings.sortKey[0], 9);
    EXPECT_EQ(settings.totalsMode, 1);
    EXPECT_EQ(settings.budgetExpenses, 1);
    EXPECT_EQ(settings.budgetShow, 1);
    EXPECT_EQ(settings.timeBudgetSeconds, 3600);
    EXPECT_EQ(settings.chargeBudget, 5000000);

    EXPECT_EQ(settings.roundingMode, 1);
    EXPECT_EQ(settings.columnWidth[0], 33);
    EXPECT_EQ(settings.headerClickSort, 1);
    EXPECT_FALSE(r.placementTaken);
    EXPECT_EQ(settings.showState, 1);
    EXPECT_EQ(settings.fontWeight, 400);
    EXPECT_EQ(settings.defaultsSource, 1);
    EXPECT_EQ(settings.budgetFilter, 0);
    EXPECT_EQ(settings.templateMark, 0);
}

// The text ends at its first zero byte, and what follows in the file is dropped rather than
// copied.
TEST(DocumentHeaderRulesTest, ReservedTextIsTakenUpToItsFirstNul)
{
    DocumentHeader file = NativeFile();
    file.reservedText.fill('x');
    // Bytes 6 onwards still hold 'x' in the file, so copying the whole array would fail the check
    // below.
    file.reservedText[5] = 0;
    DocumentHeader settings = NewSettings();
    ApplyHeaderRules(file, settings);
    // Indexes 0 to 4 keep 'x', and the rest up to the end of the array must be zero.
    for (size_t i = 0; i < settings.reservedText.size(); ++i)
        EXPECT_EQ(settings.reservedText[i], i < 5 ? 'x' : 0) << i;
}
