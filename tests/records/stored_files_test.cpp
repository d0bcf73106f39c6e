// Documents of the current format from stored files laid down byte by byte
// (data/build_current_files.py), not by this program's writer: what they hold once opened, and a
// save that gives back the same bytes.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "DocumentFileFixtures.h"
#include "DocumentFixture.h"
#include "platform/base/CException.h"
#include "records/CQBSettings.h"
#include "records/DocumentColumns.h"
#include "support/MessageBoxRecorder.h"

namespace {

// This is built before main from a folder path fixed at compile time, so the tests find their
// files whatever directory they are started from.
const std::filesystem::path kStoredFolder = std::filesystem::path(QM_TEST_DATA_DIR) / "current";

// A missing file throws std::runtime_error, which the handlers for CUserException in this file do
// not catch. The test then fails with the path named, instead of the absence passing for a
// document that was refused.
std::vector<BYTE> StoredBytes(const std::filesystem::path& path)
{
    // Binary mode keeps line-end bytes as they are; the offsets compared later depend on that.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("no stored file " + path.string());
    // Stream-buffer iterators hand over each byte, whereas formatted stream iterators would skip
    // bytes that look like blanks.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first offset at which two byte strings differ, for a message that points at the field.
size_t FirstDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b)
{
    // The walk ends at the shorter string, so when one is a prefix of the other the answer is the
    // shorter length: 3 bytes against the same 3 and two more give 3. Equal strings give their
    // common size.
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return i;
}

} // namespace

class StoredFileTest : public qm::test::DocumentTest {
protected:
    // Returns false only for the exception the reader raises on purpose; anything else escapes and
    // fails the test. The document is not replaced between calls, so a second Open loads over what
    // the first one left.
    bool Open(const char* name)
    {
        // Cleared first, so that what Shown() holds afterwards belongs to this load alone.
        boxes.Clear();
        try {
            qm::test::Load(doc, StoredBytes(kStoredFolder / name));
            return true;
        } catch (const CUserException&) {
            return false;
        }
    }
    // Walks the list from its head, since records are reached by position and not by number.
    // Running off the end throws instead of dereferencing a null position. The reference points
    // into the document, so it must not be used after another load.
    CTimeRec& Record(int index)
    {
        POSITION pos = doc.GetFirstRecordPosition();
        for (int i = 0; i < index && pos; ++i)
            doc.GetRecords().GetNext(pos);
        CTimeRec* record = pos ? doc.GetRecordAt(pos) : nullptr;
        if (!record)
            throw std::out_of_range("no record there");
        return *record;
    }
    CString Name(int list, int slot)
    {
        CProjectCost* entry = doc.GetJobEntry(list, slot);
        return entry ? entry->m_name : CString("<empty>");
    }

    qm::test::MessageBoxRecorder boxes;
};

TEST_F(StoredFileTest, ANewDocumentSavesTheStoredNewDocument)
{
    // Nothing is opened here: the fixture's document is saved just as it was set up, which pins
    // the defaults of every field that gets written.
    const std::vector<BYTE> stored = StoredBytes(kStoredFolder / "new-document.qk");
    const std::vector<BYTE> saved = qm::test::Save(doc);
    EXPECT_EQ(saved.size(), stored.size());
    EXPECT_TRUE(saved == stored) << "first difference at offset " << FirstDifference(saved, stored);
}

TEST_F(StoredFileTest, AnOpenedFileSavesBackByteForByte)
{
    // Both files go through the same document, so anything of the first that survives the second
    // load and is written out shows up as a byte difference.
    for (const char* name : {"new-document.qk", "records.qk"}) {
        ASSERT_TRUE(Open(name)) << name;
        const std::vector<BYTE> stored = StoredBytes(kStoredFolder / name);
        const std::vector<BYTE> saved = qm::test::Save(doc);
        EXPECT_EQ(saved.size(), stored.size()) << name;
        // The vectors are compared as one bool, which keeps a failure from printing both files;
        // the offset says where to look.
        EXPECT_TRUE(saved == stored) << name << ": first difference at offset " << FirstDifference(saved, stored);
    }
}

