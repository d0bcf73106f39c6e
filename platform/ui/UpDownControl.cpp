/*
 * Draws two stacked arrow buttons and steps the number in a linked edit. Mouse presses, the repeat
 * timer and the Up and Down keys caught by the event filter all go through Step, which reads the
 * number with Pos, announces the change with deltaPos and stores it with SetPos. Text in the edit
 * that parses as an integer takes precedence over m_pos, so a typed number counts at once, even
 * one outside the range. When the edit is enabled or disabled, the control follows.
 */
#include "platform/ui/UpDownControl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace qm::ui {

namespace {
// Milliseconds a held arrow waits before its first repeat; kRepeatMs is the shorter gap between
// later ones.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 60;
} // namespace

UpDownControl::UpDownControl(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

UpDownControl::~UpDownControl() = default;

void UpDownControl::SetBuddy(QLineEdit* buddy)
{
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    if (m_buddy)
        m_buddy->installEventFilter(this);
}

void UpDownControl::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    update();
}

int UpDownControl::Pos() const
{
    if (QLineEdit* buddy = Buddy()) {
        bool ok = false;
        const int shown = buddy->text().trimmed().toInt(&ok);
        if (ok)
            return shown;
    }
    return m_pos;
}

void UpDownControl::SetPos(int pos)
{
    // The bounds may be reversed, while std::clamp needs the lower one first.
    m_pos = std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    if (QLineEdit* buddy = Buddy())
        buddy->setText(QString::number(m_pos));
    update();
}

void UpDownControl::Step(int direction)
{
    if (!isEnabled())
        return;
    // With a reversed range such as 100 to 0, a direction of +1 becomes a delta of -1, so 40 steps
    // to 39.
    const int delta = m_upper >= m_lower ? direction : -direction;
    const int from = std::clamp(Pos(), std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    const int to = std::clamp(from + delta, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    // At the end of the range nothing is sent, unless the edit shows a number outside it. With 0
    // to 100 and 250 typed, an up step has from and to both 100 but Pos() is 250, so it goes on:
    // deltaPos carries a delta of 0 and the edit is set to 100.
    if (to == from && Pos() == from)
        return;
    emit deltaPos(from, to - from);
    SetPos(to);
    if (QLineEdit* buddy = Buddy())
        buddy->selectAll();
}

QSize UpDownControl::sizeHint() const
{
    const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2;
    const int height = Buddy() ? Buddy()->sizeHint().height() : fontMetrics().height() + 8;
    return {width, height};
}

int UpDownControl::ArrowAt(const QPoint& point) const { return point.y() < height() / 2 ? 1 : -1; }

void UpDownControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int half = height() / 2;
    const int pos = Pos();
    for (int arrow : {1, -1}) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = arrow > 0 ? QRect(0, 0, width(), half) : QRect(0, half, width(), height() - half);
        // True when this arrow can go no further: the up arrow is greyed at 100 for a range of 0
        // to 100, and at 0 for 100 to 0.
        const bool atEnd = arrow * (m_upper >= m_lower ? 1 : -1) > 0 ? pos >= std::max(m_lower, m_upper)
                                                                     : pos <= std::min(m_lower, m_upper);
        if (!isEnabled() || atEnd)
            button.state &= ~QStyle::State_Enabled;
        button.state |= m_pressed == arrow ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, this);
        QStyleOption indicator = button;
        indicator.rect = button.rect.adjusted(2, 1, -2, -1);
        style()->drawPrimitive(arrow > 0 ? QStyle::PE_IndicatorSpinUp : QStyle::PE_IndicatorSpinDown, &indicator,
                               &painter, this);
    }
}

void UpDownControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    m_pressed = ArrowAt(event->position().toPoint());
    if (QLineEdit* buddy = Buddy())
        buddy->setFocus(Qt::MouseFocusReason);
    Step(m_pressed);
    m_repeatTimer = startTimer(kFirstRepeatMs);
    update();
}

void UpDownControl::mouseReleaseEvent(QMouseEvent*)
{
    m_pressed = 0;
    if (m_repeatTimer)
        killTimer(std::exchange(m_repeatTimer, 0));
    update();
}

void UpDownControl::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_repeatTimer)
        return QWidget::timerEvent(event);
    // The first tick ends the longer delay; from then on each tick replaces the timer with one of
    // kRepeatMs while an arrow is held.
    killTimer(m_repeatTimer);
    m_repeatTimer = m_pressed ? startTimer(kRepeatMs) : 0;
    if (m_pressed)
        Step(m_pressed);
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_buddy.data() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // The key stops here and does not reach the edit.
            return true;
        }
    }
    if (watched == m_buddy.data() && event->type() == QEvent::EnabledChange)
        if (QLineEdit* buddy = Buddy())
            setEnabled(buddy->isEnabled());
    return QWidget::eventFilter(watched, event);
}

void UpDownControl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}

} // namespace qm::ui
