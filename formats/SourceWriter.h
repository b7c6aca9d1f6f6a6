#pragma once
// SourceWriter: the font as C or assembler source for firmware and retro
// machines: one array (or labelled byte list) of 8 bytes per glyph in any
// byte layout, a comment at the top that records the layout so the file
// reads back without options, and one comment per glyph naming it.

#include <cstdint>
#include <optional>
#include <string>

#include "core/Font.h"
#include "formats/ByteLayout.h"

namespace rastrel {

class OptionValues;

// The assembler dialects written:
// - gas:  GNU as `.byte 0x3c`, C comments; sections and a global symbol.
// - db:   NASM and the x86 assemblers that copy it, `db 0x3c`.
// - ca65: `.byte $3c`, which ca65 (cc65) and 64tass both take as it is:
//         the two most used 6502 assemblers of the C64 and NES scenes.
// - acme: ACME's `!byte $3c`, the other assembler C64 sources are kept in.
// - z80:  `defb 03ch` in Zilog's own number form (h and b suffixes), which
//         every Z80 assembler takes (z80asm, pasmo, sjasmplus, z88dk):
//         the Spectrum, MSX, Amstrad CPC and Game Boy homebrew world.
// The retro dialects write no section directive: each assembler places
// data its own way, and a label with bytes can be included anywhere.
enum class AsmDialect { Gas, Db, Ca65, Acme, Z80 };

const std::vector<std::string> &AsmDialectNames();  // "gas", "db", "ca65", "acme", "z80"

// The C and C++ standards C output is written for: "c89" ... "c23",
// "c++98" ... "c++20". Binary literals (0b00111100) came with C23 and C++14;
// for the others --binary writes B8(00111100), a macro the file defines.
const std::vector<std::string> &CStandardNames();
constexpr const char kDefaultCStandard[] = "c89";  // every C and C++ compiler takes it
bool HasBinaryLiterals(const std::string &standard);

struct SourceStyle {
    std::string name = "font";  // the array or label
    ByteLayout layout;
    bool invert = false;   // ink is 0
    bool binary = false;   // binary numbers instead of hexadecimal
    bool binaryLiterals = false;  // C: written as 0b00111100, else as B8(00111100)
    bool progmem = false;  // C: in AVR program memory
    bool internal = false;  // C: static, as a header is included from several files
    AsmDialect dialect = AsmDialect::Gas;
    std::optional<int64_t> firstCode;          // code of the font's glyph 0; unset = DefaultFirstCode
    std::optional<std::pair<int64_t, int64_t>> codes;  // only the glyphs of these codes
};

// The style from a format's option values: name, scan, bit-order, invert,
// binary, c-standard, progmem, storage, asm-syntax, first-code, codes. False with the reason for
// a value no source can carry (a name that is no identifier).
bool SourceStyleFrom(const OptionValues &options, SourceStyle &style, std::string &error);

// The glyphs a style writes: indexes [first, first + count) of the font,
// whose codes start at `firstCode`.
struct GlyphSpan {
    int32_t first = 0;
    int32_t count = 0;
    int64_t firstCode = 0;
    std::string leftOut;  // the codes asked for that the font does not hold, or empty
};
// False with the reason when `codes` takes no glyph of the font.
bool ChooseGlyphs(const Font &font, const SourceStyle &style, GlyphSpan &span, std::string &error);
// The text written for a span, with its note of what was left out.
WriteResult WrittenText(const std::string &text, const GlyphSpan &span);

// True for a name C and every assembler written take as an identifier: no
// keyword of C or C++, no name kept for the compiler, none the written
// files use for their own (uint8_t, PROGMEM, GFXfont).
bool IsSourceName(const std::string &name);
// Why `name` cannot name an array, or empty when it can.
std::string SourceNameProblem(const std::string &name);
// `"int" cannot name an array: ...` for a name IsSourceName refuses; empty else.
std::string SourceNameError(const std::string &name);
// The same for an assembler label, which the words of the written file
// ("db", "section", "byte", ...) cannot name either.
bool IsAsmLabelName(const std::string &name);
std::string AsmLabelProblem(const std::string &name);

// "65 'A'", or just the index where the code is no printable character.
std::string GlyphNote(int32_t index, int64_t code);

// A byte as C (and gas, db) writes it: 0x3c or 0b00111100.
std::string CNumber(uint8_t value, bool binary);

WriteResult WriteCArray(const Font &font, const SourceStyle &style);
WriteResult WriteAsmBytes(const Font &font, const SourceStyle &style);

}  // namespace rastrel
