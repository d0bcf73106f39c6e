/*
 * Holds one function-local set of formats, assigned in place, so references obtained earlier show
 * the new values.
 */
#include "platform/base/LocaleFormatValues.h"

namespace qm {
namespace {
CLocaleFormatValues& Formats()
{
    static CLocaleFormatValues formats;
    return formats;
}
} // namespace

const CLocaleFormatValues& LocaleFormats() { return Formats(); }
void SetLocaleFormats(const CLocaleFormatValues& formats) { Formats() = formats; }
} // namespace qm
