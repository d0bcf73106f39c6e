// The pictures of the timer's state: the status light of the form (bitmaps 164 stopped, 165
// running, 166 paused), the check marks of the document's popup (167 paused, 168 running,
// 169 stopped) and the frame icons (189 stopped, 190 running, 191 paused). Drawn, not loaded.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace qm::app {

enum TimerPicture : unsigned {
    kLightStopped = 164,
    kLightRunning = 165,
    kLightPaused = 166,
    kCheckPaused = 167,
    kCheckRunning = 168,
    kCheckStopped = 169,
    kIconStopped = 189,
    kIconRunning = 190,
    kIconPaused = 191,
};

// The picture of that id (a null picture for any other id).
QPixmap TimerBitmap(unsigned id, int size = 28);
QIcon TimerIcon(unsigned id);

} // namespace qm::app
