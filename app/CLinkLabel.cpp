/*
 * Turns a plain label into a clickable link by watching its mouse events from outside, through an
 * event filter, instead of subclassing the widget. PreSubclassWindow prepares the address, fonts,
 * size and filter once the label is bound. The filter then passes movement to OnMouseMove and
 * clicks to OnClicked, and a polling timer ends the hover state. Colour and font follow from the
 * hover, visited and underline state, and Repaint applies the colour after a change. The filter
 * holds a bare pointer to the link, so it has to be deleted before the link goes away.
 */
#include "app/CLinkLabel.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "platform/base/MessageBox.h"
#include "platform/base/StringResource.h"
#include "platform/ui/ShellOpen.h"
#include "resources/ids/app.h"

namespace {

// The reason of each failure code, as the string table holds it.
UINT OpenErrorString(int code)
{
    // Zero means that the code has no string of its own; OpenErrorText then falls back to the
    // general text with the number in it.
    switch (code) {
    case 0: return 33101;
    case 2: return 33102;
    case 3: return 33103;
    case 5: return 33104;
    case 8: return 33105;
    case 11: return 33106;
    case 26: return 33107;
    case 27: return 33108;
    case 28: return 33109;
    case 29: return 33110;
    case 30: return 33111;
    case 31: return 33112;
    case 32: return 33113;
    default: return 0;
    }
}

// Carries the label's mouse to its CLinkLabel.
class LinkEvents : public QObject {
public:
    // The label is the parent, so Qt deletes the filter with it, and the QPointer in CLinkLabel
    // then turns null by itself.
    LinkEvents(QWidget* label, CLinkLabel* link) : QObject(label), m_link(link) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove: m_link->OnMouseMove(); break;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            auto* label = static_cast<QWidget*>(parent());
            // A click counts only if the left button is released inside the label, so the user can
            // cancel by dragging off it. That release is consumed; all other events still reach
            // the label.
            if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
                m_link->OnClicked();
                return true;
            }
            break;
        }
        default: break;
        }
        return false;
    }

private:
    CLinkLabel* m_link;
};

} // namespace

CLinkLabel::CLinkLabel() = default;

// The label can outlive this object, so its filter is deleted here. If the label went first, the
// QPointer is null and the delete does nothing.
CLinkLabel::~CLinkLabel()
{
    KillTimer(kHoverTimer);
    delete m_events.data();
}

CString CLinkLabel::OpenErrorText(int code)
{
    CString reason;
    // Code 4, for example, has no entry, so the general text is loaded and its "%d" becomes "4".
    if (const UINT id = OpenErrorString(code))
        reason = qm::LoadStringResource(id);
    else
        reason = QString::fromUtf8(qm::LoadStringResource(qm::ids::kUnknownOpenError).GetString())
                     .replace(QStringLiteral("%d"), QString::number(code))
                     .toUtf8()
                     .constData();
    return qm::LoadStringResource(qm::ids::kUnableToOpen) + reason;
}

QColor CLinkLabel::CtlColor() const
{
    // Hovering wins over visited, so a visited link still reacts to the mouse.
    if (m_hovering)
        return m_hoverColour;
    return m_visited ? m_visitedColour : m_linkColour;
}

void CLinkLabel::Repaint()
{
    QWidget* label = Widget();
    if (!label)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, CtlColor());
    label->setPalette(palette);
    label->update();
}

void CLinkLabel::SetFont(bool underlined)
{
    if (QWidget* label = Widget())
        label->setFont(underlined ? m_underlinedFont : m_normalFont);
}

void CLinkLabel::SetURL(const CString& address)
{
    m_address = address;
    if (QWidget* label = Widget()) {
        SizeToText();
        label->setToolTip(QString::fromUtf8(m_address.GetString()));
    }
}

void CLinkLabel::SetVisited(BOOL visited)
{
    m_visited = visited;
    Repaint();
}

void CLinkLabel::SetUnderline(int mode)
{
    // The font changes at once only for a bound label. Modes -1 and 0 both start with the plain
    // font; they differ later, when OnMouseMove underlines for -1 alone.
    if (mode != m_underline && Widget()) {
        SetFont(mode == 1);
        Repaint();
    }
    m_underline = mode;
}

void CLinkLabel::SetAutoSize(BOOL fit)
{
    m_fitToText = fit;
    SizeToText();
}

