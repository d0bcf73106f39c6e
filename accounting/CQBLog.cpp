#include "accounting/CQBLog.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/CTime.h"
#include "platform/base/UserDataFolder.h"
#include "resources/StringTable.h"
#include "resources/ids/accounting.h"

namespace {

constexpr const char* kStampFormat = "%x %X -- ";

// Opens a log for appending, locked against a second writer (another copy of the program then
// finds its log closed, as with a share-deny-write open). -1 on any failure.
int OpenLocked(const std::string& path, bool truncate)
{
    int flags = O_RDWR | O_CREAT | O_CLOEXEC | (truncate ? O_TRUNC : 0);
    int fd = open(path.c_str(), flags, 0600);
    if (fd < 0)
        return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    // A log left behind with wider rights is narrowed: it holds company data.
    fchmod(fd, 0600);
    return fd;
}

// Opens one log, moving it to its backup first when it has grown above the limit.
int OpenLog(const CString& path, const CString& backupPath)
{
    if (path.IsEmpty())
        return -1;
    int fd = OpenLocked(path.str(), false);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        close(fd);
        return -1;
    }
    if (st.st_size > CQBLog::kRotateAboveBytes) {
        close(fd);
        unlink(backupPath.GetString()); // a backup that cannot go makes the rename fail below
        if (rename(path.GetString(), backupPath.GetString()) != 0)
            return -1;
        fd = OpenLocked(path.str(), true);
        if (fd < 0)
            return -1;
    }
    if (lseek(fd, 0, SEEK_END) < 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // a failed write is left out
        data += n;
        size -= static_cast<size_t>(n);
    }
}

void WriteAll(int fd, const CString& text) { WriteAll(fd, text.GetString(), static_cast<size_t>(text.GetLength())); }

void WriteXmlBlock(int fd, UINT stampId, const char* xml)
{
    if (fd < 0)
        return;
    const char* stamp = qm::FindStringResource(stampId);
    CString block = CTime::GetCurrentTime().Format(stamp ? stamp : kStampFormat);
    if (xml)
        block += xml;
    block += '\n';
    WriteAll(fd, block);
}

CString InLogFolder(const char* name)
{
    CString folder = CQBLog::GetLogFolder();
    return folder.IsEmpty() ? CString() : folder + "/" + name;
}

} // namespace

CQBLog::CQBLog(CLedgerlyDoc* pDoc) { OpenLogFiles(pDoc); }

CQBLog::~CQBLog() { CloseLogFiles(); }

CString CQBLog::GetLogFolder() { return qm::UserDataFolder("Quillmark"); }

CString CQBLog::GetTextLogPath() { return InLogFolder("QKQBLOG.txt"); }
CString CQBLog::GetTextLogBackupPath() { return InLogFolder("QKQBLOGBACK.txt"); }
CString CQBLog::GetXmlLogPath() { return InLogFolder("QKQBXMLLOG.txt"); }
CString CQBLog::GetXmlLogBackupPath() { return InLogFolder("QKQBXMLLOGBACK.txt"); }

void CQBLog::OpenLogFiles(CLedgerlyDoc* /*pDoc*/)
{
    // With or without a document the logs go to the user's own folder; there is no shared
    // fallback location.
    CloseLogFiles();
    if (!qm::MakePrivateFolders(GetLogFolder().str()))
        return;
    m_textLog = OpenLog(GetTextLogPath(), GetTextLogBackupPath());
    m_xmlLog = OpenLog(GetXmlLogPath(), GetXmlLogBackupPath());
}

void CQBLog::CloseLogFiles()
{
    if (m_textLog >= 0)
        close(m_textLog);
    if (m_xmlLog >= 0)
        close(m_xmlLog);
    m_textLog = -1;
    m_xmlLog = -1;
}

void CQBLog::WriteLogLine(const char* text, BOOL bLineFeed)
{
    if (m_textLog < 0)
        return;
    CString line = CTime::GetCurrentTime().Format(kStampFormat);
    if (text)
        line += text;
    if (bLineFeed)
        line += '\n';
    WriteAll(m_textLog, line);
}

void CQBLog::WriteLogLine(UINT nStringId)
{
    const char* text = qm::FindStringResource(nStringId);
    WriteLogLine(text ? text : "", TRUE);
}

void CQBLog::WriteLogXmlRequest(const char* xml) { WriteXmlBlock(m_xmlLog, qm::ids::kXmlRequestStamp, xml); }

void CQBLog::WriteLogXmlResponse(const char* xml) { WriteXmlBlock(m_xmlLog, qm::ids::kXmlResponseStamp, xml); }