TEST_F(StoredFileTest, TheRecordsFileOpensWithItsListsRecordsAndSettings)
{
    ASSERT_TRUE(Open("records.qk"));
    // Opening must also be silent, as a file could load and still have put up a warning.
    EXPECT_TRUE(boxes.Shown().empty());

    EXPECT_EQ(Name(JOB_PROJECT, 1), "Roof");
    EXPECT_EQ(doc.GetJobEntry(JOB_PROJECT, 1)->m_rate, 45.5f);
    EXPECT_EQ(Name(JOB_PROJECT, 2), "Garden");
    EXPECT_FALSE(doc.GetJobEntry(JOB_PROJECT, 2)->m_active);
    EXPECT_EQ(Name(JOB_CLIENT, 1), "Ms Adler");
    EXPECT_EQ(doc.m_jobLists[JOB_CATEGORY].GetSize(), 1);

    ASSERT_EQ(doc.GetRecords().GetCount(), 3);
    const CTimeRec& first = Record(0);
    EXPECT_EQ(first.m_start, CTime(2024, 3, 4, 9, 0, 0));
    // 5400 seconds is 1:30 of elapsed time, and the paused 600 seconds is ten minutes, held in a
    // field of its own.
    EXPECT_EQ(first.m_elapsed.GetTotalSeconds(), 5400);
    EXPECT_EQ(first.m_paused.GetTotalSeconds(), 600);
    EXPECT_EQ(first.m_notes, "pruned the hedge");
    EXPECT_EQ(first.m_hourlyRate, 30.0f);
    EXPECT_EQ(first.m_expense, 4.5f);
    EXPECT_EQ(first.m_mark, 1);
    EXPECT_EQ(first.m_jobIndex[JOB_PROJECT], 1);
    EXPECT_EQ(first.m_jobIndex[JOB_CLIENT], 1);
    EXPECT_EQ(first.m_id, "6F9619FF-8B86-D011-B42D-00C04FC964F1");
    EXPECT_FALSE(first.IsActive());
    // The negative rate must come back as stored, neither clamped to zero nor replaced by a rate
    // from the lists.
    EXPECT_EQ(Record(1).m_hourlyRate, -1.0f);
    EXPECT_EQ(Record(1).m_start, CTime(2024, 3, 4, 13, 30, 15));
    EXPECT_EQ(Record(2).m_notes, "mowed");

    EXPECT_EQ(doc.m_sortUsed[1], TRUE);
    EXPECT_EQ(doc.m_sortKey[1], 9);
    EXPECT_EQ(doc.m_sortAscending[1], FALSE);
    EXPECT_EQ(doc.m_totalsMode, 2);
    EXPECT_EQ(doc.m_budgetFilter, 4);
    EXPECT_EQ(doc.m_budgetEntry[JOB_CLIENT], 1);
    EXPECT_TRUE(doc.m_budgetShow);
    EXPECT_TRUE(doc.m_budgetRemaining);
    EXPECT_DOUBLE_EQ(doc.m_timeBudget.GetTotalSeconds(), 7200.0);
    // A CURRENCY counts ten-thousandths, so 123400 is 12.34.
    EXPECT_EQ(doc.m_chargeBudget.m_cur.int64, 123400);
    EXPECT_EQ(doc.m_rateSourceList, 2);
    EXPECT_EQ(doc.m_elapsedDecimal, TRUE);
    EXPECT_EQ(doc.GetColumnTitle(NOTES), "Remarks");
    EXPECT_TRUE(doc.IsColumnHidden(WAGE));

    const CQBSettings* settings = doc.GetQBSettings();
    EXPECT_EQ(settings->GetPendingExportID(), "MSG-0001");
    ASSERT_EQ(settings->GetPendingRecordIDs().size(), 2u);
    EXPECT_EQ(settings->GetPendingRecordIDs()[1], "6F9619FF-8B86-D011-B42D-00C04FC964F2");
    EXPECT_EQ(settings->GetQBComputerName(), "LEDGER-PC");
    EXPECT_EQ(settings->GetCompanyFile(), "C:\\Books\\Garden.qbw");
}

