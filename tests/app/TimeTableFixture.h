// A started application with pinned locale, clock and record IDs, and helpers that read the Time
// Table of a document window by internal column name.
#pragma once

#include <string>

#include "AppFixture.h"
#include "app/CChildFrame.h"
#include "app/CFormDlg.h"
#include "platform/datatable/widget/CDataTableWidget.h"
#include "records/CLedgerlyDoc.h"
#include "support/PinnedLocales.h"
#include "support/ScopedClock.h"

class TimeTableFixture : public AppFixture {
protected:
    // 2003-12-17 17:45:31 in New York.
    static constexpr std::int64_t kStart = 1071701131;

    void SetUp() override
    {
        AppFixture::SetUp();
        Start();
    }

    // A new document's window and view.
    CFormDlg* NewDocument()
    {
        m_app->OnFileNew();
        Settle();
        return ActiveView();
    }

    CFormDlg* ActiveView() const
    {
        auto* frame = dynamic_cast<CChildFrame*>(Main()->MDIGetActive());
        return frame ? frame->GetFormView() : nullptr;
    }

public:
    static qm::datatable::CDataTableCore& Core(CFormDlg* view) { return view->GridWidget()->Core(); }

    // The grid column number of an internal name; -1 when none.
    static int ColumnOf(CFormDlg* view, const char* name)
    {
        auto& core = Core(view);
        for (int n = 0; n < core.ColumnCount(); ++n)
            if (core.Column(n).name == name)
                return n;
        return -1;
    }

    static std::string Cell(CFormDlg* view, int row, const char* name)
    {
        return Core(view).CellText(row, ColumnOf(view, name));
    }

    static std::int64_t Number(CFormDlg* view, int row, const char* name)
    {
        return Core(view).CellNumber(row, ColumnOf(view, name));
    }

protected:
    qm::test::ScopedLocale m_locale{"en_US"};
    qm::test::ScopedClock m_clock{kStart};
    qm::test::ScopedGuidSequence m_guids;
};
