#include "formats/SourceReader.h"

#include <algorithm>
#include <cctype>

#include "formats/DisplayFormats.h"
#include "formats/FormatRegistry.h"
#include "formats/Plural.h"
#include "formats/SourceWriter.h"

namespace rastrel {

namespace {

// What Rastrel's header comment records about the array it names.
struct Recorded {
    std::optional<ByteLayout> layout;
    std::optional<bool> invert;
    std::optional<int64_t> count;      // of the whole font
    std::optional<int64_t> glyphs;     // in the array
    std::optional<int64_t> firstCode;  // of the array's first glyph
    bool found = false;                // a record is there, read whole or not
    std::string name;                  // of the array it names
};

// The number at `pos` in `text`, or nothing.
std::optional<int64_t> NumberAt(const std::string &text, size_t pos)
{
    int64_t value = 0;
    size_t digits = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) && digits < 9) {
        value = value * 10 + (text[pos++] - '0');
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return value;
}

std::optional<int64_t> NumberAfter(const std::string &text, const std::string &mark)
{
    const size_t at = text.find(mark);
    return at == std::string::npos ? std::nullopt : NumberAt(text, at + mark.size());
}

// The record in front of an array ("NAME: 256 characters of 8 x 8 pixels,
// 8 bytes each, ..."), flowed into one line by the scanner. It is taken for
// the array it stands in front of even when it names another: the array was
// renamed by hand.
Recorded ReadHeader(const std::string &header)
{
    Recorded recorded;
    const size_t mark = header.find(kLayoutRecordMark);
    if (mark == std::string::npos)
        return recorded;
    recorded.found = true;
    // The record's words in front of the mark: "256 characters of " or
    // "characters 65-90 of a 256-character font, "; without them, what the
    // mark starts cannot be read whole.
    static const std::string kWhole = " characters of ";
    size_t begin = std::string::npos;
    if (mark >= kWhole.size() && header.compare(mark - kWhole.size(), kWhole.size(), kWhole) == 0) {
        begin = mark - kWhole.size();
        while (begin > 0 && std::isdigit(static_cast<unsigned char>(header[begin - 1])))
            --begin;
        if (begin == mark - kWhole.size())
            begin = std::string::npos;  // no count
    } else if (const size_t part = header.rfind("characters ", mark); part != std::string::npos && mark >= 2 &&
                                                                      header.compare(mark - 2, 2, ", ") == 0 &&
                                                                      header.find("-character font", part) < mark) {
        begin = part;
    }
    if (begin == std::string::npos)
        return recorded;
    // "NAME: " in front names the array the record was written for.
    if (begin >= 2 && header.compare(begin - 2, 2, ": ") == 0) {
        size_t nameStart = begin - 2;
        while (nameStart > 0 &&
               (std::isalnum(static_cast<unsigned char>(header[nameStart - 1])) || header[nameStart - 1] == '_'))
            --nameStart;
        recorded.name = header.substr(nameStart, begin - 2 - nameStart);
    }
    const std::string text = header.substr(begin, 1024);

    if (const auto count = NumberAt(text, 0); count && text.find(" characters of 8 x 8 pixels") != std::string::npos) {
        recorded.count = *count;
        recorded.glyphs = *count;
    } else if (text.rfind("characters ", 0) == 0) {
        // "characters 32-127 of a 256-character font"
        recorded.count = NumberAfter(text, " of a ");
        const auto first = NumberAt(text, 11);
        const auto last = NumberAfter(text, "-");
        if (first && last && *last >= *first)
            recorded.glyphs = *last - *first + 1;
    }

    ByteLayout layout;
    bool knownScan = true;
    if (text.find("each, top row first") != std::string::npos)
        layout.scan = ScanOrder::Rows;
    else if (text.find("each, bottom row first") != std::string::npos)
        layout.scan = ScanOrder::RowsUp;
    else if (text.find("each, leftmost column first") != std::string::npos)
        layout.scan = ScanOrder::Columns;
    else if (text.find("each, rightmost column first") != std::string::npos)
        layout.scan = ScanOrder::ColumnsRtl;
    else
        knownScan = false;
    const auto bit = NumberAfter(text, " pixel is bit ");
    if (knownScan && bit && (*bit == 7 || *bit == 0)) {
        layout.msbFirst = *bit == 7;
        recorded.layout = layout;
    }
    if (const auto ink = NumberAfter(text, "; ink is "); ink && (*ink == 0 || *ink == 1))
        recorded.invert = *ink == 0;
    if (text.find("character code i.") != std::string::npos)
        recorded.firstCode = 0;
    else
        recorded.firstCode = NumberAfter(text, "character code ");
    return recorded;
}

// The size of the font a file of Rastrel's reads back as: the one asked
// for; else the one recorded where it holds every glyph at its code (from
// the first code asked for, or that size's usual one); else none, so the
// codes decide, as for every format that carries codes. A 96-character font
// written from code 64 thus reads back whole, its glyphs at 64-159.
std::optional<int64_t> SizeToRead(const Recorded &recorded, size_t glyphs, std::optional<int64_t> count,
                                  std::optional<int64_t> first)
{
    if (count)
        return count;
    // A count no font has (a hand-edited comment) is no guide.
    if (!recorded.count || (*recorded.count != 96 && *recorded.count != 256))
        return std::nullopt;
    if (!recorded.firstCode)
        return recorded.count;
    const int64_t from = first ? *first : DefaultFirstCode(static_cast<int32_t>(*recorded.count));
    const int64_t last = *recorded.firstCode + static_cast<int64_t>(glyphs) - 1;
    if (*recorded.firstCode >= from && last < from + *recorded.count)
        return recorded.count;
    return std::nullopt;
}

std::string Describe(const SourceArray &array)
{
    return array.name.empty() ? "the byte list on line " + std::to_string(array.line)
                              : "\"" + array.name.substr(0, 64) + "\" (line " + std::to_string(array.line) + ")";
}

}  // namespace