// Runs when the label is bound. The fonts must be derived before SizeToText, which measures with
// the underlined one.
void CLinkLabel::PreSubclassWindow()
{
    QWidget* label = Widget();
    if (!label)
        return;
    // The address is what the label shows, unless one was set; a label without text shows it.
    const CString text = GetWindowText();
    if (m_address.IsEmpty())
        m_address = text;
    else if (text.IsEmpty())
        SetWindowText(m_address.GetString());
    if (auto* plain = qobject_cast<QLabel*>(label)) {
        // The text is the address, never markup.
        plain->setTextFormat(Qt::PlainText);
        plain->setTextInteractionFlags(Qt::NoTextInteraction);
    }
    m_normalFont = label->font();
    m_normalFont.setUnderline(false);
    m_underlinedFont = m_normalFont;
    m_underlinedFont.setUnderline(true);
    SizeToText();
    LoadHandCursor();
    SetUnderline(-1);
    label->setToolTip(QString::fromUtf8(m_address.GetString()));
    label->setMouseTracking(true);
    // An earlier filter is removed first, since two filters on one label would handle each click
    // twice.
    delete m_events.data();
    m_events = new LinkEvents(label, this);
    label->installEventFilter(m_events);
    Repaint();
}

// Example: a frameless 200 by 30 label at 10, 50, right aligned and vertically centred, holds text
// 120 wide and 16 high. The new size is 121 by 16. The top becomes 64 - 8 = 56 and the left 209 -
// 121 + 1 = 89, so the right edge stays at 209.
void CLinkLabel::SizeToText()
{
    QWidget* label = Widget();
    if (!label || !m_fitToText)
        return;
    // Only the text takes clicks: the control shrinks or grows to it, keeping the edge its
    // alignment names.
    const QFontMetrics metrics(m_underlinedFont);
    const QString text = qm::ui::ControlText(label);
    const QSize frame = label->size() - label->contentsRect().size();
    const QSize size(metrics.horizontalAdvance(text) + frame.width() + 1, metrics.height() + frame.height());
    QRect r = label->geometry();
    const Qt::Alignment align = qobject_cast<QLabel*>(label) ? qobject_cast<QLabel*>(label)->alignment()
                                                             : Qt::AlignLeft;
    if (align & Qt::AlignVCenter)
        r.setTop(r.center().y() - size.height() / 2);
    r.setHeight(size.height());
    if (align & Qt::AlignHCenter)
        r.setLeft(r.center().x() - size.width() / 2 + 1);
    else if (align & Qt::AlignRight)
        r.setLeft(r.right() - size.width() + 1);
    r.setWidth(size.width());
    // The fixed size is renewed before the geometry is set, because a limit left by an earlier
    // call would otherwise clamp the new size.
    label->setFixedSize(size);
    label->setGeometry(r);
}

void CLinkLabel::LoadHandCursor()
{
    if (m_handCursor)
        return;
    if (QWidget* label = Widget()) {
        label->setCursor(Qt::PointingHandCursor);
        m_handCursor = true;
    }
}

// Ends the timer and the filter while the label is still attached, then lets go of it.
BOOL CLinkLabel::DestroyWindow()
{
    KillTimer(kHoverTimer);
    delete m_events.data();
    Detach();
    return TRUE;
}

// Called for each mouse move, but only the first one of a hover changes anything and starts the
// timer.
void CLinkLabel::OnMouseMove()
{
    if (m_hovering)
        return;
    m_hovering = TRUE;
    if (m_underline == -1)
        SetFont(true);
    Repaint();
    SetTimer(kHoverTimer, kHoverPeriod);
}

void CLinkLabel::OnTimer(UINT id)
{
    if (id != kHoverTimer)
        return;
    QWidget* label = Widget();
    // While the pointer is still over the label the timer keeps running. A label that no longer
    // exists counts as left, so the polling ends.
    if (label && label->rect().contains(label->mapFromGlobal(QCursor::pos())))
        return;
    m_hovering = FALSE;
    KillTimer(kHoverTimer);
    if (m_underline != 1)
        SetFont(false);
    Repaint();
}

void CLinkLabel::OnClicked()
{
    m_hovering = FALSE;
    const int result = qm::ShellOpenUrl(m_address, SW_SHOW);
    // Results above 32 mean success, as with ShellExecute. A failed open also takes back an
    // earlier visited state.
    m_visited = result > 32 ? TRUE : FALSE;
    if (m_visited) {
        SetVisited(TRUE);
    } else {
        QApplication::beep();
        ReportOpenError(result);
    }
}

void CLinkLabel::ReportOpenError(int code)
{
    AfxMessageBox(OpenErrorText(code).GetString(), MB_ICONEXCLAMATION | MB_OK);
}
