/*
 * Limits text to a number of bytes without splitting a character, both in a saved value and while
 * the user types in an edit.
 */
#include "dialogs/TextByteLimit.h"

#include <algorithm>

#include <QLineEdit>

#include "platform/ui/CDialog.h"

namespace qm::dialogs {

CString CutToBytes(const CString& text, size_t maxBytes)
{
    const std::string& bytes = text.str();
    if (bytes.size() <= maxBytes)
        return text;
    // In UTF-8 "aé" takes 3 bytes; a limit of 2 falls inside the second character, so only "a" is
    // kept.
    return CString(bytes.substr(0, qm::CharBoundaryAtOrBefore(bytes, maxBytes)));
}

void DDV_MaxBytes(CDataExchange* pDX, CString& value, size_t maxBytes)
{
    if (pDX->m_bSaveAndValidate) {
        value = CutToBytes(value, maxBytes);
        return;
    }
    auto* edit = pDX->m_pDlgWnd ? qobject_cast<QLineEdit*>(pDX->m_pDlgWnd->Control(pDX->m_idLastControl)) : nullptr;
    if (!edit)
        return;
    // The handler reads the limit from this property, so a later call can change it while the
    // guard keeps the handler connected once.
    edit->setProperty("qmMaxBytes", static_cast<qulonglong>(maxBytes));
    if (edit->property("qmMaxBytesGuard").toBool())
        return;
    edit->setProperty("qmMaxBytesGuard", true);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        const auto limit = static_cast<size_t>(edit->property("qmMaxBytes").toULongLong());
        const QByteArray bytes = text.toUtf8();
        if (static_cast<size_t>(bytes.size()) <= limit)
            return;
        const int cursor = edit->cursorPosition();
        const CString cut = CutToBytes(CString(bytes.toStdString()), limit);
        const QString kept = QString::fromUtf8(cut.GetString());
        // This fires textChanged again; the nested call finds the text within the limit and
        // returns.
        edit->setText(kept);
        edit->setCursorPosition(std::min(cursor, static_cast<int>(kept.size())));
    });
}

} // namespace qm::dialogs
