// TForm1 handlers: glyph transforms on the current character or, in FONT mode, on every one.

#include "window/main/MainWindow.h"
#include "core/GlyphTransforms.h"
#include "window/main/EditHistory.h"

using namespace rastrel;

namespace {

// In CHAR mode the current character, or each selected one; in FONT mode
// every one. Even a transform that changes no pixel is a step and shows the "*".
void RunTransform(TForm1 &form, GlyphTransform transform, const QString &name)
{
    FontDocument &doc = form.Doc();
    const bool wholeFont = doc.OpMode != 0;
    form.Edit(name, wholeFont ? StepScope::Font : StepScope::Glyph, [&] {
        if (wholeFont)
            TransformAll(doc, transform);
        else
            TransformRange(doc, transform, Selected(doc));
        return true;
    });
}

}  // namespace

// Clear char acts on the current character whatever the mode, and in CHAR
// mode on each selected one.
void TForm1::SpeedButton3Click()
{
    Edit(tr("Clear char"), StepScope::Glyph, [this] {
        TransformRange(doc_, ClearGlyph, doc_.OpMode == 0 ? Selected(doc_) : GlyphRange{doc_.CurChr, doc_.CurChr});
        return true;
    });
}

void TForm1::SpeedButton7Click() { RunTransform(*this, RotateClockwise, tr("Rotate clockwise")); }
void TForm1::SpeedButton8Click() { RunTransform(*this, ScrollUp, tr("Scroll up")); }
void TForm1::SpeedButton9Click() { RunTransform(*this, RotateCounterClockwise, tr("Rotate counter-clockwise")); }
void TForm1::SpeedButton10Click() { RunTransform(*this, ScrollLeft, tr("Scroll left")); }
void TForm1::SpeedButton11Click() { RunTransform(*this, Inverse, tr("Inverse")); }
void TForm1::SpeedButton12Click() { RunTransform(*this, ScrollRight, tr("Scroll right")); }
void TForm1::SpeedButton13Click() { RunTransform(*this, MirrorHorizontal, tr("Mirror horizontal")); }
void TForm1::SpeedButton14Click() { RunTransform(*this, ScrollDown, tr("Scroll down")); }
void TForm1::SpeedButton15Click() { RunTransform(*this, MirrorVertical, tr("Mirror vertical")); }
