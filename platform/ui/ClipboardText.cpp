/*
 * Hands text to the installed handler, or to the desktop clipboard when there is none, and answers
 * whether it was taken.
 */
#include "platform/ui/ClipboardText.h"

#include <utility>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace qm {

namespace {

ClipboardTextHandler& Handler()
{
    static ClipboardTextHandler handler;
    return handler;
}

bool PutOnDesktopClipboard(const CString& text)
{
    // Qt's clipboard needs a GUI application; without one the copy is refused.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    // The bytes are in the program's code page, UTF-8 here; other programs read text/plain.
    auto* data = new QMimeData;
    // The explicit length keeps text after an embedded null character.
    data->setText(QString::fromUtf8(text.GetString(), static_cast<qsizetype>(text.str().size())));
    // The clipboard takes ownership of data.
    clipboard->setMimeData(data, QClipboard::Clipboard);
    return true;
}

} // namespace

ClipboardTextHandler SetClipboardTextHandler(ClipboardTextHandler handler)
{
    // The caller can put the returned handler back later.
    return std::exchange(Handler(), std::move(handler));
}

bool SetClipboardText(const CString& text)
{
    if (Handler())
        return Handler()(text);
    return PutOnDesktopClipboard(text);
}

} // namespace qm
