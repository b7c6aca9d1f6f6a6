// Pictures painted by the program: tool buttons, window icon, mode switch.

#include "editor/Pictures.h"

#include <QPainter>

QIcon SpeedButtonPicture(int) { return QIcon(); }
QIcon WindowIcon() { return QIcon(); }

QImage ModeSwitchPicture(int)
{
    QImage image(158, 25, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}
