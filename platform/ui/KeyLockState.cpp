/*
 * Reads the lock keys by asking the X server for the keyboard indicators of those names, or asks a
 * test's reader when one is set. An empty result means the states are unknown, which differs from
 * all three being off.
 */
#include "platform/ui/KeyLockState.h"

#include <QGuiApplication>

#if defined(QM_HAVE_XKB)
#include <X11/XKBlib.h>
// Xlib's macros clash with Qt's names further on.
#undef Bool
#undef None
#undef Status
#endif

namespace qm {
namespace {

KeyLockReader& Reader()
{
    static KeyLockReader reader;
    return reader;
}

#if defined(QM_HAVE_XKB)
// The state of the indicator of that name; false when the keyboard has none.
bool IndicatorOn(Display* display, const char* name)
{
    // True looks the name up without creating it, so a name unknown to the server gives 0 and the
    // lock reads as off.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == 0)
        return false;
    int state = 0;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &state, nullptr, nullptr))
        return false;
    return state != 0;
}

std::optional<KeyLockState> ReadFromX11()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // Null when Qt runs on a platform other than X11, which ends in the empty result.
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    // The version numbers go in as those compiled against and come back as the server's, so they
    // must be set before the call.
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor))
        return std::nullopt;
    KeyLockState state;
    state.caps = IndicatorOn(display, "Caps Lock");
    state.num = IndicatorOn(display, "Num Lock");
    state.scroll = IndicatorOn(display, "Scroll Lock");
    return state;
}
#endif

} // namespace

KeyLockReader SetKeyLockReaderForTesting(KeyLockReader reader)
{
    KeyLockReader previous = std::move(Reader());
    Reader() = std::move(reader);
    return previous;
}

std::optional<KeyLockState> ReadKeyLockState()
{
    // An empty function tests false, so setting nullptr leads back to the real keyboard.
    if (Reader())
        return Reader()();
#if defined(QM_HAVE_XKB)
    return ReadFromX11();
#else
    return std::nullopt;
#endif
}

} // namespace qm
