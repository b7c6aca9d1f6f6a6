// TForm1 handlers: font-wide operations of the Font and Font FX menus.

#include "window/MessageSeam.h"
#include "window/MainWindow.h"
#include "core/FontOps.h"

using namespace rastrel;

namespace {

// Marks the font changed, rewrites its bytes, then redraws the grids and the
// whole character map once and refreshes the title.
void RunFontOp(TForm1 &form, void (*op)(FontDocument &), int times = 1)
{
    FontDocument &doc = form.Doc();
    doc.Changed = 1;
    for (int i = 0; i < times; ++i)
        op(doc);
    form.RedrawEditor();
    form.DrawAllThumbs();
    form.UpdateCaption();
}

void RunInconvertible(TForm1 &form, void (*op)(FontDocument &))
{
    if (form.ConfirmInconvertible())
        RunFontOp(form, op);
}

}  // namespace

bool TForm1::ConfirmInconvertible()
{
    return seam::AskYesNo(this, QStringLiteral("This operation is inconvertible. Continue?"),
                          QStringLiteral("Warning"), MsgIcon::Warning);
}

void TForm1::Convert962561Click()
{
    if (doc_.ChrCount == 96) {
        ConvertTo256(doc_);
    } else {
        if (!seam::AskYesNo(this, QStringLiteral("Chars 96..255 will be lost. Continue?"),
                            QStringLiteral("Warning"), MsgIcon::Warning))
            return;
        ConvertTo96(doc_);
    }
    doc_.Changed = 1;
    // New client height, then a full repaint, which also refreshes the title
    // and the Swap bytes items.
    ApplyWindowHeight();
}

void TForm1::Doubleleftnibbletoright1Click() { RunInconvertible(*this, DoubleLeftNibble); }
void TForm1::Swapbytes1Click() { RunFontOp(*this, SwapBytesLH); }
void TForm1::SwapbytesHLfor256chronly1Click() { RunFontOp(*this, SwapBytesHL); }
void TForm1::ShiftL1chr1Click() { RunFontOp(*this, ShiftLeft1Chr); }
void TForm1::Shiftright1chr1Click() { RunFontOp(*this, ShiftRight1Chr); }
// One map row: 32 one-place shifts, one redraw.
void TForm1::Shiftleft32chr1Click() { RunFontOp(*this, ShiftLeft1Chr, 32); }
void TForm1::Shiftright32chr1Click() { RunFontOp(*this, ShiftRight1Chr, 32); }
void TForm1::Clearleftnibble1Click() { RunInconvertible(*this, ClearLeftNibble); }
void TForm1::Clearrightnibble1Click() { RunInconvertible(*this, ClearRightNibble); }
void TForm1::Bold1Click() { RunInconvertible(*this, BoldFont); }
void TForm1::Tracecontour4pixmat1Click() { RunInconvertible(*this, TraceThinContour); }
void TForm1::Traceboldcontour1Click() { RunInconvertible(*this, TraceBoldContour); }
void TForm1::Gridreset1Click() { RunInconvertible(*this, GridOverlay); }