bool PlacedCodes(int64_t firstCode, size_t glyphs, std::optional<int64_t> count, std::optional<int64_t> windowFirst,
                 int64_t &from, int64_t &to)
{
    const int64_t lastCode = firstCode + static_cast<int64_t>(glyphs) - 1;
    const int64_t size = count ? *count : firstCode >= 32 && lastCode <= 127 ? 96 : 256;
    from = windowFirst ? *windowFirst : DefaultFirstCode(static_cast<int32_t>(size));
    to = from + size - 1;
    return glyphs > 0 && (size == 96 || size == 256) && from >= 0 && to <= 65535;
}

ReadResult PlaceGlyphs(const std::vector<GlyphBytes> &glyphs, int64_t firstCode, std::optional<int64_t> count,
                       std::optional<int64_t> windowFirst)
{
    if (glyphs.empty())
        return ReadFailure("the font holds no glyphs");
    const int64_t lastCode = firstCode + static_cast<int64_t>(glyphs.size()) - 1;
    int64_t window = 0, windowLast = 0;
    PlacedCodes(firstCode, glyphs.size(), count, windowFirst, window, windowLast);
    const int64_t size = windowLast - window + 1;
    if (size != 96 && size != 256)
        return ReadFailure("a font has 96 or 256 characters, not " + std::to_string(size));
    if (window < 0 || windowLast > 65535)
        return ReadFailure("codes run from 0 to 65535, so " + std::to_string(size) +
                           " characters cannot start at code " + std::to_string(window));
    ReadResult result;
    result.font.count = static_cast<int32_t>(size);
    size_t placed = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const int64_t slot = firstCode + static_cast<int64_t>(i) - window;
        if (slot < 0 || slot >= size)
            continue;
        std::copy(glyphs[i].begin(), glyphs[i].end(), result.font.bytes.begin() + 8 * slot);
        ++placed;
    }
    // "32-127", or "32" alone for one code.
    const std::string codes =
        std::to_string(firstCode) + (lastCode == firstCode ? std::string() : "-" + std::to_string(lastCode));
    const char *const theCodes = lastCode == firstCode ? "the code " : "the codes ";
    const std::string held = std::to_string(window) + "-" + std::to_string(window + size - 1);
    result.ok = true;
    // Codes that miss the font's whole window are no font: refused, saying
    // where the glyphs are, rather than read as a blank one.
    if (placed == 0)
        return ReadFailure("no glyph has codes " + held + "; " + (lastCode == firstCode ? "the glyph has code " : "the glyphs have codes ") + codes +
                           ": --take-from and --count take them");
    if (placed < glyphs.size())
        result.notes.push_back(Plural(glyphs.size() - placed, "glyph", "glyphs") + " of " + theCodes + codes +
                               " left out: the font holds " + held);
    else if (placed < static_cast<size_t>(size))
        result.notes.push_back((lastCode == firstCode ? "the glyph fills " : "the glyphs fill ") + std::string(theCodes) +
                               codes + " of " + held + "; the rest are blank");
    return result;
}

