/*
 * Writes a font as source text, either a C array or a labelled assembler table. Both writers check
 * the array name first, then settle the first character code, emit the shared description as a
 * comment, and write one line per glyph. SourceByte applies the bit order and ink options to each
 * row and Literal spells the result, so the two outputs hold the same values. Done turns the
 * finished text into result bytes.
 */
#include "core/SourceFormat.h"

#include <cctype>
#include <cstdio>

namespace rastrel {

namespace {

const char *const kCKeywords[] = {
    "auto",     "break",  "case",     "char",     "const",    "continue", "default",  "do",
    "double",   "else",   "enum",     "extern",   "float",    "for",      "goto",     "if",
    "inline",   "int",    "long",     "register", "restrict", "return",   "short",    "signed",
    "sizeof",   "static", "struct",   "switch",   "typedef",  "union",    "unsigned", "void",
    "volatile", "while",  "_Bool",    "_Complex", "_Imaginary", "bool",   "true",     "false"};

// Moves bit i to bit 7 - i, so 0x16 becomes 0x68.
uint8_t ReverseBits(uint8_t b)
{
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1 << i))
            r = static_cast<uint8_t>(r | (0x80 >> i));
    return r;
}

// Font rows have the leftmost pixel in bit 7. A row of 0x80 becomes 0x01 with the leftmost pixel
// in bit 0, and 0xfe if inverted as well.
uint8_t SourceByte(uint8_t row, const WriteOptions &options)
{
    if (options.bitOrder == BitOrder::LeftmostInBit0)
        row = ReverseBits(row);
    return options.invert ? static_cast<uint8_t>(~row) : row;
}

// Value 5 gives 0b00000101 or 0x05. The fixed width keeps the columns of the table aligned.
std::string Literal(uint8_t value, bool binary)
{
    char text[16];
    if (binary) {
        std::string bits = "0b";
        for (int i = 7; i >= 0; --i)
            bits += (value >> i) & 1 ? '1' : '0';
        return bits;
    }
    std::snprintf(text, sizeof text, "0x%02x", value);
    return text;
}

// "65 'A'", or just the index where the code is no printable character.
std::string GlyphNote(int32_t index, int64_t code)
{
    // The quotes also keep a '*' or '/' character from joining the comment marks around it and
    // ending a C comment early.
    std::string note = std::to_string(index);
    if (code >= 32 && code <= 126)
        note += std::string(" '") + static_cast<char>(code) + "'";
    return note;
}

// The lines of the header comment, without comment marks.
std::vector<std::string> Description(const Font &font, const WriteOptions &options, int64_t first)
{
    return {
        options.name + ": " + std::to_string(font.count) +
            " characters of 8 x 8 pixels, 8 bytes each, top row first.",
        std::string("The leftmost pixel is bit ") +
            (options.bitOrder == BitOrder::LeftmostInBit0 ? "0" : "7") + "; ink is " +
            (options.invert ? "0" : "1") + ". Glyph i has character code " +
            (first == 0 ? std::string("i.") : std::to_string(first) + " + i."),
    };
}

// Must pass before the name is written anywhere: it goes into the header comment, the declaration
// and the label as it stands. The message quotes at most 64 characters of a refused name.
bool CheckOptions(const WriteOptions &options, std::string &error)
{
    if (!IsSourceName(options.name)) {
        error = "\"" + options.name.substr(0, 64) + "\" cannot name an array: use letters, digits and _";
        return false;
    }
    return true;
}

int64_t FirstCode(const Font &font, const WriteOptions &options)
{
    return options.firstCode ? *options.firstCode : DefaultFirstCode(font.count);
}

WriteResult Done(const std::string &text)
{
    WriteResult result;
    result.ok = true;
    result.bytes.assign(text.begin(), text.end());
    return result;
}

}  // namespace

bool IsSourceName(const std::string &name)
{
    if (name.empty() || name.size() > 255 || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    // The casts matter because the character tests are undefined for negative values, which a
    // plain char can hold. Values above 127 are refused even where the locale counts them as
    // letters.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_') || static_cast<unsigned char>(c) > 127)
            return false;
    // The comparison is exact, so "int" is refused and "Int" passes.
    for (const char *keyword : kCKeywords)
        if (name == keyword)
            return false;
    return true;
}

WriteResult WriteCSource(const Font &font, const WriteOptions &options)
{
    std::string error;
    if (!CheckOptions(options, error))
        return WriteFailure(error);
    const int64_t first = FirstCode(font, options);
    // Each description line ends by opening the next one with " *", so the single "/" added after
    // the loop closes the comment.
    std::string out = "/*";
    for (const std::string &line : Description(font, options, first))
        out += " " + line + "\n *";
    out += "/\n";
    out += "const unsigned char " + options.name + "[" + std::to_string(font.count) + "][8] = {\n";
    for (int32_t i = 0; i < font.count; ++i) {
        out += "    {";
        // Glyph i occupies bytes 8 * i to 8 * i + 7, top row first.
        for (int r = 0; r < 8; ++r)
            out += (r ? ", " : "") + Literal(SourceByte(font.bytes[static_cast<size_t>(8 * i + r)], options), options.binary);
        out += "}, /* " + GlyphNote(i, first + i) + " */\n";
    }
    out += "};\n";
    return Done(out);
}

WriteResult WriteAsmSource(const Font &font, const WriteOptions &options)
{
    std::string error;
    if (!CheckOptions(options, error))
        return WriteFailure(error);
    const int64_t first = FirstCode(font, options);
    const bool gas = options.asmSyntax == AsmSyntax::Gas;
    std::string out;
    for (const std::string &line : Description(font, options, first))
        out += (gas ? "/* " : "; ") + line + (gas ? " */\n" : "\n");
    // The name is exported so that code in other object files can link to the table, which sits in
    // read-only data.
    out += gas ? "\t.section .rodata\n\t.globl " + options.name + "\n"
               : "\tsection .rodata\n\tglobal " + options.name + "\n";
    out += options.name + ":\n";
    for (int32_t i = 0; i < font.count; ++i) {
        out += gas ? "\t.byte " : "\tdb ";
        for (int r = 0; r < 8; ++r)
            out += (r ? (gas ? "," : ", ") : "") +
                   Literal(SourceByte(font.bytes[static_cast<size_t>(8 * i + r)], options), options.binary);
        out += gas ? " /* " + GlyphNote(i, first + i) + " */\n" : " ; " + GlyphNote(i, first + i) + "\n";
    }
    return Done(out);
}

}  // namespace rastrel
