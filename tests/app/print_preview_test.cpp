// Print Preview of the Time Table: the preview window's pages, the job's end, and a message that
// is shown once however often the preview draws its pages.
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

#include "PrintFixture.h"
#include "resources/ids/commands.h"

namespace {

class PrintPreviewTest : public PrintFixture {
protected:
    void SetUp() override
    {
        PrintFixture::SetUp();
        m_previousPreview = qm::SetPrintPreviewHandler([this](QPrintPreviewDialog& dialog) {
            auto* widget = dialog.findChild<QPrintPreviewWidget*>();
            ASSERT_NE(widget, nullptr);
            // The fit-to-width zoom can keep the offscreen window relaying itself out.
            widget->setZoomMode(QPrintPreviewWidget::CustomZoom);
            dialog.resize(900, 700);
            dialog.show();
            Settle();
            m_previewPages = widget->pageCount();
            // Repaints, and a page set-up change that draws every page again.
            for (int i = 0; i < 3; ++i) {
                widget->update();
                Settle();
            }
            widget->updatePreview();
            Settle();
            m_pagesWhilePreviewing = ActiveView()->PageTable().size();
            dialog.close();
        });
    }
    void TearDown() override
    {
        qm::SetPrintPreviewHandler(m_previousPreview);
        PrintFixture::TearDown();
    }

    qm::PrintPreviewHandler m_previousPreview;
    int m_previewPages = -1;
    size_t m_pagesWhilePreviewing = 0;
};

TEST_F(PrintPreviewTest, PreviewShowsThePagesWithoutThePrintDialog)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    for (int i = 0; i < 12; ++i) {
        POSITION pos;
        doc->AddNewRecord(pos);
    }
    view->ClearTable();
    ASSERT_TRUE(view->LoadTimeTable());
    UsePageHolding(*doc, 10);
    AcceptPrintPreferences();
    Main()->RouteCommand(qm::cmd::kFilePrintPreview);
    Settle();
    EXPECT_EQ(m_printDialogs, 0);
    EXPECT_EQ(m_previewPages, 2);
    EXPECT_EQ(m_pagesWhilePreviewing, 2u);
    // The job has ended with the preview.
    EXPECT_TRUE(view->PageTable().empty());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(PrintPreviewTest, NothingSelectedIsSaidOnceInAPreview)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    doc->m_printPageHeader = FALSE;
    doc->m_printColumnNames = FALSE;
    doc->m_printTotals = FALSE;
    AcceptPrintPreferences();
    Main()->RouteCommand(qm::cmd::kFilePrintPreview);
    Settle();
    EXPECT_EQ(m_previewPages, 1);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], "No Column Data, Header, Column Titles or Totals were selected to be printed.");
    // A new preview says it again.
    AcceptPrintPreferences();
    Main()->RouteCommand(qm::cmd::kFilePrintPreview);
    Settle();
    EXPECT_EQ(m_messages.size(), 2u);
}

} // namespace

namespace {

TEST_F(PrintPreviewTest, EndOfPreviewRestoresAMinimisedWindow)
{
    CFormDlg* view = NewDocument();
    CChildFrame* frame = view->GetChildFrame();
    frame->showMinimized();
    Settle();
    ASSERT_TRUE(frame->isMinimized());
    AcceptPrintPreferences();
    Main()->RouteCommand(qm::cmd::kFilePrintPreview);
    Settle();
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_EQ(m_previewPages, 1);
}

} // namespace
