#pragma once
// The options of the source formats (C, assembler, u8x8, GFX) and of
// program files, defined once and listed by each format that takes them.

#include "formats/FormatRegistry.h"

namespace rastrel {

OptionSpec ArrayNameOption();      // write: the array's or label's name
OptionSpec ReadArrayNameOption();  // read: which array of several
OptionSpec ScanOption(OptionSide side);
OptionSpec BitOrderOption(OptionSide side);
OptionSpec InvertOption(OptionSide side);
OptionSpec BinaryOption();
OptionSpec ProgmemOption();
OptionSpec AsmSyntaxOption();
OptionSpec CodesOption();
OptionSpec LoadAddressOption();

}  // namespace rastrel
