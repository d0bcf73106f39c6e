// The few window metrics that sizing code asks for (caption, menu, frame and border sizes), taken
// from the style so they match what is drawn.
#pragma once

namespace qm {

enum SystemMetricIndex {
    SM_CXBORDER,
    SM_CYBORDER,
    SM_CXFRAME,
    SM_CYFRAME,
    SM_CXDLGFRAME,
    SM_CYDLGFRAME,
    SM_CYCAPTION,
    SM_CYMENU,
};

int GetSystemMetrics(SystemMetricIndex index);

} // namespace qm
