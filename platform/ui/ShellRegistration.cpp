/*
 * Writes the two files that tie a file type to a program on a freedesktop desktop, a MIME package
 * and a desktop entry, then starts a refresh of the MIME database. Both texts are built in memory
 * first, and a file that already holds the same bytes is left alone, so the registration can be
 * repeated.
 */
#include "platform/ui/ShellRegistration.h"

#include <QDir>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace qm {
namespace {

bool WriteText(const QString& path, const QByteArray& text)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == text)
        return true;
    existing.close();
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves the old file whole; an error in write also makes commit return false.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text);
    return file.commit();
}

// Covers the double quote as well as the angle brackets and the ampersand, which the quoted type
// and pattern attributes below need.
QString XmlEscape(QString text) { return text.toHtmlEscaped(); }

} // namespace

// Escapes in two layers: /opt/a$b first becomes /opt/a\$b for the quoted argument, then
// "/opt/a\\$b" for the entry's own string rules. A path without reserved characters comes back
// unquoted, with only its percent signs doubled.
QString DesktopExecQuote(const QString& program)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = false;
    for (QChar c : program)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString text = program;
    text.replace(QLatin1String("%"), QLatin1String("%%")); // field codes start with %
    if (!needsQuotes)
        return text;
    QString quoted;
    for (QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // The entry's own escaping doubles every backslash once more.
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool RegisterShellFileType(const ShellFileType& type, const QString& dataFolder)
{
    const QByteArray mime = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                            "  <mime-type type=\"" +
                            XmlEscape(type.mimeType).toUtf8() +
                            "\">\n"
                            "    <comment>" +
                            XmlEscape(type.description).toUtf8() +
                            "</comment>\n"
                            "    <glob pattern=\"*" +
                            XmlEscape(type.extension).toUtf8() +
                            "\"/>\n"
                            "  </mime-type>\n"
                            "</mime-info>\n";
    QString name = type.appName;
    // A line break would end the Name line and make the rest a line of its own in the entry.
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray entry = "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=" +
                             name.toUtf8() +
                             "\n"
                             "Comment=Time tracking and billing\n"
                             "Exec=" +
                             DesktopExecQuote(type.program).toUtf8() +
                             " %f\n"
                             "MimeType=" +
                             type.mimeType.toUtf8() +
                             ";\n"
                             "Categories=Office;ProjectManagement;\n"
                             "Terminal=false\n";
    const QString mimeFolder = dataFolder + QStringLiteral("/mime");
    // The desktop entry is written only once the MIME package is in place. The result tells of
    // these two files, not of the database update, which runs detached.
    const bool ok =
        WriteText(mimeFolder + QStringLiteral("/packages/") + type.desktopId + QStringLiteral(".xml"), mime) &&
        WriteText(dataFolder + QStringLiteral("/applications/") + type.desktopId + QStringLiteral(".desktop"), entry);
    // The desktop reads the MIME database, not the packages: renew it when the tool is there.
    const QString updater = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (ok && !updater.isEmpty())
        QProcess::startDetached(updater, {mimeFolder});
    return ok;
}

} // namespace qm
