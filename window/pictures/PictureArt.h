#pragma once
// The drawings behind the program's pictures: the tool button pictures, the
// mode switch and the window icon, painted by code at any scale. Qt Gui only,
// so the build can run them too: the 1x pictures the window shows at start
// are painted once at build time and linked in (BakedPictures.h).

#include <QByteArray>
#include <QImage>
#include <QSize>

constexpr int kButtonPictureCount = 15;
constexpr int kButtonPictureSize = 17;   // the icon area of the square buttons
constexpr QSize kModeSwitchSize(158, 25);

// The picture of SpeedButton n (1 to 15), painted at a whole scale: an
// ARGB32 premultiplied image of 17 * scale pixels square whose device pixel
// ratio is the scale. A null image for any other n or scale.
QImage PaintButtonPicture(int n, int scale);
// Mode switch picture 0 (dot on CHAR) or 1 (dot on FONT) at `size` pixels,
// the 158 x 25 drawing scaled to fit: ARGB32 premultiplied, fully
// transparent outside the two rounded switch positions.
QImage PaintModeSwitch(int index, QSize size);
// The window icon at any size in pixels, and as a scalable SVG picture.
QImage WindowIconImage(int size);
QByteArray WindowIconSvg();
// The sizes the window hands the window manager its icon in.
constexpr int kWindowIconSizes[] = {16, 32, 48, 64};
