// The application's title font: 18-point Arial (or the desktop's nearest sans-serif face).
#pragma once

#include <QFont>

namespace qm::app {
QFont TitleFont();
}
