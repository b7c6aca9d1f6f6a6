// TForm1 handler: the Cut bits command of the Font FX menu.

#include "window/MessageSeam.h"
#include "window/MainWindow.h"
#include "window/CutBitsDialog.h"

using namespace rastrel;

// A fresh dialog per use, so the mask and direction never carry over. The
// dialog rewrites the font and sets Changed itself on OK.
void TForm1::Cutbits1Click()
{
    {
        TForm3 dialog(doc_, this);
        seam::Exec(dialog);
    }
    if (doc_.Changed == 1) {
        RedrawEditor();
        DrawAllThumbs();
        UpdateCaption();
    }
}
