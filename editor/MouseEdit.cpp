// Drawing pixels and picking characters with the mouse.

#include "editor/Unit1.h"

void TForm1::FormMouseDown(TShiftState, int32_t, int32_t) {}
void TForm1::FormMouseMove(TShiftState, int32_t, int32_t) {}
void TForm1::MouseEdit(int32_t, int32_t, TShiftState) {}
bool TForm1::PlotPixel(int32_t, int32_t, int32_t, TShiftState) { return false; }
