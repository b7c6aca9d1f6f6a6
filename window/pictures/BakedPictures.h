#pragma once
// The pictures the window shows at scale 1, painted by PictureArt when the
// program is built (PictureBaker) and linked in as pixels: start-up draws
// none of them and loads no font for them. Read-only images over static data.

#include <QImage>

// SpeedButton n's picture (1 to 15) at 1x, 17 x 17; null for any other n.
QImage BakedButtonPicture(int n);
// Mode switch picture 0 or 1 at 158 x 25; null for any other index.
QImage BakedModeSwitch(int index);
// The window icon at one of kWindowIconSizes; null at any other size.
QImage BakedWindowIcon(int size);
