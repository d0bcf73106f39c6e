#include "platform/ui/OpenProgressBar.h"

#include <algorithm>
#include <utility>

#include <QLayout>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>

namespace qm::ui {

namespace {

int g_delay = 500;
constexpr int kSteps = 1000;

// The file's reading fills the first half of the bar, the rows the second.
int StepOf(OpenStage stage, std::uint64_t done, std::uint64_t total)
{
    const double part = total ? static_cast<double>(std::min(done, total)) / static_cast<double>(total) : 1.0;
    const double start = stage == OpenStage::ReadingFile ? 0.0 : 0.5;
    return static_cast<int>((start + part * 0.5) * kSteps);
}

// No taller than the panes already in the status bar, which sizes itself to its tallest item:
// the bar keeps its height, so the document area and the windows fitted to it keep theirs.
class StatusProgressBar : public QProgressBar {
public:
    StatusProgressBar(QStatusBar* status) : QProgressBar(status)
    {
        m_height = status->fontMetrics().height();
        for (const QWidget* pane : status->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (pane != this && !pane->isHidden())
                m_height = std::max(m_height, pane->minimumSizeHint().height());
    }
    QSize sizeHint() const override { return Lower(QProgressBar::sizeHint()); }
    QSize minimumSizeHint() const override { return Lower(QProgressBar::minimumSizeHint()); }

private:
    QSize Lower(QSize size) const { return {size.width(), std::min(size.height(), m_height)}; }
    int m_height = 0;
};

} // namespace

void OpenProgressBar::SetDelayForTesting(int milliseconds) { g_delay = milliseconds < 0 ? 500 : milliseconds; }

OpenProgressBar::OpenProgressBar(QMainWindow* window, std::function<bool()> showWindow)
    : m_window(window), m_showWindow(std::move(showWindow))
{
    m_elapsed.start();
    m_previous = SetOpenProgress(this);
}

OpenProgressBar::~OpenProgressBar()
{
    SetOpenProgress(m_previous);
    if (m_bar) {
        QStatusBar* status = m_window ? m_window->statusBar() : nullptr;
        if (status)
            status->removeWidget(m_bar);
        delete m_bar;
    }
}

void OpenProgressBar::Advanced(OpenStage stage, std::uint64_t done, std::uint64_t total)
{
    if (m_elapsed.elapsed() < g_delay || !m_window)
        return;
    if (!m_window->isVisible()) {
        // Asked once: a window that stays hidden shows no bar.
        const std::function<bool()> show = std::exchange(m_showWindow, {});
        if (!show || !show() || !m_window || !m_window->isVisible())
            return;
    }
    QStatusBar* status = m_window->statusBar();
    if (!status->isVisible())
        return;
    const int step = StepOf(stage, done, total);
    if (!m_bar) {
        m_bar = new StatusProgressBar(status);
        m_bar->setRange(0, kSteps);
        m_bar->setTextVisible(false);
        status->insertPermanentWidget(0, m_bar);
        // Without an event loop the status bar lays out now, not when its layout event comes.
        m_bar->setFixedWidth(std::max(120, status->width() / 4));
        m_bar->show();
        if (QLayout* layout = status->layout())
            layout->activate();
    } else if (step == m_bar->value()) {
        return;
    }
    m_bar->setValue(step);
    m_bar->repaint();
}

} // namespace qm::ui
