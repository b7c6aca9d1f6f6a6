/*
 * Builds the descriptions of options that formats list for their writers and readers. Each public
 * function starts from MakeOption, fills in what its kind of option needs and returns the record
 * by value, so a caller such as AsmSourceFormat can change its own copy. Where a function takes a
 * side, its name stays the same for writing and reading, and only name and side together tell the
 * two records apart. The functions share no state and can be called in any order.
 */
#include "formats/SourceOptions.h"

#include "formats/ByteLayout.h"
#include "formats/SourceWriter.h"

namespace rastrel {

namespace {

// Sets what every option has and leaves the other fields as OptionInfo initialises them. The
// label, value name and help are all plain strings, so swapping two of them still compiles.
OptionInfo MakeOption(const char *name, OptionKind kind, OptionSide side, const char *label, const char *valueName,
                const char *help)
{
    OptionInfo option;
    option.name = name;
    option.kind = kind;
    option.side = side;
    option.label = label;
    option.valueName = valueName;
    option.help = help;
    return option;
}

}  // namespace

OptionInfo ArrayNameOption()
{
    OptionInfo option = MakeOption("name", OptionKind::Text, OptionSide::Write, "Array name:", "IDENT",
                           "The array's or label's name (default font).");
    option.high = 64;
    option.defaultValue = "font";
    // AsmSourceFormat finds this record by its name and write side and replaces the test and
    // reason with those for labels, so renaming the option would leave labels checked only as C
    // names.
    option.test = IsSourceName;
    option.accepted = "an identifier (letters, digits, _)";
    option.reason = SourceNameProblem;
    return option;
}

OptionInfo ReadArrayNameOption()
{
    OptionInfo option = MakeOption("name", OptionKind::Text, OptionSide::Read, "Array name:", "IDENT",
                           "Of several arrays in the file, the one of this name (default the first).");
    option.high = 255;
    option.unsetLabel = "The first";
    // ChooseArray takes an empty name as none asked for, so an empty one is refused here. Other
    // text passes, since it is only looked up among the file's arrays.
    option.test = [](const std::string &name) { return !name.empty(); };
    option.accepted = "the name of an array";
    return option;
}

OptionInfo ScanOption(OptionSide side)
{
    OptionInfo option =
        MakeOption("scan", OptionKind::Choice, side, "Bytes hold:", "rows|rows-up|columns|columns-rtl",
             side == OptionSide::Write
                 ? "A byte holds a row (top first, or bottom first with rows-up) or a column (left first, "
                   "or right first with columns-rtl); default rows."
                 : "The layout of a file Rastrel did not write (its own files say theirs): a byte holds a row "
                   "or a column, as for writing.");
    // The labels pair with the choices by position, so ScanOrderNames() must keep the order rows,
    // rows-up, columns, columns-rtl.
    option.choices = ScanOrderNames();
    option.choiceLabels = {"Rows, top first", "Rows, bottom first", "Columns, left first", "Columns, right first"};
    // Reading gets no default: ReadSourceFont asks whether the option was given, and a layout
    // recorded in the file wins over it.
    if (side == OptionSide::Write)
        option.defaultValue = "rows";
    else
        option.unsetLabel = "As the file says, else rows";
    return option;
}

OptionInfo BitOrderOption(OptionSide side)
{
    OptionInfo option = MakeOption(
        "bit-order", OptionKind::Choice, side, "First pixel:", "msb|lsb",
        side == OptionSide::Write ? "The leftmost pixel of a row, or the top pixel of a column, in bit 7 (msb, the "
                                    "default) or bit 0 (lsb)."
                                  : "Of a file Rastrel did not write: the leftmost pixel of a row, or the top pixel "
                                    "of a column, in bit 7 (msb, where the file does not say) or bit 0 (lsb).");
    // ReadSourceFont compares with "lsb" alone and takes other text as msb. A row with only its
    // leftmost pixel set is 0x80 in msb and 0x01 in lsb.
    option.choices = {"msb", "lsb"};
    option.choiceLabels = {"Bit 7", "Bit 0"};
    if (side == OptionSide::Write)
        option.defaultValue = "msb";
    else
        option.unsetLabel = "As the file says, else bit 7";
    return option;
}

// On reading, a record of the ink value wins over this flag. Without one, the flag makes
// ReadSourceFont complement each decoded row, so 0xC3 becomes 0x3C.
OptionInfo InvertOption(OptionSide side)
{
    return MakeOption("invert", OptionKind::Flag, side, "Inverted: ink is 0, paper 1", "", "Ink is 0 and paper 1.");
}

OptionInfo BinaryOption()
{
    return MakeOption("binary", OptionKind::Flag, OptionSide::Write, "Binary numbers, not hexadecimal", "",
                "Binary literals instead of hexadecimal.");
}

// C89 by default: binary numbers then compile as every C and C++ compiler
// takes them, pedantic or not.
OptionInfo CStandardOption()
{
    OptionInfo option = MakeOption("c-standard", OptionKind::Choice, OptionSide::Write, "Written for:",
                                   "c89|c99|c11|c17|c23|c++98|c++11|c++14|c++17|c++20",
                                   "The C or C++ standard the file is for (default c89, which every C and C++ "
                                   "compiler takes): --binary numbers are 0b00111100 for c23, c++14 and later, "
                                   "else B8(00111100), a macro the file defines.");
    option.choices = CStandardNames();
    option.choiceLabels = {"C89 / C90", "C99", "C11", "C17", "C23", "C++98 / C++03", "C++11", "C++14", "C++17",
                           "C++20"};
    // ReadCArrays suggests this same constant for rewriting a file whose array has no binary
    // literals, so it must stay one of the choices.
    option.defaultValue = kDefaultCStandard;
    return option;
}

OptionInfo ProgmemOption()
{
    return MakeOption("progmem", OptionKind::Flag, OptionSide::Write, "In AVR program memory (PROGMEM)", "",
                "The array in AVR program memory: <avr/pgmspace.h> and PROGMEM.");
}

// A header's array is static, so each file that includes it has its own
// copy and the program still links; a .c file's is global, linked once.
OptionInfo StorageOption()
{
    OptionInfo option = MakeOption("storage", OptionKind::Choice, OptionSide::Write, "Array:", "global|static",
                                   "A global array, linked once as from a .c file, or a static one, which every "
                                   "file that includes it may hold (default static in a name ending in .h, else "
                                   "global).");
    option.choices = {"global", "static"};
    option.choiceLabels = {"Global, linked once", "Static, for a header"};
    // No fixed default, because the unset value follows the output's name: font.h gives static,
    // font.c gives global.
    option.unsetLabel = "By the name: static in a .h";
    option.nameEnding = ".h";
    option.nameValue = "static";
    return option;
}

OptionInfo AsmSyntaxOption()
{
    OptionInfo option = MakeOption("asm-syntax", OptionKind::Choice, OptionSide::Write, "Syntax:", "gas|db|ca65|acme|z80",
                           "GNU as .byte (gas, the default), NASM db, 6502 .byte $xx for ca65 and 64tass, "
                           "ACME !byte, or Z80 defb.");
    // Names and labels pair by position here too. In the Z80 form the leading 0 keeps a number
    // such as 0ffh from being read as a name.
    option.choices = AsmDialectNames();
    option.choiceLabels = {"GNU as (.byte)", "NASM (db)", "ca65 / 64tass (.byte $3c)", "ACME (!byte $3c)", "Z80 (defb 03ch)"};
    option.defaultValue = "gas";
    return option;
}

OptionInfo LoadAddressOption()
{
    OptionInfo option = MakeOption("load-address", OptionKind::Integer, OptionSide::Write, "Load address:", "ADDRESS",
                                   "The address the program file loads at, such as 0x3000 or $3000 (the default, a "
                                   "character set the C64's video chip can show, above a BASIC program).");
    option.low = 0;
    option.high = 0xffff;
    // 12288 is 3 x 4096, the 0x3000 that the help text names, so the two change together.
    option.defaultValue = "12288";
    option.hexadecimal = true;
    return option;
}

}  // namespace rastrel
