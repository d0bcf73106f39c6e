// A document with the accounting job lists of a company served by ledgerhost in this process, a
// view that records the selection, and the export command's handling of a pending export, so
// that tests can run exports and their recovery as the program does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingProgress.h"
#include "TestFolder.h"
#include "accounting/CQuillmarkQB.h"
#include "platform/base/StringResource.h"
#include "records/CLedgerlyDoc.h"
#include "records/CQBSettings.h"
#include "records/CTimeRec.h"
#include "resources/ids/document.h"
#include "tests/records/DocumentFixture.h"
#include "tests/tools/LedgerHostFixture.h"
#include "tools/ledgerhost/CompanyData.h"

namespace qm::test {

// Records the selection the export makes, in order: "none", "only <id>", "add <id>".
class SelectionView : public FakeLedgerlyView {
public:
    void SelectRecordByID(const CTimeRec* record, BOOL clear) override
    {
        selection.push_back(std::string(clear ? "only " : "add ") + (record ? record->GetID().str() : "?"));
    }
    void SelectNone() override { selection.push_back("none"); }
    std::vector<std::string> selection;
};

class ExportFixture : public LedgerHostFixture {
protected:
    void SetUp() override
    {
        doc = std::make_unique<CLedgerlyDoc>();
        ASSERT_TRUE(doc->OnNewDocument());
        doc->AddView(&view);
        using ledgerhost::ListType;
        employeeID = company.AddEntry(ListType::Employee, "Pat Worker").listID;
        vendorID = company.AddEntry(ListType::Vendor, "Sub Contractor").listID;
        customerID = company.AddEntry(ListType::Customer, "Acme").listID;
        itemID = company.AddEntry(ListType::ItemService, "Consulting").listID;
        classID = company.AddEntry(ListType::Class, "Office").listID;
        wageID = company.AddEntry(ListType::PayrollItemWage, "Hourly").listID;
        FillJobLists(*doc);
    }
    void TearDown() override
    {
        // Its last view gone, the document closes itself.
        if (doc)
            doc->RemoveView(&view);
        (void)doc.release();
        LedgerHostFixture::TearDown();
    }

    // The job lists as a list query would have filled them.
    void FillJobLists(CLedgerlyDoc& d)
    {
        auto add = [&](int list, const char* name, const std::string& id, int type) {
            return d.AddJobEntry(list, CProjectCost(name, 0.0f, TRUE, id.c_str(), !id.empty(), type, 0));
        };
        employee = add(JOB_EMPLOYEE, "Pat Worker", employeeID, CProjectCost::ENTITY_EMPLOYEE);
        vendor = add(JOB_EMPLOYEE, "Sub Contractor", vendorID, CProjectCost::ENTITY_VENDOR);
        customer = add(JOB_CUSTOMER, "Acme", customerID, CProjectCost::ENTITY_CUSTOMER);
        item = add(JOB_ITEM, "Consulting", itemID, 0);
        itemClass = add(JOB_CLASS, "Office", classID, 0);
        wage = add(JOB_WAGE, "Hourly", wageID, 0);
        billable = add(JOB_BILLABLE, "Billable", "", 0);
        nonBillable = add(JOB_BILLABLE, "Non Billable", "", 0);
        notExported = d.AddJobEntry(JOB_EXPORTED, CProjectCost("Not Exported", 0.0f, TRUE, "", FALSE, 0, 0));
    }

    // A billable record of the employee for the customer, item and class, not exported.
    CTimeRec* AddRecord(CTimeSpan elapsed, const char* notes = "", const char* id = nullptr)
    {
        JobIndexes index{};
        index[JOB_EMPLOYEE] = employee;
        index[JOB_CUSTOMER] = customer;
        index[JOB_ITEM] = item;
        index[JOB_CLASS] = itemClass;
        index[JOB_BILLABLE] = billable;
        index[JOB_EXPORTED] = notExported;
        const CString recordID = id ? CString(id) : CTimeRec::CreateGuidString();
        auto* record =
            new CTimeRec(CTime(2026, 3, 5, 9, 15, 0), elapsed, CTimeSpan(0), index, 0, 0, 0, notes, recordID, *doc);
        doc->GetRecords().AddTail(record);
        return record;
    }

    std::string StateOf(const CTimeRec* record) const
    {
        CString name;
        doc->GetJobName(JOB_EXPORTED, record->m_jobIndex[JOB_EXPORTED], name);
        return name.str();
    }

    static void Fill(CObArray& array, const std::vector<CTimeRec*>& records)
    {
        for (CTimeRec* r : records)
            array.Add(r);
    }

    // The "Not Exported" records of the document, in order.
    std::vector<CTimeRec*> NotExportedRecords()
    {
        std::vector<CTimeRec*> found;
        for (POSITION pos = doc->GetFirstRecordPosition(); pos;) {
            auto* r = static_cast<CTimeRec*>(doc->GetRecords().GetNext(pos));
            if (IsNotExported(r->m_jobIndex[JOB_EXPORTED], doc.get()))
                found.push_back(r);
        }
        return found;
    }

    int Export(const std::vector<CTimeRec*>& records)
    {
        CObArray array;
        Fill(array, records);
        CQuillmarkQB session("", doc.get(), Settings(), &progress);
        return session.ExportTimeRecords(&array);
    }

    // The export command's settling of a pending export: the status check, and the records sent
    // back to "Not Exported" when the accounting program holds no reply for it.
    int SettlePending()
    {
        CQBSettings& settings = *Settings();
        const std::vector<CString> ids = settings.GetPendingRecordIDs();
        CObArray array;
        for (const CString& id : ids)
            array.Add(FindRecord(id));
        CQuillmarkQB session("", doc.get(), &settings, &progress);
        const int result = session.CheckExportStatus(&array, settings.GetPendingExportID());
        if (result == 228) {
            const int index = doc->FindJobByName(CString("Not Exported"), JOB_EXPORTED);
            for (const CString& id : ids)
                if (CTimeRec* r = FindRecord(id))
                    r->SetExportedIndex(index);
            settings.ClearPendingExport(doc.get());
        } else if (result == 0) {
            settings.ClearPendingExport(doc.get());
        }
        return result;
    }

    CTimeRec* FindRecord(const CString& id)
    {
        for (POSITION pos = doc->GetFirstRecordPosition(); pos;) {
            auto* r = static_cast<CTimeRec*>(doc->GetRecords().GetNext(pos));
            if (r->GetID() == id)
                return r;
        }
        return nullptr;
    }

    CQBSettings* Settings() const { return doc->GetQBSettings(); }

    ledgerhost::CompanyData company;
    std::string employeeID, vendorID, customerID, itemID, classID, wageID;
    int employee = 0, vendor = 0, customer = 0, item = 0, itemClass = 0, wage = 0;
    int billable = 0, nonBillable = 0, notExported = 0;
    SelectionView view;
    std::unique_ptr<CLedgerlyDoc> doc;
    RecordingProgress progress;
    ScopedDataHome home;
};

} // namespace qm::test
