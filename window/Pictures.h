#pragma once
// Pictures the program paints itself: tool buttons, the window icon and the
// two mode switch pictures.

#include <QByteArray>
#include <QIcon>
#include <QImage>

// The picture of SpeedButton n (1 to 15), with crisp pixmaps at 1x and 2x.
QIcon SpeedButtonPicture(int n);
// The 32 x 32 window icon (also 16, 48 and 64): a grey tile with an enlarged pixel grid.
QIcon WindowIcon();
// The same drawing at any size in pixels, and as a scalable SVG picture.
QImage WindowIconImage(int size);
QByteArray WindowIconSvg();
// Mode switch picture 0 (dot on CHAR) or 1 (dot on FONT): 158 x 25 ARGB,
// fully transparent outside the two rounded switch positions.
QImage ModeSwitchPicture(int index);
// The same drawing at `size` pixels, for screens of finer pixels.
QImage ModeSwitchPicture(int index, QSize size);
