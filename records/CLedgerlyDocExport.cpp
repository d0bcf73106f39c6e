// The Export command's file: the chosen records' text lines, one a line, in UTF-8, written to a
// text file the user picks. The file is written beside its final name and renamed over it, so a
// failed export never leaves a half-written or damaged file.
//
// Notes lose their line breaks (each becomes a blank), so that every record is one line; dates and
// times are the ones the user sees. No header line is written: the fixed header names twelve
// fields whatever the export flags choose, so it would not match the lines.
#include "platform/base/CException.h"
#include "platform/base/FilePrompt.h"
#include "platform/base/MessageBox.h"
#include "platform/base/StringResource.h"
#include "platform/docview/AtomicSave.h"
#include "records/CLedgerlyDoc.h"
#include "resources/ids/celledits.h"
#include "resources/ids/export.h"

namespace {

// The document's own path with the export extension, or its title when it has no file yet.
CString ProposedExportPath(const CLedgerlyDoc& document, const CString& extension)
{
    CString path = document.GetPathName();
    if (path.IsEmpty())
        path = document.GetTitle();
    const int slash = path.ReverseFind('/');
    const int dot = path.ReverseFind('.');
    if (dot > slash + 1)
        path = path.Left(dot);
    return extension.IsEmpty() ? path : path + "." + extension;
}

} // namespace

CString CLedgerlyDoc::BuildExportText(const std::vector<POSITION>& positions) const
{
    CString text, line;
    for (const POSITION pos : positions) {
        if (const CTimeRec* record = GetRecordAt(pos)) {
            BuildExportLine(line, *record, TRUE, FALSE);
            text += line;
        }
    }
    return text;
}

BOOL CLedgerlyDoc::ExportRecords(const std::vector<POSITION>& positions)
{
    qm::SaveFileRequest request;
    request.filter = qm::LoadStringResource(qm::ids::kExportFileFilter);
    request.defaultExtension = qm::LoadStringResource(qm::ids::kExportDefaultExtension);
    CString path = ProposedExportPath(*this, request.defaultExtension);
    if (!qm::PromptForSaveFile(request, path) || path.IsEmpty())
        return FALSE;
    const CString text = BuildExportText(positions);
    try {
        qm::WriteFileAtomically(
            path, [&text](CFile& file) { file.Write(text.GetString(), static_cast<UINT>(text.GetLength())); });
    } catch (const CException& failure) {
        CString message;
        AfxFormatString1(message, qm::ids::kExportFailed, path);
        const CString reason = failure.GetErrorText();
        if (!reason.IsEmpty())
            message += "\n" + reason;
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}