// A string of printable characters and its ending zero ("Lat15v8"): a
// font's name, even when its bytes make a whole number of glyphs.
bool IsNameString(const SourceArray &array)
{
    return array.stringEnd && !array.values.empty() &&
           std::all_of(array.values.begin(), array.values.end() - 1, [](int64_t v) { return v >= 0x20 && v < 0x7f; });
}

// "--scan is not used", "--scan, --bit-order and --invert are not used".
std::string NotUsed(const std::vector<std::string> &options)
{
    std::string list;
    for (size_t i = 0; i < options.size(); ++i)
        list += (i == 0 ? "" : i + 1 == options.size() ? " and " : ", ") + options[i];
    return list + (options.size() > 1 ? " are" : " is") + " not used";
}

// Whether an array could hold a font: 1 to 256 glyphs of 8 numbers, or a
// u8x8 or GFX font of its own.
bool MayBeAFont(const SourceArray &array)
{
    const size_t count = array.values.size();
    return IsGfxFont(array) || IsU8x8Array(array) ||
           (array.problem.empty() && count >= 8 && count <= 8 * 256 && count % 8 == 0 && !IsNameString(array));
}

// Whether an array that cannot be read has the shape of a font of bytes:
// rows of 8, or a whole number of glyphs declared or written. Taking a
// later array past it (a table of widths) would read another array than
// the file's font.
bool ShapedAsAFont(const SourceArray &array)
{
    static const char *const wide[] = {"short", "int", "long", "uint16_t", "int16_t", "uint32_t", "int32_t",
                                       "uint64_t", "int64_t", "float", "double"};
    const std::string type = " " + array.type + " ";
    for (const char *word : wide)
        if (type.find(std::string(" ") + word + " ") != std::string::npos)
            return false;
    auto glyphs = [](size_t numbers) { return numbers >= 8 && numbers <= 8 * 256 && numbers % 8 == 0; };
    // A label whose bytes stop at a line not read holds no numbers yet.
    const bool emptyLabel = array.type.empty() && !array.braced && array.elements == 0;
    return !array.problem.empty() && !IsGfxFont(array) &&
           (array.rowSize == 8 || glyphs(array.declaredValues) || glyphs(array.elements) || emptyLabel);
}

const SourceArray *ChooseArray(const SourceFile &file, const OptionValues &options, std::string &error)
{
    const std::string name = options.Text("name");
    // Unnamed, the first that may be a font (a name string or a size before
    // it is none), else the first, whose trouble is then said. One shaped
    // as a font that cannot be read is said, not passed over.
    if (name.empty())
        for (const SourceArray &array : file.arrays)
            if (MayBeAFont(array) || ShapedAsAFont(array))
                return &array;
    if (const SourceArray *array = FindArray(file, name))
        return array;
    if (file.arrays.empty()) {
        error = "the file holds no array of numbers";
        return nullptr;
    }
    std::string names;
    for (size_t i = 0; i < file.arrays.size() && i < 8; ++i)
        names += (i ? ", " : "") + (file.arrays[i].name.empty() ? "(unnamed)" : file.arrays[i].name);
    error = "the file holds no array named \"" + name.substr(0, 64) + "\", only " + names +
            (file.arrays.size() > 8 ? ", ..." : "");
    return nullptr;
}

bool ArrayBytes(const SourceArray &array, std::vector<uint8_t> &bytes, std::string &error)
{
    if (!array.problem.empty()) {
        error = Describe(array) + " cannot be read: " + array.problem;
        return false;
    }
    bytes.clear();
    for (size_t i = 0; i < array.values.size(); ++i) {
        const int64_t v = array.values[i];
        if (v < 0 || v > 255) {
            // A signed byte's array has kept -128 to -1 as bytes already.
            error = "element " + std::to_string(i + 1) + " of " + Describe(array) + " is " + std::to_string(v) +
                    ", not a byte (" + (IsSignedByteTypeName(array.type) ? "-128 to 255" : "0-255") + ")";
            return false;
        }
        bytes.push_back(static_cast<uint8_t>(v));
    }
    return true;
}

