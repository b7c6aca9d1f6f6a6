#pragma once
// Shared bits for the window tests: a fresh main window with every question
// answered through the seam, and pixel reads from its client area.

#include <QColor>
#include <QString>
#include <memory>

class TForm1;

// A shown main window, ready for events; the seam never blocks.
std::unique_ptr<TForm1> MakeForm();
// The pixel at client point (x, y) as the editor left its canvas.
QColor CanvasPixel(const TForm1 &form, int x, int y);
