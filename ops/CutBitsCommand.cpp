// The Cut bits command of the Font FX menu.

#include "editor/Unit1.h"

void TForm1::Cutbits1Click() {}
