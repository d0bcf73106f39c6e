// Every form of a dialog carries its template number and every control id the code reaches.
#include <QDialog>
#include <gtest/gtest.h>

#include "dialogs/CMarkRecordsDlg.h"
#include "dialogs/CSortDlg.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/DialogForms.h"
#include "resources/ids/MarkRecordsDlg.h"
#include "resources/ids/SortDlg.h"

namespace {

// Fills a bare QDialog from the template, without the dialog's own class, and looks up the ids in
// it. A failed build ends the helper at once, while a missing control is only recorded, so one run
// lists the missing ids together.
void ExpectForm(unsigned templateId, const std::vector<unsigned>& ids)
{
    QDialog dialog;
    ASSERT_TRUE(qm::ui::BuildDialogForm(templateId, dialog)) << templateId;
    EXPECT_EQ(qm::ui::ControlIdOf(&dialog), templateId);
    for (unsigned id : ids)
        EXPECT_NE(qm::ui::FindControl(&dialog, id), nullptr) << "template " << templateId << " control " << id;
}

TEST(DialogFormsTest, MarkSpecialHasEveryControl)
{
    CMarkSpecialDlg linkMe(nullptr); // the form registers with the dialog's code
    namespace ids = qm::idc::markspecial;
    std::vector<unsigned> all = {ids::kAnyStartDate,  ids::kBeginStartDate, ids::kEndStartDate, ids::kAnyStopDate,
                                 ids::kBeginStopDate, ids::kEndStopDate,    ids::kUnmarkOthers};
    // Three controls for each of the ten lists join the seven above: 7 + 10 * 3 = 37 ids.
    for (int list = 0; list < 10; ++list)
        all.insert(all.end(), {ids::kAnyList[list], ids::kSortedBox[list], ids::kUnsortedBox[list]});
    ExpectForm(ids::kTemplate, all);
}

TEST(DialogFormsTest, SortHasEveryControl)
{
    CSortDlg linkMe;
    namespace ids = qm::idc::sort;
    std::vector<unsigned> all = {ids::kSortChevron, ids::kHeaderClickSort};
    // Five controls per sort level join the two above: 2 + 3 * 5 = 17 ids to find.
    for (int level = 0; level < 3; ++level)
        all.insert(all.end(), {ids::kUseLevel[level], ids::kLevelBox[level], ids::kAscending[level],
                               ids::kDescending[level], ids::kCaseInsensitive[level]});
    ExpectForm(ids::kTemplate, all);
}

} // namespace
