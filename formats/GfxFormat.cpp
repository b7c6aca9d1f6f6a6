// Adafruit GFX fonts: a bitmap array, a GFXglyph table (bitmapOffset,
// width, height, xAdvance, xOffset, yOffset) and the GFXfont (bitmap, glyph,
// first, last, yAdvance). The library draws a glyph's rows in turn, the
// bits continuing from one row into the next, most significant first, the
// pixel at the cursor plus the offsets; the cursor's y is the baseline row.
//
// Rastrel crops each glyph to its ink (the library draws nothing else) and
// puts every cell's row kGfxBaselineRow on the baseline; a header's arrays
// are static, as C's are, so several files of a program include it. Read, a
// font whose ink does not fit the cell that way is moved as a whole (one
// baseline for every glyph) until it does.

#include <algorithm>
#include <cstdio>
#include <limits>

#include "formats/DisplayFormats.h"
#include "formats/Plural.h"
#include "formats/SourceOptions.h"
#include "formats/SourceReader.h"
#include "formats/SourceWriter.h"

namespace rastrel {

namespace {

struct Box {
    int top = std::numeric_limits<int>::max(), left = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min(), right = std::numeric_limits<int>::min();  // inclusive
    bool Empty() const { return bottom < top; }
    void Add(int row, int column)
    {
        top = std::min(top, row);
        bottom = std::max(bottom, row);
        left = std::min(left, column);
        right = std::max(right, column);
    }
};

Box InkBox(const uint8_t *glyph)
{
    Box box;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (GlyphInk(glyph, r, c))
                box.Add(r, c);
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
    // The bitmap and glyph arrays are named after the font.
    for (const std::string &name : {style.name, style.name + "Bitmaps", style.name + "Glyphs"})
        if (const std::string nameError = SourceNameError(name); !nameError.empty())
            return WriteFailure(nameError);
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
    const std::string storage = style.internal ? "static const " : "const ";
    out += storage + "uint8_t " + style.name + "Bitmaps[] PROGMEM = {";
    for (size_t b = 0; b < bitmap.size(); ++b)
        out += (b % 12 == 0 ? "\n  " : " ") + Hex(bitmap[b]) + (b + 1 < bitmap.size() ? "," : "");
    out += " };\n\n";
    out += storage + "GFXglyph " + style.name + "Glyphs[] PROGMEM = {\n" + glyphLines + "};\n\n";
    out += storage + "GFXfont " + style.name + " PROGMEM = {\n  (uint8_t  *)" + style.name +
           "Bitmaps,\n  (GFXglyph *)" + style.name + "Glyphs,\n  " + Hex(span.firstCode) + ", " + Hex(last) +
           ", 8 };\n";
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

constexpr size_t kGlyphFields = 6;

// The glyph table as six numbers per GFXglyph. Where each entry has its own
// braces, a short one is filled with zeros as a compiler fills a structure,
// so the entries after it keep their place; a long one is refused.
bool GlyphTable(const SourceArray &table, std::vector<int64_t> &fields, std::string &error)
{
    if (table.elementSizes.empty()) {
        fields = table.values;
        return true;
    }
    fields.clear();
    fields.reserve(kGlyphFields * table.elementSizes.size());
    size_t at = 0;
    for (size_t e = 0; e < table.elementSizes.size(); ++e) {
        const size_t size = table.elementSizes[e];
        if (size > kGlyphFields) {
            error = "entry " + std::to_string(e + 1) + " of the glyph table \"" + table.name.substr(0, 64) +
                    "\" holds " + std::to_string(size) + " numbers, more than a GFXglyph's 6";
            return false;
        }
        fields.insert(fields.end(), table.values.begin() + static_cast<std::ptrdiff_t>(at),
                      table.values.begin() + static_cast<std::ptrdiff_t>(at + size));
        fields.resize(fields.size() + kGlyphFields - size, 0);
        at += size;
    }
    return true;
}

// A GFXglyph whose box lies within the bitmap, its offsets within an
// int16_t's range (the widest the structure is declared with), so every
// sum below stays small.
struct GlyphEntry {
    size_t offset = 0;
    int width = 0, height = 0, xOffset = 0, yOffset = 0;
};

// Empty when the six numbers (bitmapOffset, width, height, xAdvance,
// xOffset, yOffset) of the glyph `code` make such an entry; else the fault.
std::string CheckedEntry(const int64_t *numbers, const std::string &code, const SourceArray &bitmap, size_t bitmapSize,
                         GlyphEntry &entry)
{
    const int64_t offset = numbers[0], width = numbers[1], height = numbers[2];
    const int64_t xOffset = numbers[4], yOffset = numbers[5];
    const int64_t lowest = std::numeric_limits<int16_t>::min(), highest = std::numeric_limits<int16_t>::max();
    if (offset < 0 || width < 0 || height < 0 || width > 255 || height > 255)
        return "glyph " + code + " has a bitmap offset or size out of range";
    if (xOffset < lowest || xOffset > highest || yOffset < lowest || yOffset > highest)
        return "glyph " + code + " has an xOffset or yOffset outside " + std::to_string(lowest) + ".." +
               std::to_string(highest);
    const int64_t bytes = (width * height + 7) / 8;
    if (offset > static_cast<int64_t>(bitmapSize) || bytes > static_cast<int64_t>(bitmapSize) - offset)
        return "the bitmap of glyph " + code + " runs past the end of \"" + bitmap.name.substr(0, 64) + "\"";
    entry = {static_cast<size_t>(offset), static_cast<int>(width), static_cast<int>(height), static_cast<int>(xOffset),
             static_cast<int>(yOffset)};
    return {};
}

// Calls ink(row, column) for each set pixel of a checked entry, from the
// top left of its box: rows in turn, the bits running on from one row into
// the next, most significant first.
template <typename Ink>
void ForEachInkPixel(const std::vector<uint8_t> &bitmap, const GlyphEntry &entry, Ink ink)
{
    const int bits = entry.width * entry.height;
    for (int bit = 0; bit < bits; ++bit)
        if ((bitmap[entry.offset + static_cast<size_t>(bit / 8)] << (bit % 8)) & 0x80)
            ink(bit / entry.width, bit % entry.width);
}

// The whole font's ink, in rows from the baseline and columns from the
// cursor, and the glyphs that reach furthest each way.
struct FontInk {
    Box box;
    size_t topGlyph = 0, bottomGlyph = 0, leftGlyph = 0, rightGlyph = 0;

    void Add(size_t glyph, int row, int column)
    {
        if (box.Empty() || row < box.top)
            topGlyph = glyph;
        if (box.Empty() || row > box.bottom)
            bottomGlyph = glyph;
        if (box.Empty() || column < box.left)
            leftGlyph = glyph;
        if (box.Empty() || column > box.right)
            rightGlyph = glyph;
        box.Add(row, column);
    }
};

// Where the whole font goes in the cell, one place for every glyph so that
// the font keeps one baseline.
struct Placement {
    int baselineRow = kGfxBaselineRow;
    int cursorColumn = 0;
    std::vector<std::string> notes;
};

// The position nearest `usual` that puts ink from `low` to `high` (a span
// of at most 8) within the cell's 0-7.
int NearestFit(int usual, int low, int high) { return std::clamp(usual, -low, 7 - high); }

std::string SpanText(const char *what, int low, int high, const char *from)
{
    return std::string("the font's ink spans ") + what + " " + std::to_string(low) + ".." + std::to_string(high) +
           " from the " + from;
}

std::string ReachText(int64_t first, size_t lowGlyph, size_t highGlyph, const char *what, int low, int high)
{
    const std::string lowCode = CodeText(first + static_cast<int64_t>(lowGlyph));
    if (lowGlyph == highGlyph)
        return "all in glyph " + lowCode;
    return "glyph " + lowCode + " reaches " + what + " " + std::to_string(low) + " and glyph " +
           CodeText(first + static_cast<int64_t>(highGlyph)) + " " + what + " " + std::to_string(high);
}

// Ink that fits the cell as Rastrel writes it (our own files) stays so;
// other ink whose span fits the cell is moved as a whole until it does,
// and said. Empty, or the refusal of ink that spans more than the cell.
std::string PlaceInk(const FontInk &ink, int64_t first, Placement &place)
{
    const Box &box = ink.box;
    if (box.Empty())
        return {};
    const int rows = box.bottom - box.top + 1, columns = box.right - box.left + 1;
    if (rows > 8)
        return SpanText("rows", box.top, box.bottom, "baseline") + ", " + std::to_string(rows) + " rows (" +
               ReachText(first, ink.topGlyph, ink.bottomGlyph, "row", box.top, box.bottom) +
               "): the 8 x 8 cell holds 8";
    if (columns > 8)
        return SpanText("columns", box.left, box.right, "cursor") + ", " + std::to_string(columns) + " columns (" +
               ReachText(first, ink.leftGlyph, ink.rightGlyph, "column", box.left, box.right) +
               "): the 8 x 8 cell holds 8";
    place.baselineRow = NearestFit(kGfxBaselineRow, box.top, box.bottom);
    place.cursorColumn = NearestFit(0, box.left, box.right);
    if (place.baselineRow != kGfxBaselineRow)
        place.notes.push_back(SpanText("rows", box.top, box.bottom, "baseline") + ": the baseline is put at row " +
                              std::to_string(place.baselineRow) + " from the cell's top (row 0), not " +
                              std::to_string(kGfxBaselineRow));
    if (place.cursorColumn != 0)
        place.notes.push_back(SpanText("columns", box.left, box.right, "cursor") + ": the cursor is put at column " +
                              std::to_string(place.cursorColumn) + " from the cell's left (column 0), not 0");
    return {};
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
    // Its fields are read by place: one that is no number (a sum, a third
    // name) would move the later ones up a field.
    if (!font.problemBesidesNames.empty() || font.names.size() > 2)
        return ReadFailure("the GFXfont \"" + font.name.substr(0, 64) + "\" cannot be read: " +
                           (font.problemBesidesNames.empty() ? "its fields after the two arrays are not all numbers"
                                                             : font.problemBesidesNames));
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
    std::vector<int64_t> table;
    if (!GlyphTable(*glyphArray, table, error))
        return ReadFailure(error);
    const size_t count = static_cast<size_t>(last - first + 1);
    if (table.size() / kGlyphFields < count)
        return ReadFailure("the GFXfont has codes " + std::to_string(first) + "-" + std::to_string(last) +
                           ", but its glyph table holds " + Plural(table.size() / kGlyphFields, "glyph", "glyphs"));

    // Only the glyphs read decide where the font goes in the cell (a font
    // whose other glyphs reach further may be read in part); the rest stay
    // out of it.
    const std::optional<int64_t> size = options.Integer("count"), windowFirst = options.Integer("take-from");
    int64_t from = first, to = last;
    if (!PlacedCodes(first, count, size, windowFirst, from, to))
        from = first, to = last;  // refused below, with the reason
    auto read = [&](size_t g) {
        const int64_t code = first + static_cast<int64_t>(g);
        return code >= from && code <= to;
    };
    std::vector<GlyphEntry> entries(count);
    FontInk ink;
    for (size_t g = 0; g < count; ++g) {
        const std::string problem =
            CheckedEntry(table.data() + kGlyphFields * g, CodeText(first + static_cast<int64_t>(g)), *bitmapArray,
                         bitmap.size(), entries[g]);
        if (!problem.empty())
            return ReadFailure(problem);
        if (read(g))
            ForEachInkPixel(bitmap, entries[g], [&](int row, int column) {
                ink.Add(g, entries[g].yOffset + row, entries[g].xOffset + column);
            });
    }
    Placement place;
    const std::string refusal = PlaceInk(ink, first, place);
    if (!refusal.empty())
        return ReadFailure(refusal);

    std::vector<GlyphBytes> glyphs(count);
    for (size_t g = 0; g < count; ++g)
        if (read(g))
            ForEachInkPixel(bitmap, entries[g], [&](int row, int column) {
                const auto cellRow = static_cast<size_t>(place.baselineRow + entries[g].yOffset + row);
                const int cellColumn = place.cursorColumn + entries[g].xOffset + column;
                glyphs[g][cellRow] = static_cast<uint8_t>(glyphs[g][cellRow] | 0x80 >> cellColumn);
            });
    ReadResult result = PlaceGlyphs(glyphs, first, size, windowFirst);
    if (result.ok)
        result.notes.insert(result.notes.begin(), place.notes.begin(), place.notes.end());
    return result;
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
        f.options = {ArrayNameOption(),     StorageOption(), CodesOption(),   WriteFirstCodeOption(),
                     ReadArrayNameOption(), CountOption(),   TakeFromOption()};
        return f;
    }();
    return format;
}

}  // namespace rastrel
