// TForm1 handler: the Cut bits command of the Font FX menu.

#include "window/MessageSeam.h"
#include "window/MainWindow.h"
#include "window/CutBitsDialog.h"
#include "window/EditHistory.h"

using namespace rastrel;

// A fresh dialog per use, so the mask and direction never carry over. The
// dialog rewrites the font on OK; Cancel leaves nothing to record.
void TForm1::Cutbits1Click()
{
    Edit(tr("Cut bits"), StepScope::Font, [this] {
        TForm3 dialog(doc_, this);
        seam::Exec(dialog);
        return dialog.result() == QDialog::Accepted;
    });
}
