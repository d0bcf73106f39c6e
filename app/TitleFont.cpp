/*
 * Builds the font anew on each call.
 */
#include "app/TitleFont.h"

namespace qm::app {

QFont TitleFont()
{
    QFont font(QStringLiteral("Arial"), 18, QFont::Normal);
    // Steers Qt's choice of a substitute when Arial is absent.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace qm::app
