// Tool-bar and menu pictures of the commands that have one.
#pragma once

#include <QIcon>

namespace qm {

// The picture of command id; a null icon for a command without one.
QIcon CommandIcon(unsigned id);

// The alternative pictures of the timer buttons: Stop (while timing) and Resume (while paused).
QIcon StopIcon();
QIcon ResumeIcon();

} // namespace qm
