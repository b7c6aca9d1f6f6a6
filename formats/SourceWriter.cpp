/*
 * Turns a Font into the text of a C array or of an assembler byte list. Both writers follow one
 * path: Prepare checks the name and picks the range of glyphs, Description gives the header lines,
 * SourceGlyph encodes each glyph in the asked layout, and WrittenText packs the text with a note
 * of codes left out. SourceStyleFrom fills the style from option values before that, without
 * checking the name, as arrays and labels have different rules. The header's wording is read back
 * by the source reader, so the two have to change together.
 */
#include "formats/SourceWriter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "formats/FormatRegistry.h"
#include "formats/SourceScanner.h"

namespace rastrel {

namespace {

// The keywords of C (to C23) and C++ (to C++20), none of which names an array.
const char *const kKeywords[] = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
    "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
    "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
    "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
    "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
    "requires", "restrict", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast",
    "struct", "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid",
    "typename", "typeof", "typeof_unqual", "union", "unsigned", "using", "virtual", "void", "volatile",
    "wchar_t", "while", "xor", "xor_eq"};

// Names the written C files and the headers they include give a meaning of
// their own: an array of one of them would not compile, or would change the file.
const char *const kWrittenNames[] = {
    "int8_t", "uint8_t", "int16_t", "uint16_t", "int32_t", "uint32_t", "int64_t", "uint64_t", "intptr_t",
    "uintptr_t", "intmax_t", "uintmax_t", "size_t", "ptrdiff_t", "NULL", "PROGMEM", "PGM_P", "PSTR",
    "pgm_read_byte", "pgm_read_word", "pgm_read_dword", "pgm_read_ptr", "GFXfont", "GFXglyph",
    "U8X8_FONT_SECTION", "main", kBinaryByteMacro};

// The words a written assembler file uses besides its label, in some dialect.
const char *const kAsmWords[] = {"section", "global", "globl", "db", "defb", "byte", "rodata"};

// Registers of the machines the dialects write for (x86 for NASM's db, the
// 6502's, the Z80's), which those assemblers take for no label, in any case.
const char *const kRegisters[] = {"al",  "ah",  "ax",  "eax", "rax", "bl",  "bh",  "bx",  "ebx", "rbx", "cl",  "ch",
                                  "cx",  "ecx", "rcx", "dl",  "dh",  "dx",  "edx", "rdx", "si",  "esi", "rsi", "di",
                                  "edi", "rdi", "sp",  "esp", "rsp", "bp",  "ebp", "rbp", "cs",  "ds",  "es",  "fs",
                                  "gs",  "ss",  "r8",  "r9",  "r10", "r11", "r12", "r13", "r14", "r15", "a",   "x",
                                  "y",   "b",   "c",   "d",   "e",   "h",   "l",   "i",   "r",   "af",  "bc",  "de",
                                  "hl",  "ix",  "iy",  "ixh", "ixl", "iyh", "iyl", "pc"};

// The array's size is deduced, so a word added to a list is found without a count or end mark to
// update. The comparison minds case; AsmLabelProblem lowers the name before it asks.
template <size_t N>
bool Among(const std::string &name, const char *const (&words)[N])
{
    return std::find_if(std::begin(words), std::end(words), [&](const char *w) { return name == w; }) !=
           std::end(words);
}

// Highest bit first and always eight digits: 0x3c gives 00111100. Leading zeros are kept, so the
// Z80 and % forms line up from row to row.
std::string Bits(uint8_t value)
{
    std::string bits;
    for (int i = 7; i >= 0; --i)
        bits += (value >> i) & 1 ? '1' : '0';
    return bits;
}

// `form` must be a printf format for one int, which is what the byte is promoted to. The forms
// passed here give at most four characters, such as 03ch, so the buffer has room to spare.
std::string Hex(uint8_t value, const char *form)
{
    char text[16];
    std::snprintf(text, sizeof text, form, value);
    return text;
}

// Each binary digit read as a hexadecimal one holds its bit in a nibble of
// its own, which the macro gathers: the same value in every C and C++. Not
// defined again where another header has defined it.
std::string BinaryByteDefinition()
{
    const std::string macro = kBinaryByteMacro;
    // Binary digit k sits at bit 4k of the hexadecimal constant, so a shift by 3k brings it to bit
    // k: digit 7 goes from bit 28 by 21 to 0x80. The masks drop the other digits. UL has at least
    // 32 bits, just enough for eight nibbles.
    return "#ifndef " + macro + "\n#define " + macro +
           "(bits) ((unsigned char)( \\\n"
           "    ((0x##bits##UL >> 21) & 0x80) | ((0x##bits##UL >> 18) & 0x40) | \\\n"
           "    ((0x##bits##UL >> 15) & 0x20) | ((0x##bits##UL >> 12) & 0x10) | \\\n"
           "    ((0x##bits##UL >> 9) & 0x08) | ((0x##bits##UL >> 6) & 0x04) | \\\n"
           "    ((0x##bits##UL >> 3) & 0x02) | (0x##bits##UL & 0x01)))\n#endif\n";
}

// A byte of a C array: hexadecimal, or binary as the standard takes it.
std::string CArrayNumber(uint8_t value, const SourceStyle &style)
{
    // WriteCArray writes the macro's definition under this same condition. If the two tests
    // differ, the array calls a macro its file never defines.
    if (style.binary && !style.binaryLiterals)
        return std::string(kBinaryByteMacro) + "(" + Bits(value) + ")";
    return CNumber(value, style.binary);
}

// A byte as the dialect writes numbers.
std::string Number(uint8_t value, bool binary, AsmDialect dialect)
{
    switch (dialect) {
    case AsmDialect::Gas:
    case AsmDialect::Db: return CNumber(value, binary);
    case AsmDialect::Ca65:
    case AsmDialect::Acme: return binary ? "%" + Bits(value) : Hex(value, "$%02x");
    // The leading 0 keeps the Z80 form a number: 0xff written as ffh would read as a name.
    case AsmDialect::Z80: return binary ? Bits(value) + "b" : Hex(value, "0%02xh");
    }
    return {};
}

// These words are the record of the scan order in the header comment, from which the source reader
// takes the layout back.
std::string ScanWords(ScanOrder scan)
{
    switch (scan) {
    case ScanOrder::Rows: return "top row first";
    case ScanOrder::RowsUp: return "bottom row first";
    case ScanOrder::Columns: return "leftmost column first";
    case ScanOrder::ColumnsRtl: return "rightmost column first";
    }
    return {};
}

// In a column scan a byte holds a vertical run of pixels, so its end bit is the top pixel, not the
// leftmost one.
bool ByColumns(ScanOrder scan) { return scan == ScanOrder::Columns || scan == ScanOrder::ColumnsRtl; }

// The lines of the header comment, without comment marks. The source reader
// takes the layout, count and codes back from them.
std::vector<std::string> Description(const Font &font, const SourceStyle &style, const GlyphSpan &span)
{
    // A span of the font's full count can only be the whole font, since ChooseGlyphs stays within
    // it. Any smaller one names its codes: "characters 65-90 of a 256-character font".
    const std::string what = span.count == font.count
                                 ? std::to_string(font.count) + " characters of 8 x 8 pixels"
                                 : "characters " + std::to_string(span.firstCode) + "-" +
                                       std::to_string(span.firstCode + span.count - 1) + " of a " +
                                       std::to_string(font.count) + "-character font, 8 x 8 pixels";
    // Glyph i counts from the start of the written array, not of the font, so an array of the
    // codes 65-90 says "65 + i" whatever the font's own first code is.
    return {
        style.name + ": " + what + ", 8 bytes each, " + ScanWords(style.layout.scan) + ".",
        std::string("The ") + (ByColumns(style.layout.scan) ? "top" : "leftmost") + " pixel is bit " +
            (style.layout.msbFirst ? "7" : "0") + "; ink is " + (style.invert ? "0" : "1") +
            ". Glyph i has character code " +
            (span.firstCode == 0 ? std::string("i.") : std::to_string(span.firstCode) + " + i."),
    };
}

// `index` is the glyph's place in the whole font, at eight bytes a glyph, so the writers add
// span.first to their own counter.
GlyphBytes SourceGlyph(const Font &font, int32_t index, const SourceStyle &style)
{
    GlyphBytes bytes = EncodeGlyph(font.bytes.data() + 8 * static_cast<size_t>(index), style.layout);
    // Inverting after the encoding is the same as before it, as each layout only moves the 64
    // pixels to other bits.
    if (style.invert)
        for (uint8_t &b : bytes)
            b = static_cast<uint8_t>(~b);
    return bytes;
}

std::string AsmLabelError(const std::string &name)
{
    const std::string problem = AsmLabelProblem(name);
    return problem.empty() ? problem : "\"" + name.substr(0, 64) + "\" cannot name a label: " + problem;
}

// Called by both writers before any text is built, so a refusal leaves no half-written output. The
// name is tested first; when it is refused, `span` is left untouched.
bool Prepare(const Font &font, const SourceStyle &style, bool label, GlyphSpan &span, std::string &error)
{
    error = label ? AsmLabelError(style.name) : SourceNameError(style.name);
    if (!error.empty())
        return false;
    return ChooseGlyphs(font, style, span, error);
}

}  // namespace

