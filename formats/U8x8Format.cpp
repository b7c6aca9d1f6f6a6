// u8g2's u8x8 fonts: four header bytes (first code, last code, tile width,
// tile height in 8 x 8 tiles), then 8 bytes per glyph, one per column from
// left to right, bit 0 the top pixel: the layout of an SSD1306 page.

#include <algorithm>
#include <cstdio>

#include "formats/DisplayFormats.h"
#include "formats/Plural.h"
#include "formats/SourceOptions.h"
#include "formats/SourceReader.h"
#include "formats/SourceWriter.h"

namespace rastrel {

namespace {

// Writing and reading share this one layout, so EncodeGlyph and DecodeGlyph cannot disagree about
// which way a glyph's columns run.
constexpr ByteLayout kU8x8Layout{ScanOrder::Columns, false};

// The cast keeps only the low 8 bits, so 256 would come out as 0; WriteU8x8 refuses codes outside
// 0-255 before it calls this.
std::string Byte(int64_t value) { return CNumber(static_cast<uint8_t>(value), false); }

// Options, array name and code range are all checked before any text is built, so a failure
// returns a reason and no partial source.
WriteResult WriteU8x8(const Font &font, const OptionValues &options)
{
    SourceStyle style;
    std::string error;
    GlyphSpan span;
    if (!SourceStyleFrom(options, style, error) || !ChooseGlyphs(font, style, span, error))
        return WriteFailure(error);
    if (const std::string nameError = SourceNameError(style.name); !nameError.empty())
        return WriteFailure(nameError);
    const int64_t last = span.firstCode + span.count - 1;
    // The header gives each code a single byte, so both ends must fit: a first code of 200 with 96
    // glyphs would end at 295 and is refused.
    if (span.firstCode < 0 || last > 255)
        return WriteFailure("a u8x8 font holds the codes 0-255, not " + std::to_string(span.firstCode) + "-" +
                            std::to_string(last) + ": choose them with --codes");
    // Four header bytes plus 8 per glyph: 96 glyphs declare an array of 772.
    const std::string size = std::to_string(4 + 8 * span.count);
    // The fallback define lets the array compile without u8g2's own header. The macro name must
    // stay on the array, since IsU8x8Array recognises the font by it.
    std::string out = "/* " + style.name + ": u8x8 font, characters " + std::to_string(span.firstCode) + "-" +
                      std::to_string(last) + " in tiles of 1 x 1 (8 x 8 pixels).\n" +
                      " * Header: first code, last code, tile width, tile height; then 8 bytes\n"
                      " * per glyph, one per column from left to right, bit 0 the top pixel.\n */\n"
                      "#include <stdint.h>\n"
                      "#ifndef U8X8_FONT_SECTION\n"
                      "#define U8X8_FONT_SECTION(name)\n"
                      "#endif\n\n" +
                      (style.internal ? "static " : "") + "const uint8_t " + style.name + "[" + size +
                      "] U8X8_FONT_SECTION(\"" + style.name + "\") = {\n    " + Byte(span.firstCode) + ", " +
                      Byte(last) + ", 0x01, 0x01,\n";
    for (int32_t i = 0; i < span.count; ++i) {
        // span.first is the glyph's position in the font's bytes, while span.firstCode is the code
        // written for it; the two may differ.
        const GlyphBytes bytes = EncodeGlyph(font.bytes.data() + 8 * static_cast<size_t>(span.first + i), kU8x8Layout);
        out += "    ";
        for (uint8_t b : bytes)
            out += Byte(b) + ", ";
        out += "/* " + GlyphNote(i, span.firstCode + i) + " */\n";
    }
    out += "};\n";
    return WrittenText(out, span);
}

// Picks one array from the scanned source and leaves the header checks to ReadU8x8Array, which
// also takes an array that was scanned elsewhere.
ReadResult ReadU8x8(const uint8_t *data, size_t size, const OptionValues &options)
{
    const SourceFile file = ScanC(data, size);
    std::string error;
    const SourceArray *array = ChooseArray(file, options, error);
    return array != nullptr ? ReadU8x8Array(*array, options) : ReadFailure(error);
}

std::optional<ByteLayout> U8x8Layout(const OptionValues &) { return kU8x8Layout; }

std::vector<OptionInfo> U8x8Options()
{
    return {ArrayNameOption(), StorageOption(), CodesOption(), WriteFirstCodeOption(255), ReadArrayNameOption(),
            CountOption(), TakeFromOption(255)};
}

}  // namespace

// Goes by the macro name alone; the header bytes are not looked at until ReadU8x8Array.
bool IsU8x8Array(const SourceArray &array)
{
    return std::find(array.macros.begin(), array.macros.end(), "U8X8_FONT_SECTION") != array.macros.end();
}

// Checks run from the header inwards, each relying on the one before, and no glyph is decoded
// until the array is known to hold them all.
ReadResult ReadU8x8Array(const SourceArray &array, const OptionValues &options)
{
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ArrayBytes(array, bytes, error))
        return ReadFailure(error);
    // Must come before the header is indexed; it also keeps the later size() - 4 from wrapping
    // below zero.
    if (bytes.size() < 4)
        return ReadFailure("a u8x8 font starts with 4 header bytes, and \"" + array.name.substr(0, 64) + "\" holds " +
                           std::to_string(bytes.size()));
    const int first = bytes[0], last = bytes[1], width = bytes[2], height = bytes[3];
    if (width != 1 || height != 1)
        return ReadFailure("the u8x8 font has tiles of " + std::to_string(width) + " x " + std::to_string(height) +
                           ": only 1 x 1 (8 x 8 pixels) is an 8 x 8 font");
    // Equal codes are fine and mean one glyph. A smaller last code could give a negative count,
    // which the cast to size_t would turn into a huge one.
    if (last < first)
        return ReadFailure("the u8x8 font's last code " + std::to_string(last) + " comes before its first " +
                           std::to_string(first));
    // Both ends are included: codes 32-127 make 96 glyphs, which need 768 bytes after the header.
    const size_t count = static_cast<size_t>(last - first + 1);
    // Too few bytes is an error, while extra bytes only earn a note once the glyphs are placed.
    if (bytes.size() - 4 < 8 * count)
        return ReadFailure("the u8x8 font has codes " + std::to_string(first) + "-" + std::to_string(last) +
                           ", " + std::to_string(8 * count) + " bytes of glyphs, but holds " +
                           std::to_string(bytes.size() - 4));
    std::vector<GlyphBytes> glyphs(count);
    for (size_t g = 0; g < count; ++g)
        glyphs[g] = DecodeGlyph(bytes.data() + 4 + 8 * g, kU8x8Layout);
    ReadResult result = PlaceGlyphs(glyphs, first, options.Integer("count"), options.Integer("take-from"));
    // The header's last code ends the font, as the library draws it.
    if (const size_t after = bytes.size() - 4 - 8 * count; result.ok && after > 0)
        result.notes.push_back("the u8x8 font's codes end at " + std::to_string(last) + ": " +
                               Plural(after, "byte", "bytes") + " after its glyphs are left out");
    return result;
}

// The descriptor is built on the first call and kept for the life of the program, so the returned
// reference stays valid.
const FormatDescriptor &U8x8Format()
{
    static const FormatDescriptor format = [] {
        FormatDescriptor f;
        f.name = "u8x8";
        f.description = "u8x8 font (u8g2)";
        f.extensions = {".u8x8.h"};  // a plain .h is C, whose reader knows these too
        f.namedFileTest = IsSourceText;  // binary bytes under the name are a raw font
        f.read = ReadU8x8;
        f.write = WriteU8x8;
        f.layout = U8x8Layout;
        f.options = U8x8Options();
        return f;
    }();
    return format;
}

}  // namespace rastrel
