#include "formats/SourceOptions.h"

#include "formats/ByteLayout.h"
#include "formats/SourceWriter.h"

namespace rastrel {

namespace {

OptionSpec Spec(const char *name, OptionKind kind, OptionSide side, const char *label, const char *valueName,
                const char *help)
{
    OptionSpec spec;
    spec.name = name;
    spec.kind = kind;
    spec.side = side;
    spec.label = label;
    spec.valueName = valueName;
    spec.help = help;
    return spec;
}

}  // namespace

OptionSpec ArrayNameOption()
{
    OptionSpec spec = Spec("name", OptionKind::Text, OptionSide::Write, "Array name:", "IDENT",
                           "The array's or label's name (default font).");
    spec.defaultValue = "font";
    return spec;
}

OptionSpec ReadArrayNameOption()
{
    return Spec("name", OptionKind::Text, OptionSide::Read, "Array name:", "IDENT",
                "Of several arrays in the file, the one of this name (default the first).");
}

OptionSpec ScanOption(OptionSide side)
{
    OptionSpec spec =
        Spec("scan", OptionKind::Choice, side, "Bytes hold:", "rows|rows-up|columns|columns-rtl",
             side == OptionSide::Write
                 ? "A byte holds a row (top first, or bottom first with rows-up) or a column (left first, "
                   "or right first with columns-rtl); default rows."
                 : "The layout of a file Rastrel did not write (its own files say theirs): a byte holds a row "
                   "or a column, as for writing.");
    spec.choices = ScanOrderNames();
    if (side == OptionSide::Write)
        spec.defaultValue = "rows";
    return spec;
}

OptionSpec BitOrderOption(OptionSide side)
{
    OptionSpec spec = Spec("bit-order", OptionKind::Choice, side, "First pixel:", "msb|lsb",
                           "The leftmost pixel of a row, or the top pixel of a column, in bit 7 (msb, the "
                           "default) or bit 0 (lsb).");
    spec.choices = {"msb", "lsb"};
    if (side == OptionSide::Write)
        spec.defaultValue = "msb";
    return spec;
}

OptionSpec InvertOption(OptionSide side)
{
    return Spec("invert", OptionKind::Flag, side, "Inverted: ink is 0, paper 1", "", "Ink is 0 and paper 1.");
}

OptionSpec BinaryOption()
{
    return Spec("binary", OptionKind::Flag, OptionSide::Write, "Binary numbers, not hexadecimal", "",
                "Binary literals instead of hexadecimal.");
}

OptionSpec ProgmemOption()
{
    return Spec("progmem", OptionKind::Flag, OptionSide::Write, "In AVR program memory (PROGMEM)", "",
                "The array in AVR program memory: <avr/pgmspace.h> and PROGMEM.");
}

OptionSpec AsmSyntaxOption()
{
    OptionSpec spec = Spec("asm-syntax", OptionKind::Choice, OptionSide::Write, "Syntax:", "gas|db|ca65|acme|z80",
                           "GNU as .byte (gas, the default), NASM db, 6502 .byte $xx for ca65 and 64tass, "
                           "ACME !byte, or Z80 defb.");
    spec.choices = AsmDialectNames();
    spec.defaultValue = "gas";
    return spec;
}

OptionSpec CodesOption()
{
    return Spec("codes", OptionKind::Text, OptionSide::Write, "Codes:", "FIRST-LAST",
                "Only the glyphs of these character codes, such as 32-127.");
}

OptionSpec LoadAddressOption()
{
    OptionSpec spec = Spec("load-address", OptionKind::Integer, OptionSide::Write, "Load address:", "ADDRESS",
                           "The address the program file loads at (default 0x3000, a character set the "
                           "C64's video chip can show, above a BASIC program).");
    spec.low = 0;
    spec.high = 0xffff;
    spec.defaultValue = "12288";
    return spec;
}

OptionSpec WriteFirstCode()
{
    OptionSpec spec = Spec("first-code", OptionKind::Integer, OptionSide::Write, "First code:", "N",
                           "Code of the font's first character (default 32 for 96 characters, 0 for 256).");
    spec.high = 65535;
    return spec;
}

OptionSpec ReadFirstCode()
{
    OptionSpec spec = Spec("first-code", OptionKind::Integer, OptionSide::Read, "First code:", "N",
                           "Code of the first character taken.");
    spec.high = 65535;
    return spec;
}

OptionSpec ReadCount()
{
    OptionSpec spec = Spec("count", OptionKind::Choice, OptionSide::Read, "Characters:", "96|256",
                           "Characters in the font read.");
    spec.choices = {"96", "256"};
    return spec;
}

}  // namespace rastrel
