// WindowPlacement: where a tool window goes the first time it opens, beside another window.
#pragma once
// Pure geometry on frames (the window with its title bar and borders), so the
// whole window, not only its contents, stays on the screen.

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

// The frame for a window of `preferred` frame size next to `owner` (a frame),
// `gap` pixels away, on `screen` (its available area): right of, left of,
// below, then above `owner`, on the first side with room for at least
// `least`, the size bounded to that room. With no such side, at least
// `least` on the side where, pushed to the screen's edge, it covers the least
// of `owner`. The frame lies inside `screen` whenever `least` fits on it.
QRect PlaceBeside(const QRect &owner, const QRect &screen, QSize preferred, QSize least, int gap);

// The margins the window manager put around a window's client area: what a
// new window of the program will likely get too. None when `frame` does not
// hold `client` (not yet shown) or they are the same (no window manager).
QMargins FrameMarginsOf(const QRect &frame, const QRect &client);

// A restored window's client area `client`, with `frame` around it, kept on
// the screen its frame covers most of (`screens` are their available areas):
// at least `least` (the client's minimum) and at most that screen, moved onto
// it. A null rectangle when it is empty or covers no screen: a place to forget.
QRect FitOnScreens(const QRect &client, const QMargins &frame, QSize least, const QList<QRect> &screens);

// A screen's available area (logical pixels, as Qt rounds it) cut to the
// pixels wholly on the screen: at a scale such as 1.5 the last row Qt counts
// may lie half off it. Where the rounding cannot be told, one pixel less.
QRect WhollyShown(const QRect &area, double ratio);
