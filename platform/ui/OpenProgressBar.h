// The progress bar of an opening that takes long: while one lives, what the document's reading
// and the view's filling report goes to a bar in the main window's status bar, shown once the
// opening has taken half a second. Only the bar is repainted: no events are handled meanwhile,
// so nothing can act on the half-opened document. The bar goes with the object. A window not yet
// shown (at start-up) can be shown then by showWindow, answering whether it showed.
#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>

#include "platform/docview/OpenProgress.h"

namespace qm::ui {

class OpenProgressBar : public IOpenProgress {
public:
    explicit OpenProgressBar(QMainWindow* window, std::function<bool()> showWindow = {});
    ~OpenProgressBar() override;
    OpenProgressBar(const OpenProgressBar&) = delete;
    OpenProgressBar& operator=(const OpenProgressBar&) = delete;

    void Advanced(OpenStage stage, std::uint64_t done, std::uint64_t total) override;

    // For tests: the bar while it shows, else nullptr.
    QProgressBar* Bar() const { return m_bar; }
    // For tests: the wait before the bar shows (milliseconds).
    static void SetDelayForTesting(int milliseconds);

private:
    QPointer<QMainWindow> m_window;
    QPointer<QProgressBar> m_bar;
    QElapsedTimer m_elapsed;
    IOpenProgress* m_previous = nullptr;
    std::function<bool()> m_showWindow;
};

} // namespace qm::ui
