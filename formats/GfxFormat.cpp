// Adafruit GFX fonts: a bitmap array, a GFXglyph table (bitmapOffset,
// width, height, xAdvance, xOffset, yOffset) and the GFXfont (bitmap, glyph,
// first, last, yAdvance). The library draws a glyph's rows in turn, the
// bits continuing from one row into the next, most significant first, the
// pixel at the cursor plus the offsets; the cursor's y is the baseline row.
//
// Rastrel crops each glyph to its ink (the library draws nothing else) and
// puts every cell's row kGfxBaselineRow on the baseline.

#include <cstdio>

#include "formats/DisplayFormats.h"
#include "formats/Plural.h"
#include "formats/SourceOptions.h"
#include "formats/SourceReader.h"
#include "formats/SourceWriter.h"

namespace rastrel {

namespace {

struct Box {
    int top = 8, left = 8, bottom = -1, right = -1;  // inclusive; empty when bottom < top
    bool Empty() const { return bottom < top; }
};

Box InkBox(const uint8_t *glyph)
{
    Box box;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (GlyphInk(glyph, r, c)) {
                box.top = std::min(box.top, r);
                box.bottom = std::max(box.bottom, r);
                box.left = std::min(box.left, c);
                box.right = std::max(box.right, c);
            }
    return box;
}

std::string Padded(int64_t value, int width)
{
    char text[32];
    std::snprintf(text, sizeof text, "%*lld", width, static_cast<long long>(value));
    return text;
}

std::string Hex(int64_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%02llX", static_cast<long long>(value));
    return text;
}

WriteResult WriteGfx(const Font &font, const OptionValues &options)
{
    SourceStyle style;
    std::string error;
    GlyphSpan span;
    if (!SourceStyleFrom(options, style, error) || !ChooseGlyphs(font, style, span, error))
        return WriteFailure(error);
    if (!IsSourceName(style.name))
        return WriteFailure("\"" + style.name.substr(0, 64) + "\" cannot name an array: use letters, digits and _");
    const int64_t last = span.firstCode + span.count - 1;
    if (span.firstCode < 0 || last > 65535)
        return WriteFailure("GFX codes run from 0 to 65535");

    std::vector<uint8_t> bitmap;
    std::string glyphLines;
    for (int32_t i = 0; i < span.count; ++i) {
        const uint8_t *glyph = font.bytes.data() + 8 * static_cast<size_t>(span.first + i);
        const Box box = InkBox(glyph);
        const size_t offset = bitmap.size();
        int width = 0, height = 0, xOffset = 0, yOffset = 0;
        if (!box.Empty()) {
            width = box.right - box.left + 1;
            height = box.bottom - box.top + 1;
            xOffset = box.left;
            yOffset = box.top - kGfxBaselineRow;
            int bit = 0;
            for (int r = box.top; r <= box.bottom; ++r)
                for (int c = box.left; c <= box.right; ++c, ++bit) {
                    if (bit % 8 == 0)
                        bitmap.push_back(0);
                    if (GlyphInk(glyph, r, c))
                        bitmap.back() = static_cast<uint8_t>(bitmap.back() | 0x80 >> (bit % 8));
                }
        }
        glyphLines += "  { " + Padded(static_cast<int64_t>(offset), 5) + ", " + Padded(width, 3) + ", " +
                      Padded(height, 3) + ", " + Padded(8, 3) + ", " + Padded(xOffset, 4) + ", " +
                      Padded(yOffset, 4) + " }" + (i + 1 < span.count ? "," : " ") + "  /* " +
                      GlyphNote(i, span.firstCode + i) + " */\n";
    }
    if (bitmap.empty())
        bitmap.push_back(0);  // C takes no empty array; no glyph reads this byte

    std::string out = "/* " + style.name + ": Adafruit GFX font, characters " + std::to_string(span.firstCode) +
                      "-" + std::to_string(last) + " of 8 x 8 pixels, xAdvance and yAdvance 8.\n" +
                      " * Glyphs are cropped to their ink; a cell's top row has yOffset " +
                      std::to_string(-kGfxBaselineRow) + ", so its 7th row\n * sits on the baseline.\n */\n";
    out += "const uint8_t " + style.name + "Bitmaps[] PROGMEM = {";
    for (size_t b = 0; b < bitmap.size(); ++b)
        out += (b % 12 == 0 ? "\n  " : " ") + Hex(bitmap[b]) + (b + 1 < bitmap.size() ? "," : "");
    out += " };\n\n";
    out += "const GFXglyph " + style.name + "Glyphs[] PROGMEM = {\n" + glyphLines + "};\n\n";
    out += "const GFXfont " + style.name + " PROGMEM = {\n  (uint8_t  *)" + style.name + "Bitmaps,\n  (GFXglyph *)" +
           style.name + "Glyphs,\n  " + Hex(span.firstCode) + ", " + Hex(last) + ", 8 };\n";
    return WrittenText(out, span);
}

ReadResult ReadGfx(const uint8_t *data, size_t size, const OptionValues &options)
{
    const SourceFile file = ScanC(data, size);
    std::string error;
    const SourceArray *font = FindGfxFont(file, options, error);
    return font != nullptr ? ReadGfxFont(file, *font, options) : ReadFailure(error);
}

const SourceArray *Named(const SourceFile &file, const std::string &name)
{
    for (const SourceArray &array : file.arrays)
        if (array.name == name)
            return &array;
    return nullptr;
}

std::string CodeText(int64_t code)
{
    std::string text = std::to_string(code);
    if (code >= 33 && code <= 126)
        text += std::string(" '") + static_cast<char>(code) + "'";
    return text;
}

}  // namespace

bool IsGfxFont(const SourceArray &array)
{
    return array.type == "GFXfont" || array.type.find(" GFXfont") != std::string::npos ||
           array.type.rfind("GFXfont ", 0) == 0;
}

const SourceArray *FindGfxFont(const SourceFile &file, const OptionValues &options, std::string &error)
{
    const std::string name = options.Text("name");
    for (const SourceArray &array : file.arrays)
        if (IsGfxFont(array) && (name.empty() || array.name == name))
            return &array;
    error = name.empty() ? "the file holds no GFXfont" : "the file holds no GFXfont named \"" + name.substr(0, 64) + "\"";
    return nullptr;
}

ReadResult ReadGfxFont(const SourceFile &file, const SourceArray &font, const OptionValues &options)
{
    if (font.names.size() < 2 || font.values.size() < 2)
        return ReadFailure("the GFXfont \"" + font.name.substr(0, 64) +
                           "\" does not name its bitmap and glyph arrays and give its first and last code");
    const SourceArray *bitmapArray = Named(file, font.names[0]);
    const SourceArray *glyphArray = Named(file, font.names[1]);
    if (bitmapArray == nullptr || glyphArray == nullptr)
        return ReadFailure("the GFXfont \"" + font.name.substr(0, 64) + "\" names \"" +
                           (bitmapArray == nullptr ? font.names[0] : font.names[1]).substr(0, 64) +
                           "\", which the file does not hold");
    std::vector<uint8_t> bitmap;
    std::string error;
    if (!ArrayBytes(*bitmapArray, bitmap, error))
        return ReadFailure(error);
    if (!glyphArray->problem.empty())
        return ReadFailure("the glyph table \"" + glyphArray->name.substr(0, 64) + "\" cannot be read: " +
                           glyphArray->problem);
    const int64_t first = font.values[0], last = font.values[1];
    if (first < 0 || last < first || last > 65535)
        return ReadFailure("the GFXfont's codes " + std::to_string(first) + "-" + std::to_string(last) +
                           " are not a range within 0-65535");
    const std::vector<int64_t> &table = glyphArray->values;
    const size_t count = static_cast<size_t>(last - first + 1);
    if (table.size() / 6 < count)
        return ReadFailure("the GFXfont has codes " + std::to_string(first) + "-" + std::to_string(last) +
                           ", but its glyph table holds " + Plural(table.size() / 6, "glyph", "glyphs"));

    std::vector<GlyphBytes> glyphs(count);
    for (size_t g = 0; g < count; ++g) {
        const int64_t *entry = table.data() + 6 * g;
        const int64_t offset = entry[0], width = entry[1], height = entry[2], xOffset = entry[4], yOffset = entry[5];
        const std::string code = CodeText(first + static_cast<int64_t>(g));
        if (offset < 0 || width < 0 || height < 0 || width > 255 || height > 255)
            return ReadFailure("glyph " + code + " has a bitmap offset or size out of range");
        const int64_t bits = width * height;
        if (offset > static_cast<int64_t>(bitmap.size()) || (bits + 7) / 8 > static_cast<int64_t>(bitmap.size()) - offset)
            return ReadFailure("glyph " + code + "'s bitmap runs past the end of \"" +
                               bitmapArray->name.substr(0, 64) + "\"");
        for (int64_t bit = 0; bit < bits; ++bit) {
            if (!((bitmap[static_cast<size_t>(offset + bit / 8)] << (bit % 8)) & 0x80))
                continue;
            const int64_t row = kGfxBaselineRow + yOffset + bit / width;
            const int64_t column = xOffset + bit % width;
            if (row < 0 || row > 7 || column < 0 || column > 7)
                return ReadFailure("glyph " + code + " puts ink outside the 8 x 8 cell (7 rows above the baseline, "
                                   "1 below, 8 columns from the cursor)");
            glyphs[g][static_cast<size_t>(row)] =
                static_cast<uint8_t>(glyphs[g][static_cast<size_t>(row)] | 0x80 >> column);
        }
    }
    return PlaceGlyphs(glyphs, first, options.Integer("count"), options.Integer("take-from"));
}

const FormatDescriptor &GfxFormat()
{
    static const FormatDescriptor format = [] {
        FormatDescriptor f;
        f.name = "gfx";
        f.description = "Adafruit GFX font";
        f.extensions = {".gfx.h"};  // a plain .h is C, whose reader knows these too
        f.namedFileTest = IsSourceText;  // binary bytes under the name are a raw font
        f.read = ReadGfx;
        f.write = WriteGfx;
        f.options = {ArrayNameOption(), CodesOption(), WriteFirstCodeOption(), ReadArrayNameOption(), CountOption(),
                     TakeFromOption()};
        return f;
    }();
    return format;
}

}  // namespace rastrel
