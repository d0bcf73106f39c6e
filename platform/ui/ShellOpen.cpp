/*
 * Turns text into a URL, turns away what cannot be opened, and hands the rest to the desktop or to
 * the opener installed in its place. Both forms of ShellOpenUrl go through the same checks.
 */
#include "platform/ui/ShellOpen.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace qm {
namespace {

UrlOpener& Opener()
{
    static UrlOpener opener;
    return opener;
}

QUrl UrlOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QUrl();
    // A path of this computer (absolute, or "~/"): as a file; anything else must be a whole
    // address with its scheme.
    if (trimmed.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(trimmed);
    // mid(1) drops only the tilde and keeps the slash: "~/a.html" becomes the home path followed
    // by "/a.html".
    if (trimmed.startsWith(QStringLiteral("~/")))
        return QUrl::fromLocalFile(QDir::homePath() + trimmed.mid(1));
    return QUrl(trimmed, QUrl::TolerantMode);
}

} // namespace

UrlOpener SetUrlOpenerForTesting(UrlOpener opener)
{
    UrlOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}

int ShellOpenUrl(const QUrl& url)
{
    // Text that is neither a local path nor has a scheme, such as "page.html", stops here.
    if (!url.isValid() || url.isEmpty() || url.scheme().isEmpty())
        return kShellOpenNotFound;
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return kShellOpenNotFound;
    const bool opened = Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
    return opened ? kShellOpenDone : kShellOpenNoAssociation;
}

int ShellOpenUrl(const CString& address, UINT) { return ShellOpenUrl(UrlOf(QString::fromUtf8(address.GetString()))); }

} // namespace qm
