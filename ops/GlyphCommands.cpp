// Glyph transforms on the current character or, in FONT mode, on every one.

#include "editor/Unit1.h"

void TForm1::SpeedButton3Click() {}
void TForm1::SpeedButton7Click() {}
void TForm1::SpeedButton8Click() {}
void TForm1::SpeedButton9Click() {}
void TForm1::SpeedButton10Click() {}
void TForm1::SpeedButton11Click() {}
void TForm1::SpeedButton12Click() {}
void TForm1::SpeedButton13Click() {}
void TForm1::SpeedButton14Click() {}
void TForm1::SpeedButton15Click() {}
