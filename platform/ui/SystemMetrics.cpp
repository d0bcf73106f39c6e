/*
 * Answers window size queries by index from the application's Qt style, with fixed numbers where
 * the style is null and 0 for an index that no case covers.
 */
#include "platform/ui/SystemMetrics.h"

#include <QApplication>
#include <QMenuBar>
#include <QStyle>

namespace qm {

int GetSystemMetrics(SystemMetricIndex index)
{
    QStyle* style = QApplication::style();
    switch (index) {
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXFRAME:
    case SM_CYFRAME: return style ? style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) : 4;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return style ? style->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1 : 3;
    case SM_CYCAPTION: return style ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 22;
    case SM_CYMENU: {
        // A temporary menu bar is measured, which needs a running QApplication.
        QMenuBar bar;
        return bar.sizeHint().height();
    }
    }
    return 0;
}

} // namespace qm
