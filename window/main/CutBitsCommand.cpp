// TForm1 handler: the Cut bits command of the Font FX menu.

#include "window/components/MessageSeam.h"
#include "window/main/MainWindow.h"
#include "window/dialogs/CutBitsDialog.h"
#include "window/main/EditHistory.h"

using namespace rastrel;

// A fresh dialog per use, so the mask and direction never carry over. The
// dialog rewrites the font on OK (in CHAR mode with a selection, the selected
// glyphs); Cancel leaves nothing to record.
void TForm1::Cutbits1Click()
{
    const bool selection = doc_.OpMode == 0 && HasSelection(doc_);
    Edit(tr("Cut bits"), selection ? StepScope::Glyph : StepScope::Font, [this, selection] {
        TForm3 dialog(doc_, this);
        if (selection)
            dialog.SetRange(Selected(doc_));
        seam::Exec(dialog);
        return dialog.result() == QDialog::Accepted;
    });
}
