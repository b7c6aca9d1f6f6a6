// New, Open, Save, Save As and the question before a close.

#include "editor/Unit1.h"

bool TForm1::AskSaveChanges() { return false; }
void TForm1::New1Click() {}
void TForm1::New256chr1Click() {}
void TForm1::Open1Click() {}
void TForm1::Save1Click() {}
void TForm1::SaveAs1Click() {}
void TForm1::FormClose() {}
