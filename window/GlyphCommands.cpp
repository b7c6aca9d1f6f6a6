// TForm1 handlers: glyph transforms on the current character or, in FONT mode, on every one.

#include "window/MainWindow.h"
#include "core/GlyphTransforms.h"

using namespace rastrel;

namespace {

// Marks the font changed before anything else, so even a transform that
// changes no pixel shows the "*"; then redraws only what it touched.
void RunTransform(TForm1 &form, GlyphTransform transform)
{
    FontDocument &doc = form.Doc();
    doc.Changed = 1;
    form.UpdateCaption();
    if (doc.OpMode != 0) {
        TransformAll(doc, transform);
        form.RedrawEditor();
        form.DrawAllThumbs();
    } else {
        transform(doc, doc.CurChr);
        form.DrawCurrentGlyph();
    }
}

}  // namespace

// Clear char acts on the current character whatever the mode.
void TForm1::SpeedButton3Click()
{
    doc_.Changed = 1;
    UpdateCaption();
    ClearGlyph(doc_, doc_.CurChr);
    DrawCurrentGlyph();
}

void TForm1::SpeedButton7Click() { RunTransform(*this, RotateClockwise); }
void TForm1::SpeedButton8Click() { RunTransform(*this, ScrollUp); }
void TForm1::SpeedButton9Click() { RunTransform(*this, RotateCounterClockwise); }
void TForm1::SpeedButton10Click() { RunTransform(*this, ScrollLeft); }
void TForm1::SpeedButton11Click() { RunTransform(*this, Inverse); }
void TForm1::SpeedButton12Click() { RunTransform(*this, ScrollRight); }
void TForm1::SpeedButton13Click() { RunTransform(*this, MirrorHorizontal); }
void TForm1::SpeedButton14Click() { RunTransform(*this, ScrollDown); }
void TForm1::SpeedButton15Click() { RunTransform(*this, MirrorVertical); }
