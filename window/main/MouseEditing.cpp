// TForm1 mouse editing: drawing pixels and picking characters with the mouse. Every event stands on
// its own: the buttons held are read from its shift set. Only the undo
// history spans events: the pixels of one stroke, press to release, are one step.

#include <algorithm>

#include "core/Geometry.h"
#include "core/HitTest.h"
#include "window/main/MainWindow.h"
#include "window/main/EditHistory.h"

using namespace rastrel;

void TForm1::FormMouseDown(TShiftState Shift, int32_t X, int32_t Y) { MouseEdit(X, Y, Shift); }

void TForm1::FormMouseMove(TShiftState Shift, int32_t X, int32_t Y) { MouseEdit(X, Y, Shift); }

void TForm1::MouseEdit(int32_t x, int32_t y, TShiftState shift)
{
    const int32_t shown[3] = {PrevChr(doc_), doc_.CurChr, NextChr(doc_)};
    if ((shift & (ssLeft | ssRight)) == 0)
        return;  // a plain move

    const geom::GridHit grid = geom::HitGrid(x, y);
    if (grid.slot != geom::GridSlot::None) {
        PlotPixel(shown[static_cast<int>(grid.slot)], grid.dx, grid.dy, shift);
        return;
    }

    // In the map a pick moves the current character; with Shift it selects
    // the run from the current character to the one under the pointer.
    const int32_t picked = geom::HitMap(x, y, doc_.ChrCount);
    if (picked >= 0) {
        if (shift & ssShift) {
            SelectTo(doc_, picked);
        } else {
            doc_.CurChr = picked;
            SelectOne(doc_);
        }
        RedrawEditor();
    }
}

bool TForm1::PlotPixel(int32_t c, int32_t dx, int32_t dy, TShiftState shift)
{
    uint8_t *glyph = Glyph(doc_, c);
    uint8_t *end = glyph + kGlyphBytes;
    uint8_t before[kGlyphBytes];
    std::copy(glyph, end, before);
    if (!geom::PlotGlyphPixel(glyph, dx, dy, shift))
        return false;
    const int32_t row = static_cast<int32_t>(std::mismatch(glyph, end, before).first - glyph);
    history_->RecordStrokeByte(kGlyphBytes * c + row, before[row]);  // which redraws the glyph
    return true;
}

void TForm1::FormMouseUp() { history_->EndStroke(); }
