// The two log files of the accounting exchange: the text log (progress lines and error reports)
// and the XML log (every request and reply in full), each with one backup generation.
//
// They live in the user's data folder ($XDG_DATA_HOME/Quillmark, else ~/.local/share/Quillmark),
// which is created readable by the user only: the logs hold company data and must not land in a
// shared or world-readable place. A log that cannot be opened, rotated or written is left out
// silently; the operation goes on without it.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

class CLedgerlyDoc;

class CQBLog {
public:
    // Above this size a log is moved to its backup when it is opened.
    static constexpr long long kRotateAboveBytes = 100000;

    explicit CQBLog(CLedgerlyDoc* pDoc);
    virtual ~CQBLog();
    CQBLog(const CQBLog&) = delete;
    CQBLog& operator=(const CQBLog&) = delete;

    void OpenLogFiles(CLedgerlyDoc* pDoc);
    void CloseLogFiles();

    // One stamped line of the text log; the line feed only when asked for.
    void WriteLogLine(const char* text, BOOL bLineFeed);
    // The string-table text of the id as one stamped line.
    void WriteLogLine(UINT nStringId);
    void WriteLogXmlRequest(const char* xml);
    void WriteLogXmlResponse(const char* xml);

    BOOL IsTextLogOpen() const { return m_textLog >= 0; }
    BOOL IsXmlLogOpen() const { return m_xmlLog >= 0; }

    // The folder of the logs, "" when neither XDG_DATA_HOME nor HOME gives one.
    static CString GetLogFolder();
    // Full paths of the four files in the log folder.
    static CString GetTextLogPath();
    static CString GetTextLogBackupPath();
    static CString GetXmlLogPath();
    static CString GetXmlLogBackupPath();

private:
    // File descriptors; -1 while a log is not open.
    int m_textLog = -1;
    int m_xmlLog = -1;
};
