#include "app/StatusButton.h"

#include <QPainter>

namespace qm::app {

StatusButton::StatusButton(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
}

void StatusButton::SetPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void StatusButton::paintEvent(QPaintEvent*)
{
    // Owner-drawn: the picture alone, never the disabled button's face.
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_picture);
}

} // namespace qm::app
