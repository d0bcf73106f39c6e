/*
 * Converts between LOGFONT and QFont and runs the font choice between the two conversions. DoModal
 * fixes one dpi from the parent, turns m_lf into a QFont, lets the installed picker or else
 * QFontDialog choose, and converts the answer back at that same dpi, so an unchanged size comes
 * back as the same height. A cancel leaves m_lf and m_cf as they were. The picker is one static
 * shared by every CFontDialog.
 */
#include "platform/ui/CFontDialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QApplication>
#include <QFontDialog>
#include <QFontInfo>
#include <QScreen>

#include "platform/base/MessageBox.h"
#include "platform/ui/CDialog.h"

namespace qm::ui {
namespace {

// A function-local static is built on first use, so the picker can be set at any time, even during
// static initialisation. Empty means the desktop's dialog.
FontPicker& Picker()
{
    static FontPicker picker;
    return picker;
}

int ScreenDpi(const QWidget* parent)
{
    if (parent)
        return parent->logicalDpiY();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
    return 96;
}

} // namespace

FontPicker SetFontPicker(FontPicker picker)
{
    FontPicker previous = std::move(Picker());
    Picker() = std::move(picker);
    return previous;
}

QFont FontFromLogFont(const LOGFONT& font, int dpi)
{
    QFont result = QApplication::font();
    // strnlen bounds the read when the name fills the array without a terminator.
    const QString face = QString::fromUtf8(font.lfFaceName, static_cast<int>(strnlen(font.lfFaceName, LF_FACESIZE)));
    if (!face.isEmpty())
        result.setFamily(face);
    // Either sign gives the same size: -13 at 96 dpi becomes 9.75 points. Height 0 keeps the
    // application font's size.
    if (font.lfHeight != 0 && dpi > 0)
        result.setPointSizeF(std::abs(font.lfHeight) * 72.0 / dpi);
    if (font.lfWeight > 0)
        result.setWeight(static_cast<QFont::Weight>(std::clamp<int>(font.lfWeight, 1, 1000)));
    result.setItalic(font.lfItalic != 0);
    result.setUnderline(font.lfUnderline != 0);
    result.setStrikeOut(font.lfStrikeOut != 0);
    return result;
}

LOGFONT LogFontFromFont(const QFont& font, int dpi, int* pointSizeTenths)
{
    LOGFONT result;
    double points = font.pointSizeF();
    // pointSizeF is -1 for a font sized in pixels.
    if (points <= 0 && font.pixelSize() > 0 && dpi > 0)
        points = font.pixelSize() * 72.0 / dpi;
    if (pointSizeTenths)
        *pointSizeTenths = static_cast<int>(std::lround(points * 10));
    // Computed from the unrounded points, not from the tenths: 9.75 points at 96 dpi gives -13,
    // while the tenths round to 98.
    result.lfHeight = -static_cast<LONG>(std::lround(points * dpi / 72.0));
    result.lfWeight = font.weight();
    result.lfItalic = font.italic() ? 1 : 0;
    result.lfUnderline = font.underline() ? 1 : 0;
    result.lfStrikeOut = font.strikeOut() ? 1 : 0;
    result.lfCharSet = 1;
    const QByteArray face = font.family().toUtf8();
    // A face name keeps whole characters within its 31 bytes.
    int length = std::min<int>(face.size(), LF_FACESIZE - 1);
    // Steps back while the first byte cut off is a UTF-8 continuation byte: sixteen two-byte
    // characters (32 bytes) are cut to 30, not 31.
    while (length > 0 && length < face.size() && (static_cast<unsigned char>(face[length]) & 0xC0) == 0x80)
        --length;
    std::memcpy(result.lfFaceName, face.constData(), static_cast<size_t>(length));
    result.lfFaceName[length] = '\0';
    return result;
}

} // namespace qm::ui

CFontDialog::CFontDialog(const LOGFONT* initial, DWORD flags, CDC*, QWidget* parent) : m_parent(parent)
{
    if (initial)
        m_lf = *initial;
    m_cf.Flags = flags;
}

INT_PTR CFontDialog::DoModal()
{
    QWidget* parent = m_parent ? m_parent : qm::ui::DefaultDialogParent();
    const int dpi = qm::ui::ScreenDpi(parent);
    const QFont initial = qm::ui::FontFromLogFont(m_lf, dpi);
    std::optional<QFont> chosen;
    if (qm::ui::Picker()) {
        chosen = qm::ui::Picker()(initial, parent);
    } else {
        bool ok = false;
        // The dialog lists installed faces: it starts on the face the font is drawn in.
        QFont shown = initial;
        shown.setFamily(QFontInfo(initial).family());
        const QFont font = QFontDialog::getFont(&ok, shown, parent);
        if (ok)
            chosen = font;
    }
    if (!chosen)
        return IDCANCEL;
    int tenths = 0;
    m_lf = qm::ui::LogFontFromFont(*chosen, dpi, &tenths);
    m_cf.iPointSize = tenths;
    return IDOK;
}

CString CFontDialog::GetFaceName() const { return CString(m_lf.lfFaceName); }
