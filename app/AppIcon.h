// The program's icon, drawn at the sizes the desktop asks for.
#pragma once

#include <QIcon>

namespace qm::app {
QIcon ApplicationIcon();
}