ReadResult ReadSourceFont(const SourceFile &file, const OptionValues &options)
{
    std::string error;
    const SourceArray *array = ChooseArray(file, options, error);
    if (array == nullptr)
        return ReadFailure(error);
    std::vector<uint8_t> bytes;
    if (!ArrayBytes(*array, bytes, error))
        return ReadFailure(error);
    // The zero that ends a string is no row of a glyph.
    if (array->stringEnd && bytes.size() % 8 == 1)
        bytes.pop_back();
    // Rows of a type the file does not define ("glyph_t font[2]", declared
    // elsewhere): their size is unknown, so a row of other than 8 numbers may
    // hold zeros after them.
    if (array->braced && array->rowSize == 0 && !IsIntegerTypeName(array->type))
        for (size_t i = 0; i < array->elementSizes.size(); ++i)
            if (array->elementSizes[i] != 8)
                return ReadFailure("row " + std::to_string(i + 1) + " of " + Describe(*array) + " holds " +
                                   Plural(array->elementSizes[i], "number", "numbers") + ", and the size of its type \"" +
                                   array->type.substr(0, 64) + "\" is not declared in the file");
    const Recorded recorded = ReadHeader(array->header);
    // An assembler list has no end mark: a file cut after any line still
    // scans whole, and only the count its header records tells.
    if (recorded.glyphs && bytes.size() < 8 * static_cast<size_t>(*recorded.glyphs))
        return ReadFailure("the file is cut short: " + Describe(*array) + " holds " +
                           (bytes.size() % 8 == 0 ? Plural(bytes.size() / 8, "glyph", "glyphs")
                                                  : Plural(bytes.size(), "number", "numbers")) +
                           ", but its header comment records " + Plural(*recorded.glyphs, "glyph", "glyphs") +
                           (bytes.size() % 8 == 0 ? "" : " (" + std::to_string(8 * *recorded.glyphs) + " numbers)"));
    if (bytes.empty() || bytes.size() % 8 != 0 || bytes.size() > 8 * 256)
        return ReadFailure(Describe(*array) + " holds " + Plural(bytes.size(), "number", "numbers") +
                           ": a font is 8 numbers per glyph, 1 to 256 glyphs");

    std::vector<std::string> recordNotes;
    if (recorded.found && !recorded.name.empty() && recorded.name != array->name)
        recordNotes.push_back("the comment in front of " + Describe(*array) + " records the layout of \"" +
                              recorded.name.substr(0, 64) + "\", taken for it");
    if (recorded.found && !recorded.firstCode)
        recordNotes.push_back("the comment in front of " + Describe(*array) +
                              " records codes that cannot be read: its glyphs are taken in order, as a "
                              "hand-written array's");
    // The layout options are for files that do not say theirs: a record
    // read whole wins, and an option it overrules is said to be unused.
    ByteLayout layout = recorded.layout.value_or(ByteLayout{});
    std::vector<std::string> overruled;
    if (options.Has("scan")) {
        const ScanOrder asked = ScanOrderByName(options.Text("scan")).value_or(layout.scan);
        if (!recorded.layout)
            layout.scan = asked;
        else if (asked != layout.scan)
            overruled.push_back("--scan");
    }
    if (options.Has("bit-order")) {
        const bool msbFirst = options.Text("bit-order") != "lsb";
        if (!recorded.layout)
            layout.msbFirst = msbFirst;
        else if (msbFirst != layout.msbFirst)
            overruled.push_back("--bit-order");
    }
    bool invert = recorded.invert.value_or(options.Flag("invert"));
    if (recorded.invert && options.Flag("invert") && !invert)
        overruled.push_back("--invert");
    // A record that cannot be read whole: the layout taken instead is said,
    // from the options or the defaults, unless the options gave all of it.
    if (recorded.found && !recorded.layout && !(options.Has("scan") && options.Has("bit-order")))
        recordNotes.push_back("the comment in front of " + Describe(*array) +
                              " records a layout that cannot be read whole: read as " + ScanOrderName(layout.scan) +
                              ", " + (layout.msbFirst ? "msb" : "lsb") + " (--scan and --bit-order say otherwise)");
    if (!overruled.empty())
        recordNotes.push_back("the comment in front of " + Describe(*array) + " records its layout (" +
                              ScanOrderName(layout.scan) + ", " + (layout.msbFirst ? "msb" : "lsb") +
                              (invert ? ", ink 0" : "") + "): " + NotUsed(overruled));

    std::vector<GlyphBytes> glyphs(bytes.size() / 8);
    for (size_t g = 0; g < glyphs.size(); ++g) {
        glyphs[g] = DecodeGlyph(bytes.data() + 8 * g, layout);
        if (invert)
            for (uint8_t &row : glyphs[g])
                row = static_cast<uint8_t>(~row);
    }
    const std::optional<int64_t> count = options.Integer("count");
    const std::optional<int64_t> first = options.Integer("take-from");
    if (recorded.firstCode) {
        // Rastrel's own file: the comment says the codes and the font's size,
        // and what it was written with.
        ReadResult result =
            PlaceGlyphs(glyphs, *recorded.firstCode, SizeToRead(recorded, glyphs.size(), count, first), first);
        if (result.ok)
            result.notes.insert(result.notes.end(), recordNotes.begin(), recordNotes.end());
        result.writeGuess = {{"name", array->name},
                             {"scan", ScanOrderName(layout.scan)},
                             {"bit-order", layout.msbFirst ? "msb" : "lsb"}};
        if (invert)
            result.writeGuess["invert"] = "";
        return result;
    }
    // A hand-written array says no codes: its glyphs are the font's in
    // order, 96 of them from code 32 when it holds no more, else 256 from
    // code 0, of which --count and --take-from take codes as of a raw font.
    const int64_t size = count ? *count : glyphs.size() <= 96 ? 96 : 256;
    const int64_t arrayFirst = glyphs.size() > 96 ? 0 : DefaultFirstCode(96);
    ReadResult result = PlaceGlyphs(glyphs, arrayFirst, size, first);
    if (result.ok)
        result.notes.insert(result.notes.end(), recordNotes.begin(), recordNotes.end());
    return result;
}

