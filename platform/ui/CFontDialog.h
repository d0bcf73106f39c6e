// The common font dialog: shows the fonts of the screen with the given font chosen, and answers
// the chosen face, size (in tenths of a point), weight and italic flag. The picker behind it is a
// seam: by default the desktop's font dialog (QFontDialog), in tests a function that answers.
#pragma once

#include <functional>
#include <optional>

#include <QFont>

#include "platform/base/CString.h"
#include "platform/base/LogFont.h"
#include "platform/base/Win32Types.h"
#include "platform/ui/DialogControls.h"

class CDC;
class QWidget;

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_NOSCRIPTSEL = 0x00800000;

class CFontDialog {
public:
    // initial: the font to start from (its height in pixels of the screen, negative for the
    // character height); none starts from the application's font.
    explicit CFontDialog(const LOGFONT* initial = nullptr, DWORD flags = CF_SCREENFONTS, CDC* printer = nullptr,
                         QWidget* parent = nullptr);

    // IDOK when a font was chosen, IDCANCEL otherwise.
    INT_PTR DoModal();

    CString GetFaceName() const;
    // The chosen size in tenths of a point.
    int GetSize() const { return m_cf.iPointSize; }
    LONG GetWeight() const { return m_lf.lfWeight; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }
    BOOL IsBold() const { return m_lf.lfWeight >= FW_BOLD; }

    // The chosen font, its height in pixels of the screen.
    LOGFONT m_lf;
    struct {
        DWORD Flags = 0;
        int iPointSize = 0;
    } m_cf;

private:
    QWidget* m_parent;
};

namespace qm::ui {

// Answers the chosen font, or nothing when the user cancelled.
using FontPicker = std::function<std::optional<QFont>(const QFont& initial, QWidget* parent)>;
// Every font dialog goes through the installed picker; answers the previous one.
FontPicker SetFontPicker(FontPicker picker);

// A font description and a Qt font of the same face, size, weight and slant, at dpi pixels per
// inch (a description's height is in those pixels).
QFont FontFromLogFont(const LOGFONT& font, int dpi);
// pointSizeTenths receives the size in tenths of a point.
LOGFONT LogFontFromFont(const QFont& font, int dpi, int* pointSizeTenths);

} // namespace qm::ui
