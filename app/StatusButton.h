// The form's timer status light (control 224): a disabled button that shows only its picture.
#pragma once

#include <QPixmap>
#include <QPushButton>

namespace qm::app {

class StatusButton : public QPushButton {
    Q_OBJECT
public:
    explicit StatusButton(QWidget* parent = nullptr);

    // The picture drawn over the whole button; a null picture draws nothing.
    void SetPicture(const QPixmap& picture);
    const QPixmap& Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

} // namespace qm::app
