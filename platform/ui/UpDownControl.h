// An up-down control: two arrow buttons beside an edit (its buddy) that step the number the edit
// shows within a range, also by the Up and Down keys in the edit. The edit keeps whatever the user
// types, so the dialog's value exchange checks it as it stands.
//
// In a form: a promoted widget of class qm::ui::UpDownControl (header
// "platform/ui/UpDownControl.h") with its own "controlId" and, in "buddyControlId", the id of
// its edit (without it, the edit just before it among its siblings).
#pragma once

#include <QPointer>
#include <QWidget>

#include <QLineEdit>

namespace qm::ui {

class UpDownControl : public QWidget {
    Q_OBJECT
public:
    explicit UpDownControl(QWidget* parent = nullptr);
    ~UpDownControl() override;

    void SetBuddy(QLineEdit* buddy);
    QLineEdit* Buddy() const { return qobject_cast<QLineEdit*>(m_buddy.data()); }
    // lower may exceed upper: Up then lowers the number.
    void SetRange(int lower, int upper);
    int Lower() const { return m_lower; }
    int Upper() const { return m_upper; }
    // The number the edit shows; the last position set or stepped to when it shows none.
    int Pos() const;
    // Clamped to the range; writes the number into the edit.
    void SetPos(int pos);
    // One step up (+1) or down (-1), as a click on an arrow does.
    void Step(int direction);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // Sent before a step changes the position.
    void deltaPos(int pos, int delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int ArrowAt(const QPoint& point) const; // +1 upper half, -1 lower half

    // Held as an object: events can reach the filter while the edit is being destroyed.
    QPointer<QObject> m_buddy;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    int m_pressed = 0;
    int m_repeatTimer = 0;
};

} // namespace qm::ui