TEST_F(StoredFileTest, TheByteSwappedFileOpensWithTheFieldsBothOrdersHold)
{
    ASSERT_TRUE(Open("byte-swapped.qk"));
    EXPECT_TRUE(boxes.Shown().empty());

    // Entries take slots 1, 2, 3 in file order, whatever their slot fields say; rates keep cents.
    EXPECT_EQ(Name(JOB_PROJECT, 1), "Roof");
    EXPECT_EQ(Name(JOB_PROJECT, 2), "Shed");
    EXPECT_EQ(Name(JOB_PROJECT, 3), "Pond");
    // 45.55 has no exact binary form, so this equality holds only if the reader arrives at the
    // very float nearest to it.
    EXPECT_EQ(doc.GetJobEntry(JOB_PROJECT, 1)->m_rate, 45.55f);
    EXPECT_EQ(doc.GetJobEntry(JOB_PROJECT, 3)->m_rate, 12.5f);

    // The record with the skip flag is dropped; an impossible start becomes the earliest date.
    ASSERT_EQ(doc.GetRecords().GetCount(), 2);
    EXPECT_EQ(Record(0).m_notes, "pruned the hedge");
    EXPECT_EQ(Record(0).m_hourlyRate, 30.25f);
    EXPECT_EQ(Record(0).m_expense, 4.5f);
    EXPECT_EQ(Record(0).m_start, CTime(2024, 3, 4, 9, 0, 0));
    EXPECT_EQ(Record(1).m_start, CTime(1980, 1, 1, 0, 0, 0));

    EXPECT_EQ(doc.m_sortUsed[0], TRUE);
    EXPECT_EQ(doc.m_sortKey[0], 7);
    EXPECT_EQ(doc.m_sortAscending[0], FALSE);
    EXPECT_EQ(doc.m_totalsMode, 1);
    EXPECT_TRUE(doc.m_budgetExpenses);
    EXPECT_TRUE(doc.m_budgetShow);
    EXPECT_DOUBLE_EQ(doc.m_timeBudget.GetTotalSeconds(), 5400.0);
    // In ten-thousandths again: 997500 is 99.75.
    EXPECT_EQ(doc.m_chargeBudget.m_cur.int64, 997500);
    // Fields only native files supply keep a new document's values.
    EXPECT_EQ(doc.m_roundingMode, 1);
    EXPECT_EQ(doc.m_rateSourceList, 0);
}

// Each file in the folder must both raise the exception and tell the user, so a load that fails
// silently does not pass. The folder's order is unspecified, hence every message names its file.
TEST_F(StoredFileTest, StoredMalformedFilesFailWithTheReadingError)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kStoredFolder / "errors")) {
        ++files;
        boxes.Clear();
        bool opened = true;
        try {
            // The same document takes every bad file in turn, so a failed load has to leave it fit
            // for another attempt.
            qm::test::Load(doc, StoredBytes(entry.path()));
        } catch (const CUserException&) {
            opened = false;
        }
        EXPECT_FALSE(opened) << entry.path();
        // This must be an ASSERT, because back() on an empty list in the next check would be
        // undefined.
        ASSERT_FALSE(boxes.Shown().empty()) << entry.path();
        // Find answering 0 means the text begins with these words; more may follow them.
        EXPECT_EQ(boxes.Shown().back().text.Find("Error reading Quillmark data."), 0) << entry.path();
    }
    // Without the count, an empty folder would pass with nothing checked. It has to be raised or
    // lowered along with the files.
    EXPECT_EQ(files, 5);
}
