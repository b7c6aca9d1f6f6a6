/*
 * Reads and writes headerless fonts, where only the length tells what the bytes are. ReadRaw
 * settles a start and a length, from the whole file or from an offset, then passes that slice to
 * TakeFont as a GlyphTable. WriteRaw copies the glyph bytes out unchanged.
 */
#include "core/RawFormat.h"

#include "core/GlyphTable.h"

namespace rastrel {

ReadResult ReadRaw(const uint8_t *data, size_t size, const ReadOptions &options)
{
    // A count of 0 means none was asked for, leaving the size to decide.
    if (options.count != 0 && options.count != 96 && options.count != 256)
        return ReadFailure("a font has 96 or 256 characters, not " + std::to_string(options.count));

    size_t start = 0;
    size_t length = size;
    if (options.offset) {
        const int64_t offset = *options.offset;
        // The negative test comes first, since the cast would turn a negative offset into a huge
        // one.
        if (offset < 0 || static_cast<uint64_t>(offset) > size)
            return ReadFailure("offset " + std::to_string(offset) + " is outside the " + std::to_string(size) +
                               "-byte file");
        start = static_cast<size_t>(offset);
        const size_t left = size - start;
        // With 3000 bytes and offset 1000, 2000 remain; that is short of 2048, so 768 are taken as
        // 96 characters.
        const size_t wanted = options.count ? 8 * static_cast<size_t>(options.count) : left >= 2048 ? 2048 : 768;
        if (left < wanted)
            return ReadFailure("only " + std::to_string(left) + " bytes follow offset " + std::to_string(offset) +
                               "; " + std::to_string(wanted / 8) + " characters need " + std::to_string(wanted));
        length = wanted;
    } else if (size != 768 && size != 2048) {
        return ReadFailure("the file is " + std::to_string(size) +
                           " bytes; a raw font is 768 or 2048 bytes (give an offset to take one out of a larger file)");
    }

    GlyphTable table;
    // 768 bytes hold codes 32 to 127, so the first glyph is the space; a full set starts at code
    // 0.
    table.firstCode = length == 768 ? 32 : 0;
    table.bytes.assign(data + start, data + start + length);
    ReadOptions window = options;
    if (options.offset)
        window.count = static_cast<int32_t>(length / 8);  // the count was settled above
    ReadResult result = TakeFont(table, window);
    result.notes.clear();  // the rest of a dump is not glyphs left out
    return result;
}

WriteResult WriteRaw(const Font &font, const WriteOptions &)
{
    WriteResult result;
    result.ok = true;
    result.bytes.assign(font.bytes.begin(), font.bytes.begin() + 8 * font.count);
    return result;
}

}  // namespace rastrel
