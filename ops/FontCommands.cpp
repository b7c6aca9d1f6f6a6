// Font-wide operations of the Font and Font FX menus.

#include "editor/Unit1.h"

// Returns false unconditionally, without asking anything or touching any state. The click handlers
// after it have empty bodies, so calling one changes neither the font nor anything else on the
// form.
bool TForm1::ConfirmInconvertible() { return false; }
void TForm1::Convert962561Click() {}
void TForm1::Doubleleftnibbletoright1Click() {}
void TForm1::Swapbytes1Click() {}
void TForm1::SwapbytesHLfor256chronly1Click() {}
void TForm1::ShiftL1chr1Click() {}
void TForm1::Shiftright1chr1Click() {}
void TForm1::Shiftleft32chr1Click() {}
void TForm1::Shiftright32chr1Click() {}
void TForm1::Clearleftnibble1Click() {}
void TForm1::Clearrightnibble1Click() {}
void TForm1::Bold1Click() {}
void TForm1::Tracecontour4pixmat1Click() {}
void TForm1::Traceboldcontour1Click() {}
void TForm1::Gridreset1Click() {}
