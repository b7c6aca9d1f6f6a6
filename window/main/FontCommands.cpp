// TForm1 handlers: font-wide operations of the Font and Font FX menus.

#include "window/components/MessageSeam.h"
#include "window/main/MainWindow.h"
#include "core/FontOps.h"
#include "window/main/EditHistory.h"

using namespace rastrel;

namespace {

// Rewrites every glyph's bytes as one step; the grids and the whole
// character map are redrawn once.
void RunFontOp(TForm1 &form, void (*op)(FontDocument &), const QString &name, int times = 1)
{
    form.Edit(name, StepScope::Font, [&] {
        for (int i = 0; i < times; ++i)
            op(form.Doc());
        return true;
    });
}

void RunInconvertible(TForm1 &form, void (*op)(FontDocument &), const QString &name)
{
    if (form.ConfirmInconvertible())
        RunFontOp(form, op, name);
}

}  // namespace

bool TForm1::ConfirmInconvertible()
{
    return seam::AskYesNo(this, QStringLiteral("This operation is inconvertible. Continue?"),
                          QStringLiteral("Warning"), MsgIcon::Warning);
}

// The new count brings a new client height and a full repaint, which also
// refreshes the title and the Swap bytes items.
void TForm1::Convert962561Click()
{
    Edit(tr("Convert 96chr <-> 256chr"), StepScope::Font, [this] {
        if (doc_.ChrCount == 96) {
            ConvertTo256(doc_);
            return true;
        }
        if (!seam::AskYesNo(this, QStringLiteral("Chars 96..255 will be lost. Continue?"),
                            QStringLiteral("Warning"), MsgIcon::Warning))
            return false;
        ConvertTo96(doc_);
        return true;
    });
}

void TForm1::Doubleleftnibbletoright1Click() { RunInconvertible(*this, DoubleLeftNibble, tr("Double left nibble to right")); }
void TForm1::Swapbytes1Click() { RunFontOp(*this, SwapBytesLH, tr("Swap bytes L->H")); }
void TForm1::SwapbytesHLfor256chronly1Click() { RunFontOp(*this, SwapBytesHL, tr("Swap bytes H->L")); }
void TForm1::ShiftL1chr1Click() { RunFontOp(*this, ShiftLeft1Chr, tr("Shift left 1chr")); }
void TForm1::Shiftright1chr1Click() { RunFontOp(*this, ShiftRight1Chr, tr("Shift right 1chr")); }
// One map row: 32 one-place shifts, one redraw.
void TForm1::Shiftleft32chr1Click() { RunFontOp(*this, ShiftLeft1Chr, tr("Shift left 32chr"), 32); }
void TForm1::Shiftright32chr1Click() { RunFontOp(*this, ShiftRight1Chr, tr("Shift right 32chr"), 32); }
void TForm1::Clearleftnibble1Click() { RunInconvertible(*this, ClearLeftNibble, tr("Clear left nibble")); }
void TForm1::Clearrightnibble1Click() { RunInconvertible(*this, ClearRightNibble, tr("Clear right nibble")); }
void TForm1::Bold1Click() { RunInconvertible(*this, BoldFont, tr("Bold")); }
void TForm1::Tracecontour4pixmat1Click() { RunInconvertible(*this, TraceThinContour, tr("Trace thin contour")); }
void TForm1::Traceboldcontour1Click() { RunInconvertible(*this, TraceBoldContour, tr("Trace bold contour")); }
void TForm1::Gridreset1Click() { RunInconvertible(*this, GridOverlay, tr("Grid overlay")); }