const std::vector<std::string> &CStandardNames()
{
    static const std::vector<std::string> names = {"c89",   "c99",   "c11",   "c17",   "c23",
                                                   "c++98", "c++11", "c++14", "c++17", "c++20"};
    return names;
}

// A name not listed here counts as having no binary literals, so the output falls back to the
// macro, which works with them and without.
bool HasBinaryLiterals(const std::string &standard)
{
    return standard == "c23" || standard == "c++14" || standard == "c++17" || standard == "c++20";
}

const std::vector<std::string> &AsmDialectNames()
{
    // The order must match the enumerators of AsmDialect: SourceStyleFrom casts a name's index in
    // this list to the enum.
    static const std::vector<std::string> names = {"gas", "db", "ca65", "acme", "z80"};
    return names;
}

// The checks run in order and the first that fails gives the reason; later ones rely on earlier
// ones, such as the name not being empty.
std::string SourceNameProblem(const std::string &name)
{
    const char *const use = "use letters, digits and _";
    if (name.empty() || name.size() > 255)
        return use;
    if (std::isdigit(static_cast<unsigned char>(name[0])))
        return "it begins with a digit";
    // Bytes above 127 are refused before isalnum is asked, because some locales count them as
    // letters. The casts keep negative chars away from the ctype functions, which are undefined
    // for them.
    for (char c : name)
        if (static_cast<unsigned char>(c) > 127 || !(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return use;
    if (Among(name, kKeywords))
        return "it is a C or C++ keyword";
    // C and C++ keep these for the compiler and its library everywhere.
    if ((name[0] == '_' && name.size() > 1 && (std::isupper(static_cast<unsigned char>(name[1])) || name[1] == '_')) ||
        name.find("__") != std::string::npos || name == "_")
        return "names of _ and a capital, or holding __, are the compiler's";
    if (Among(name, kWrittenNames))
        return "the written file uses it";
    return std::string();
}

bool IsSourceName(const std::string &name) { return SourceNameProblem(name).empty(); }

std::string AsmLabelProblem(const std::string &name)
{
    // Only this copy is lowered, so HL and Db are refused like hl and db. The words in both lists
    // must be in lower case, or they would never match.
    std::string lower = name;
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (Among(lower, kAsmWords))
        return "it is a word of the assembler files Rastrel writes";
    if (Among(lower, kRegisters))
        return "it names a register of a machine the assembler files are written for";
    // C's rules are applied to the name as given, since its keywords mind case: "int" is refused
    // but "Int" passes.
    return SourceNameProblem(name);
}

bool IsAsmLabelName(const std::string &name) { return AsmLabelProblem(name).empty(); }

std::string SourceNameError(const std::string &name)
{
    const std::string problem = SourceNameProblem(name);
    return problem.empty() ? problem : "\"" + name.substr(0, 64) + "\" cannot name an array: " + problem;
}


// Name, scan, bit order, dialect and codes keep what `style` came with when their option is not
// given; the flags, the storage and the first code are overwritten in any case.
bool SourceStyleFrom(const OptionValues &options, SourceStyle &style, std::string &error)
{
    style.name = options.Text("name", style.name);
    if (options.Has("scan"))
        style.layout.scan = ScanOrderByName(options.Text("scan")).value_or(ScanOrder::Rows);
    // Any value but "lsb" means bit 7 first.
    if (options.Has("bit-order"))
        style.layout.msbFirst = options.Text("bit-order") != "lsb";
    style.invert = options.Flag("invert");
    style.binary = options.Flag("binary");
    style.binaryLiterals = HasBinaryLiterals(options.Text("c-standard", kDefaultCStandard));
    style.progmem = options.Flag("progmem");
    style.internal = options.Text("storage") == "static";
    const std::vector<std::string> &dialects = AsmDialectNames();
    // The place in the list is the enum's value: "ca65" at index 2 becomes AsmDialect::Ca65. A
    // name not in the list leaves the dialect as it was.
    for (size_t i = 0; i < dialects.size(); ++i)
        if (options.Text("asm-syntax") == dialects[i])
            style.dialect = static_cast<AsmDialect>(i);
    // An unset first code stays unset here, because its default depends on the font's count, which
    // only ChooseGlyphs knows.
    style.firstCode = options.Integer("first-code");
    if (options.Has("codes")) {
        std::pair<int64_t, int64_t> range;
        if (!ParseCodeRange(options.Text("codes"), range)) {
            error = "--codes takes FIRST-LAST, two codes from 0 to 65535 in order, not \"" +
                    options.Text("codes").substr(0, 64) + "\"";
            return false;
        }
        style.codes = range;
    }
    return true;
}

bool ChooseGlyphs(const Font &font, const SourceStyle &style, GlyphSpan &span, std::string &error)
{
    const int64_t first = style.firstCode ? *style.firstCode : DefaultFirstCode(font.count);
    // The whole font is the answer unless codes are asked for. It also stays in `span` when the
    // call fails below, so callers must heed the result.
    span = {0, font.count, first, {}};
    if (!style.codes)
        return true;
    // The asked range is cut to the codes the font holds. With 96 glyphs from code 32 the font
    // ends at 127, so 65-200 becomes 65-127: first index 33, count 63, and the rest is reported in
    // leftOut.
    const int64_t from = std::max(style.codes->first, first);
    const int64_t to = std::min(style.codes->second, first + font.count - 1);
    if (from > to) {
        error = "the font holds the codes " + std::to_string(first) + "-" + std::to_string(first + font.count - 1) +
                ", none of " + std::to_string(style.codes->first) + "-" + std::to_string(style.codes->second);
        return false;
    }
    span = {static_cast<int32_t>(from - first), static_cast<int32_t>(to - from + 1), from,
            CodesOutsideFont(*style.codes, first, first + font.count - 1)};
    return true;
}

// Codes the font lacks are no failure as long as some glyph was written: the result is ok and
// carries a note.
WriteResult WrittenText(const std::string &text, const GlyphSpan &span)
{
    WriteResult result;
    result.ok = true;
    result.bytes.assign(text.begin(), text.end());
    if (!span.leftOut.empty())
        result.notes.push_back(span.leftOut);
    return result;
}

// The index is the place in the written array, while the code serves only to show the character:
// index 33 with code 65 gives "33 'A'".
std::string GlyphNote(int32_t index, int64_t code)
{
    std::string note = std::to_string(index);
    if (code >= 32 && code <= 126)
        note += std::string(" '") + static_cast<char>(code) + "'";
    return note;
}

std::string CNumber(uint8_t value, bool binary) { return binary ? "0b" + Bits(value) : Hex(value, "0x%02x"); }

WriteResult WriteCArray(const Font &font, const SourceStyle &style)
{
    GlyphSpan span;
    std::string error;
    if (!Prepare(font, style, false, span, error))
        return WriteFailure(error);
    // Each line ends by opening the next with " *", so the last one needs only a "/" to close the
    // comment.
    std::string out = "/*";
    for (const std::string &line : Description(font, style, span))
        out += " " + line + "\n *";
    out += "/\n";
    // The include has to stand before the array, whose declaration uses PROGMEM from it.
    if (style.progmem)
        out += "#include <avr/pgmspace.h>\n\n";
    if (style.binary && !style.binaryLiterals)
        out += BinaryByteDefinition() + "\n";
    out += std::string(style.internal ? "static " : "") + "const unsigned char " + style.name + "[" + std::to_string(span.count) + "][8]" +
           (style.progmem ? " PROGMEM" : "") + " = {\n";
    for (int32_t i = 0; i < span.count; ++i) {
        const GlyphBytes bytes = SourceGlyph(font, span.first + i, style);
        out += "    {";
        for (size_t b = 0; b < bytes.size(); ++b)
            out += (b ? ", " : "") + CArrayNumber(bytes[b], style);
        // The comma after the last row is allowed in a C and C++ initializer, so no row is a
        // special case.
        out += "}, /* " + GlyphNote(i, span.firstCode + i) + " */\n";
    }
    out += "};\n";
    return WrittenText(out, span);
}

WriteResult WriteAsmBytes(const Font &font, const SourceStyle &style)
{
    GlyphSpan span;
    std::string error;
    if (!Prepare(font, style, true, span, error))
        return WriteFailure(error);
    const AsmDialect dialect = style.dialect;
    const bool gas = dialect == AsmDialect::Gas;
    std::string out;
    // gas gets C comments because its one-line comment character differs between target machines.
    for (const std::string &line : Description(font, style, span))
        out += (gas ? "/* " : "; ") + line + (gas ? " */\n" : "\n");
    if (gas)
        out += "\t.section .rodata\n\t.globl " + style.name + "\n";
    else if (dialect == AsmDialect::Db)
        out += "\tsection .rodata\n\tglobal " + style.name + "\n";
    out += style.name + ":\n";
    // The last arm serves Z80 and would also catch a dialect added to the enum, which needs its
    // own arm here and its own case in Number.
    const char *directive = dialect == AsmDialect::Gas    ? "\t.byte "
                            : dialect == AsmDialect::Db   ? "\tdb "
                            : dialect == AsmDialect::Ca65 ? "\t.byte "
                            : dialect == AsmDialect::Acme ? "\t!byte "
                                                          : "\tdefb ";
    const char *separator = dialect == AsmDialect::Db ? ", " : ",";
    for (int32_t i = 0; i < span.count; ++i) {
        const GlyphBytes bytes = SourceGlyph(font, span.first + i, style);
        out += directive;
        for (size_t b = 0; b < bytes.size(); ++b)
            out += (b ? separator : "") + Number(bytes[b], style.binary, dialect);
        const std::string note = GlyphNote(i, span.firstCode + i);
        out += gas ? " /* " + note + " */\n" : " ; " + note + "\n";
    }
    return WrittenText(out, span);
}

}  // namespace rastrel
