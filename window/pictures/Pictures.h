#pragma once
// Pictures the program paints itself, as the window uses them: tool buttons,
// the window icon and the two mode switch pictures. The drawings are in
// PictureArt.h; the 1x pictures come ready-made from the build.

#include <QIcon>
#include <QImage>
#include <QSize>

// The picture of SpeedButton n (1 to 15), with crisp pixmaps at 1x and 2x.
QIcon SpeedButtonPicture(int n);
// The window icon at 16, 32, 48 and 64 pixels.
QIcon WindowIcon();
// Mode switch picture 0 (dot on CHAR) or 1 (dot on FONT): 158 x 25 ARGB
// premultiplied, fully transparent outside the two rounded switch positions.
QImage ModeSwitchPicture(int index);
// The same drawing at `size` pixels, for screens of finer pixels.
QImage ModeSwitchPicture(int index, QSize size);
