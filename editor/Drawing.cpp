// Painting of the editing grids, labels, character map and mode switch.

#include "editor/ClientArea.h"
#include "editor/Unit1.h"

void TForm1::DrawGrid(int32_t, int32_t, int32_t) {}
void TForm1::DrawThumb(int32_t) {}
void TForm1::DrawAllThumbs() {}
void TForm1::RedrawEditor() {}
void TForm1::DrawModeIndicator() {}

void TForm1::SetOpMode(uint8_t mode)
{
    doc_.OpMode = mode;
    DrawModeIndicator();
}

void TForm1::FormPaint()
{
    RedrawEditor();
    DrawAllThumbs();
    UpdateCaption();
    DrawModeIndicator();
}

void TForm1::Repaint()
{
    canvas_->Image().fill(canvas_->Background());
    FormPaint();
    canvas_->update();
}
