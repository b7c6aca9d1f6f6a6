// Raw dumps: fonts as bare glyph bytes, 8 per glyph, no header: the editor's
// own 768- and 2048-byte files, and fonts inside ROM or program dumps.

#include "formats/FormatRegistry.h"
#include "formats/GlyphTable.h"
#include "formats/Plural.h"

namespace rastrel {

namespace {

// A file that is no raw font but begins as another format's does (a
// Windows font named .fnt) says so, for its reader to be chosen.
std::string OtherFormatHint(const uint8_t *data, size_t size)
{
    const FormatDescriptor *byContent = FormatByContent(data, size);
    if (byContent == nullptr || !byContent->Readable())
        return {};
    return "; it begins as a " + byContent->description + " does";
}

// Without an offset the file must be 768 bytes (96 characters, codes 32-127)
// or 2048 (256 characters). With one, the font starts there: 256 characters
// when 2048 bytes remain, else 96 when 768 do, unless the count is given.
ReadResult ReadRaw(const uint8_t *data, size_t size, const OptionValues &options)
{
    const int64_t count = options.Integer("count", 0);
    if (count != 0 && count != 96 && count != 256)
        return ReadFailure("a font has 96 or 256 characters, not " + std::to_string(count));

    size_t start = 0;
    size_t length = size;
    const std::optional<int64_t> offset = options.Integer("offset");
    if (offset) {
        if (*offset < 0 || static_cast<uint64_t>(*offset) > size)
            return ReadFailure("offset " + std::to_string(*offset) + " is outside the " +
                               (options.Unpacked() ? Plural(size, "byte", "bytes") + " of unpacked data"
                                                   : std::to_string(size) + "-byte file"));
        start = static_cast<size_t>(*offset);
        const size_t left = size - start;
        const size_t wanted = count ? 8 * static_cast<size_t>(count) : left >= 2048 ? 2048 : 768;
        if (left < wanted)
            return ReadFailure("only " + Plural(left, "byte follows", "bytes follow") + " offset " +
                               std::to_string(*offset) + "; " + std::to_string(wanted / 8) + " characters need " +
                               std::to_string(wanted));
        length = wanted;
    } else if (size != 768 && size != 2048) {
        return ReadFailure((options.Unpacked() ? "the unpacked data is " : "the file is ") +
                           Plural(size, "byte", "bytes") +
                           "; a raw font is 768 or 2048 bytes (give an offset to take one out of a larger file)" +
                           OtherFormatHint(data, size));
    }

    GlyphTable table;
    table.firstCode = length == 768 ? 32 : 0;
    table.bytes.assign(data + start, data + start + length);
    OptionValues window = options;
    if (offset)
        window.Set("count", std::to_string(length / 8));  // the count was settled above
    ReadResult result = TakeFont(table, window);
    result.notes.clear();  // the rest of a dump is not glyphs left out
    // 96 characters chosen for want of room for 256 is worth a word.
    if (result.ok && offset && count == 0 && length == 768 && size - start > 768)
        result.notes.push_back("took 96 characters: " + Plural(size - start, "byte follows", "bytes follow") +
                               " offset " + std::to_string(*offset) + ", and 256 need 2048");
    return result;
}

// 8 x count bytes, as Save writes them.
WriteResult WriteRaw(const Font &font, const OptionValues &)
{
    WriteResult result;
    result.ok = true;
    result.bytes.assign(font.bytes.begin(), font.bytes.begin() + 8 * font.count);
    return result;
}

// A file of a font's size is the font; from any other the font is cut out.
OptionValues SuggestRaw(size_t fileSize)
{
    OptionValues values;
    if (fileSize != 768 && fileSize != 2048)
        values.Set("offset", "0");
    return values;
}

OptionInfo OffsetOption()
{
    OptionInfo s;
    s.name = "offset";
    s.kind = OptionKind::Integer;
    s.side = OptionSide::Read;
    s.label = "Offset (bytes):";
    s.valueName = "BYTES";
    s.help = "The font starts this far into the file (decimal, or hexadecimal with 0x).";
    s.low = 0;
    s.high = int64_t(1) << 40;
    s.unsetLabel = "None: the whole file is the font";
    s.withinInput = true;
    return s;
}

}  // namespace

const FormatDescriptor &RawDumpFormat()
{
    static const FormatDescriptor format = [] {
        FormatDescriptor f;
        f.name = "raw";
        f.description = "Raw font dump";
        f.extensions = {".fnt", ".bin", ".raw", ".rom", ".f08"};  // .f08: DOS's name for 8-row fonts
        f.read = ReadRaw;
        f.write = WriteRaw;
        f.options = {OffsetOption(), CountOption(), TakeFromOption(255)};
        f.suggest = SuggestRaw;
        return f;
    }();
    return format;
}

}  // namespace rastrel
