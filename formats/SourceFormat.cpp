#include "formats/SourceFormat.h"

#include "formats/FormatRegistry.h"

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

uint8_t ReverseBits(uint8_t b)
{
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1 << i))
            r = static_cast<uint8_t>(r | (0x80 >> i));
    return r;
}

// The options every writer here takes, read once.
struct SourceStyle {
    std::string name;
    bool leftmostInBit0 = false;
    bool invert = false;
    bool binary = false;
    bool gas = true;
    int64_t first = 0;
};

SourceStyle StyleOf(const Font &font, const OptionValues &options)
{
    SourceStyle style;
    style.name = options.Text("name", "font");
    style.leftmostInBit0 = options.Text("bit-order") == "lsb";
    style.invert = options.Flag("invert");
    style.binary = options.Flag("binary");
    style.gas = options.Text("asm-syntax", "gas") != "db";
    style.first = options.Integer("first-code", DefaultFirstCode(font.count));
    return style;
}

uint8_t SourceByte(uint8_t row, const SourceStyle &style)
{
    if (style.leftmostInBit0)
        row = ReverseBits(row);
    return style.invert ? static_cast<uint8_t>(~row) : row;
}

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
    std::string note = std::to_string(index);
    if (code >= 32 && code <= 126)
        note += std::string(" '") + static_cast<char>(code) + "'";
    return note;
}

// The lines of the header comment, without comment marks.
std::vector<std::string> Description(const Font &font, const SourceStyle &style)
{
    return {
        style.name + ": " + std::to_string(font.count) + " characters of 8 x 8 pixels, 8 bytes each, top row first.",
        std::string("The leftmost pixel is bit ") + (style.leftmostInBit0 ? "0" : "7") + "; ink is " +
            (style.invert ? "0" : "1") + ". Glyph i has character code " +
            (style.first == 0 ? std::string("i.") : std::to_string(style.first) + " + i."),
    };
}

bool CheckName(const SourceStyle &style, std::string &error)
{
    if (!IsSourceName(style.name)) {
        error = "\"" + style.name.substr(0, 64) + "\" cannot name an array: use letters, digits and _";
        return false;
    }
    return true;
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
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_') || static_cast<unsigned char>(c) > 127)
            return false;
    for (const char *keyword : kCKeywords)
        if (name == keyword)
            return false;
    return true;
}

namespace {

// const unsigned char NAME[COUNT][8], one initialiser line per glyph with a
// comment giving its index and, where printable, its character.
WriteResult WriteCSource(const Font &font, const OptionValues &options)
{
    const SourceStyle style = StyleOf(font, options);
    std::string error;
    if (!CheckName(style, error))
        return WriteFailure(error);
    std::string out = "/*";
    for (const std::string &line : Description(font, style))
        out += " " + line + "\n *";
    out += "/\n";
    out += "const unsigned char " + style.name + "[" + std::to_string(font.count) + "][8] = {\n";
    for (int32_t i = 0; i < font.count; ++i) {
        out += "    {";
        for (int r = 0; r < 8; ++r)
            out += (r ? ", " : "") + Literal(SourceByte(font.bytes[static_cast<size_t>(8 * i + r)], style), style.binary);
        out += "}, /* " + GlyphNote(i, style.first + i) + " */\n";
    }
    out += "};\n";
    return Done(out);
}

// A label and one .byte (GNU as) or db (NASM and friends) line per glyph,
// with the same comments.
WriteResult WriteAsmSource(const Font &font, const OptionValues &options)
{
    const SourceStyle style = StyleOf(font, options);
    std::string error;
    if (!CheckName(style, error))
        return WriteFailure(error);
    const bool gas = style.gas;
    std::string out;
    for (const std::string &line : Description(font, style))
        out += (gas ? "/* " : "; ") + line + (gas ? " */\n" : "\n");
    out += gas ? "\t.section .rodata\n\t.globl " + style.name + "\n"
               : "\tsection .rodata\n\tglobal " + style.name + "\n";
    out += style.name + ":\n";
    for (int32_t i = 0; i < font.count; ++i) {
        out += gas ? "\t.byte " : "\tdb ";
        for (int r = 0; r < 8; ++r)
            out += (r ? (gas ? "," : ", ") : "") +
                   Literal(SourceByte(font.bytes[static_cast<size_t>(8 * i + r)], style), style.binary);
        out += gas ? " /* " + GlyphNote(i, style.first + i) + " */\n" : " ; " + GlyphNote(i, style.first + i) + "\n";
    }
    return Done(out);
}

// The options C and assembler share, in the order the dialogs show them.
std::vector<OptionSpec> SourceOptions()
{
    OptionSpec name;
    name.name = "name";
    name.kind = OptionKind::Text;
    name.label = "Array name:";
    name.valueName = "IDENT";
    name.help = "The array's or label's name (default font).";
    name.high = 64;
    name.defaultValue = "font";
    name.test = IsSourceName;
    name.accepted = "an identifier (letters, digits, _)";

    OptionSpec bitOrder;
    bitOrder.name = "bit-order";
    bitOrder.kind = OptionKind::Choice;
    bitOrder.label = "Leftmost pixel:";
    bitOrder.valueName = "msb|lsb";
    bitOrder.help = "The leftmost pixel in bit 7 (msb, the default) or bit 0 (lsb).";
    bitOrder.choices = {"msb", "lsb"};
    bitOrder.choiceLabels = {"Bit 7", "Bit 0"};
    bitOrder.defaultValue = "msb";

    OptionSpec invert;
    invert.name = "invert";
    invert.label = "Inverted: ink is 0, paper 1";
    invert.help = "Ink is 0 and paper 1.";

    OptionSpec binary;
    binary.name = "binary";
    binary.label = "Binary numbers, not hexadecimal";
    binary.help = "Binary literals instead of hexadecimal.";

    return {name, bitOrder, invert, binary};
}

OptionSpec SyntaxOption()
{
    OptionSpec s;
    s.name = "asm-syntax";
    s.kind = OptionKind::Choice;
    s.label = "Syntax:";
    s.valueName = "gas|db";
    s.help = "GNU as .byte lines (gas, the default) or db lines.";
    s.choices = {"gas", "db"};
    s.choiceLabels = {"GNU as (.byte)", "db"};
    s.defaultValue = "gas";
    return s;
}

}  // namespace

const FormatDescriptor &CSourceFormat()
{
    static const FormatDescriptor format = [] {
        FormatDescriptor f;
        f.name = "c";
        f.description = "C source";
        f.extensions = {".c", ".h"};
        f.write = WriteCSource;
        f.options = SourceOptions();
        f.options.push_back(WriteFirstCodeOption());
        return f;
    }();
    return format;
}

const FormatDescriptor &AsmSourceFormat()
{
    static const FormatDescriptor format = [] {
        FormatDescriptor f;
        f.name = "asm";
        f.description = "Assembler source";
        f.extensions = {".s", ".asm", ".inc"};
        f.write = WriteAsmSource;
        f.options = SourceOptions();
        f.options.push_back(SyntaxOption());
        f.options.push_back(WriteFirstCodeOption());
        return f;
    }();
    return format;
}

}  // namespace rastrel
