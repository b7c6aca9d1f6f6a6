#pragma once
// Shared by the benchmarks that need the editor's window: one shown main
// window holding a fixed 256-character font, made on first use, and a main
// that makes the application around the benchmarks.

#include "core/FontDocument.h"

class TForm1;

namespace benchsupport {

// The same 256 glyphs in every benchmark, so their figures compare.
void FillFont(rastrel::FontDocument &doc);

// The shown main window with that font; `main` below destroys it while the
// application still exists.
TForm1 &Form();

// Runs the benchmarks named on the command line inside a QApplication, on
// the offscreen platform unless QT_QPA_PLATFORM says otherwise, with the
// program's settings in a scratch folder.
int RunWithApplication(int argc, char **argv);

}  // namespace benchsupport
