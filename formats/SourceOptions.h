#pragma once
// The options of the source formats (C, assembler, u8x8, GFX) and of
// program files, defined once and listed by each format that takes them.

#include "formats/FormatRegistry.h"

namespace rastrel {

OptionInfo ArrayNameOption();      // write: the array's or label's name
OptionInfo ReadArrayNameOption();  // read: which array of several
OptionInfo ScanOption(OptionSide side);
OptionInfo BitOrderOption(OptionSide side);
OptionInfo InvertOption(OptionSide side);
OptionInfo BinaryOption();
OptionInfo CStandardOption();
OptionInfo ProgmemOption();
OptionInfo StorageOption();
OptionInfo AsmSyntaxOption();
OptionInfo LoadAddressOption();

}  // namespace rastrel
