// What a save takes from the document's window: sort levels, column widths and order, the
// grid's saved view values and the child frame's placement.
#include <vector>

#include <gtest/gtest.h>

#include "DocumentFileFixtures.h"
#include "DocumentFixture.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/StringResource.h"
#include "platform/datatable/CDataTable.h"
#include "platform/datatable/DataTableCore.h"
#include "resources/ids/columns.h"
#include "records/DocumentFileLayout.h"
#include "records/FileBytes.h"

using namespace qm::file;

namespace {

// A view whose grid shows the document columns in reverse order, and whose frame is compact.
class GridView : public qm::test::FakeLedgerlyView {
public:
    // The table keeps a pointer to the core, so the core member has to be declared ahead of it.
    GridView() : table(&core)
    {
        Send(DTBM_SETCOLCOUNT, 23);
        SendText(DTBM_SETCOLNAME, 0, "POSITION");
        // Document column c goes to grid column 22 - c: column 0 lands at 22 with width 50, column
        // 21 at 1 with width 71. Grid column 0 is taken by POSITION, so no document column sits
        // there.
        for (int c = 0; c < 22; ++c) {
            const WPARAM g = static_cast<WPARAM>(22 - c);
            SendText(DTBM_SETCOLNAME, g, qm::LoadStringResource(qm::ids::kColumnNames[static_cast<size_t>(c)]));
            Send(DTBM_SETCOLWIDTH, g, 50 + c);
        }
        Send(DTBM_SETSTATEWORDA, 0x1111);
        Send(DTBM_SETSTATEWORDB, 0x2222);
        Send(DTBM_SETVIEWVALUE, 2, 333);
        Send(DTBM_SETVIEWVALUE, 6, -444);
        // Here the value comes first and the index second, the reverse of DTBM_SETVIEWVALUE: slot
        // 2 gets 5 and slot 3 gets 6, which the save test finds at offsets 184 and 186.
        Send(DTBM_SETVIEWWORD, 5, 2);
        Send(DTBM_SETVIEWWORD, 6, 3);
    }
    LONG Send(UINT m, WPARAM w = 0, LPARAM l = 0) { return table.SendTableMessage(m, w, l); }
    // The message carries a bare pointer to the characters, which for a temporary string is valid
    // only until the call returns.
    LONG SendText(UINT m, WPARAM w, const CString& t) { return Send(m, w, reinterpret_cast<LPARAM>(t.GetString())); }

    CDataTable* GetDataTable() override { return &table; }
    // The values differ from a new document's sort settings, so finding them in the file shows
    // that the save called this first.
    void SaveGridSortToDoc() override
    {
        // The cast needs the view to have been added to a CLedgerlyDoc before anything is saved.
        auto* doc = static_cast<CLedgerlyDoc*>(GetDocument());
        doc->m_sortUsed = {TRUE, FALSE, FALSE};
        doc->m_sortKey = {7, 0, 0};
        doc->m_sortAscending = {FALSE, TRUE, TRUE};
    }
    BOOL GetFramePlacement(WINDOWPLACEMENT& placement, BOOL& compact, RECT& compactRestore) override
    {
        placement.showCmd = SW_SHOWMAXIMIZED;
        placement.ptMinPosition = {-1, -1};
        placement.ptMaxPosition = {-4, -4};
        placement.rcNormalPosition = {30, 40, 330, 240};
        compact = TRUE;
        compactRestore = {10, 20, 810, 620};
        return TRUE;
    }

    // Declared before the table, so it is built first and destroyed last.
    qm::datatable::CDataTableCore core;
    CDataTable table;
};

} // namespace

using qm::test::Save;

class DocumentFileGridTest : public qm::test::DocumentTest {};

// NOTES is hidden, so its width must come from the document (140) and not from the grid, while its
// position still comes from the grid like that of the other columns.
TEST_F(DocumentFileGridTest, SaveReadsTheGridAndTheFrameBack)
{
    GridView view;
    doc.AddView(&view);
    doc.m_columnHidden[NOTES] = TRUE;
    doc.SetColumnWidth(NOTES, 140);

    const std::vector<BYTE> b = Save(doc);
    const BYTE* h = b.data();
    for (int c = 0; c < 22; ++c) {
        const auto i = static_cast<size_t>(c);
        EXPECT_EQ(h[1408 + i], 22 - c) << c;
        EXPECT_EQ(GetS16(h, 238 + 2 * i), c == NOTES ? 140 : 50 + c) << c;
    }
    EXPECT_EQ(doc.m_columnPosition[START_DATE], 22); // the document goes on with what it saved
    EXPECT_EQ(h[104], 0);
    EXPECT_EQ(h[110], 1);
    EXPECT_EQ(GetU16(h, 114), 7);

    EXPECT_EQ(h[124], 1);
    EXPECT_EQ(h[125], 3);
    EXPECT_EQ(GetS32(h, 128), -1);
    EXPECT_EQ(GetS32(h, 136), -4);
    EXPECT_EQ(GetS32(h, 144), 10); // compact: the rectangle it returns to
    EXPECT_EQ(GetS32(h, 156), 620);
    EXPECT_EQ(h[160], 1);
    EXPECT_EQ(GetS32(h, 164), 30); // where the compact window is now
    EXPECT_EQ(GetS32(h, 168), 40);

    // The two state words are stored in swapped order, B before A.
    EXPECT_EQ(GetU16(h, 172), 0x2222);
    EXPECT_EQ(GetU16(h, 174), 0x1111);
    EXPECT_EQ(GetS32(h, 176), 333);
    EXPECT_EQ(GetS32(h, 180), -444);
    EXPECT_EQ(GetU16(h, 184), 5);
    EXPECT_EQ(GetU16(h, 186), 6);
}

// Columns are matched by name. Renaming the CLIENT heading breaks the match, so the save writes
// position 0, which no matched column can have, and the document's width 77 instead of the grid's
// 50 + CLIENT.
TEST_F(DocumentFileGridTest, ColumnMissingFromTheGridGetsPositionZeroAndKeepsItsWidth)
{
    GridView view;
    doc.AddView(&view);
    view.SendText(DTBM_SETCOLNAME, 22 - CLIENT, "SOMETHING_ELSE");
    doc.SetColumnWidth(CLIENT, 77);
    const std::vector<BYTE> b = Save(doc);
    EXPECT_EQ(b[1408 + CLIENT], 0);
    EXPECT_EQ(GetS16(b.data(), 238 + 2 * CLIENT), 77);
}

// The save copies the last active record into the template, id included, and the header then
// carries the template's mark at 2660 and its job indexes from 2662.
TEST_F(DocumentFileGridTest, SaveMakesTheTemplateACopyOfTheLastStartedRecord)
{
    doc.AddJobEntry(JOB_CLIENT, CProjectCost("Acme", 0, TRUE, CString(), FALSE, 0, 0));
    const POSITION pos = AddRecord(600);
    auto* record = doc.GetRecordAt(pos);
    record->m_mark = 1;
    record->m_jobIndex[JOB_CLIENT] = 1;
    doc.SetLastActivePos(pos);
    const std::vector<BYTE> b = Save(doc);
    EXPECT_EQ(b[2660], 1);
    EXPECT_EQ(GetS16(b.data(), 2662 + 2 * JOB_CLIENT), 1);
    EXPECT_EQ(doc.m_template.m_id, record->m_id);
}
