/*
 * Moves fonts between the editor's document and the Font value that readers and writers share, and
 * builds their failure results.
 */
#include "core/Font.h"

#include <algorithm>

namespace rastrel {

int32_t DefaultFirstCode(int32_t count) { return count == 96 ? 32 : 0; }

const GlyphUnicode &CharactersOf(const Font &font, int32_t i)
{
    static const GlyphUnicode none;
    // The shared empty value lets a reference be returned even for an index outside the table.
    return i >= 0 && static_cast<size_t>(i) < font.unicode.size() ? font.unicode[static_cast<size_t>(i)] : none;
}

bool HasCharacters(const Font &font)
{
    return std::any_of(font.unicode.begin(), font.unicode.end(), [](const GlyphUnicode &u) { return !u.empty(); });
}

ReadResult ReadFailure(std::string reason)
{
    ReadResult result;
    result.error = std::move(reason);
    return result;
}

WriteResult WriteFailure(std::string reason)
{
    WriteResult result;
    result.error = std::move(reason);
    return result;
}

Font FontOf(const FontDocument &doc)
{
    Font font;
    font.count = doc.ChrCount;
    // Bytes past the last glyph stay zero, so comparing whole arrays is not upset by leftovers.
    std::copy_n(doc.FontBuf.begin(), kGlyphBytes * doc.ChrCount, font.bytes.begin());
    font.unicode = doc.Unicode;
    return font;
}

void ImportFont(FontDocument &doc, const Font &font)
{
    // The reset must come first: it clears the glyph bytes and the Unicode table that the next
    // lines fill.
    ResetFont(doc, font.count);
    std::copy_n(font.bytes.begin(), kGlyphBytes * font.count, doc.FontBuf.begin());
    doc.Unicode = font.unicode;
}

}  // namespace rastrel