namespace {

// A failure in a file of more arrays than the scanner keeps may come from
// missing the font among those left out, which the message then says.
ReadResult SayingArraysLeftOut(const SourceFile &file, ReadResult result)
{
    if (!result.ok && file.arraysLeftOut)
        result.error += "; the file names more than " + std::to_string(kMaxArrays) +
                        " arrays or labels, and those past them are not read";
    return result;
}

// A library's font lays out its bytes as that library draws them: the
// layout options, given for a plain array, are said to go unused.
ReadResult WithLayoutUnused(ReadResult result, const OptionValues &options, const char *library)
{
    std::vector<std::string> unused;
    for (const char *name : {"scan", "bit-order", "invert"})
        if (options.Has(name))
            unused.push_back(std::string("--") + name);
    if (result.ok && !unused.empty())
        result.notes.push_back(std::string("the file holds a ") + library +
                               " font, whose bytes are laid out as that library draws them: " + NotUsed(unused));
    return result;
}

ReadResult ReadCArrays(const SourceFile &file, const OptionValues &options)
{
    std::string error;
    if (!options.Has("name"))
        if (const SourceArray *font = FindGfxFont(file, options, error))
            return WithLayoutUnused(ReadGfxFont(file, *font, options), options, "GFX");
    const SourceArray *array = ChooseArray(file, options, error);
    if (array == nullptr)
        return ReadFailure(error);
    if (IsGfxFont(*array))
        return WithLayoutUnused(ReadGfxFont(file, *array, options), options, "GFX");
    if (IsU8x8Array(*array))
        return WithLayoutUnused(ReadU8x8Array(*array, options), options, "u8x8");
    ReadResult result = ReadSourceFont(file, options);
    // Rastrel's own file: 0b numbers were written for a standard that has them.
    if (!result.writeGuess.empty())
        result.writeGuess["c-standard"] = array->binaryLiterals ? "c23" : kDefaultCStandard;
    return result;
}

}  // namespace

ReadResult ReadCSourceFile(const uint8_t *data, size_t size, const OptionValues &options)
{
    const SourceFile file = ScanC(data, size);
    return SayingArraysLeftOut(file, ReadCArrays(file, options));
}

ReadResult ReadAsmSourceFile(const uint8_t *data, size_t size, const OptionValues &options)
{
    const SourceFile file = ScanAsm(data, size);
    return SayingArraysLeftOut(file, ReadSourceFont(file, options));
}

}  // namespace rastrel
