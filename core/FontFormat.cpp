/*
 * Works out which font format a name, a path or a file's first bytes stand for, and copies glyph
 * bytes between a document and the Font value that readers and writers exchange. One static table
 * drives the lookups by name and extension and the file dialog filters. Input detection asks the
 * extension first, then the content, and settles on raw when neither answers. No file is opened
 * here; callers pass in bytes they already hold.
 */
#include "core/FontFormat.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace rastrel {

namespace {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // tolower is undefined for negative values other than EOF, so bytes above 127 pass through
    // unsigned char first.
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool EndsWith(std::string_view text, std::string_view tail)
{
    // The size test comes first: for a shorter text the subtraction would wrap and substr would
    // throw.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool StartsWith(const uint8_t *data, size_t size, const char *mark, size_t length)
{
    return size >= length && std::memcmp(data, mark, length) == 0;
}

}  // namespace

int32_t DefaultFirstCode(int32_t count) { return count == 96 ? 32 : 0; }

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

const std::vector<FormatInfo> &AllFormats()
{
    // Raw has to stay first, because Info falls back to the front entry. Extensions have to be
    // lower case, because paths are lowered before the comparison.
    static const std::vector<FormatInfo> formats = {
        {FormatId::Raw, "raw", "Raw font dump", {".fnt", ".bin", ".raw", ".rom"}, true, true},
        {FormatId::Psf, "psf", "PSF console font", {".psf", ".psfu", ".psf.gz", ".psfu.gz"}, true, true},
        {FormatId::Bdf, "bdf", "BDF font", {".bdf"}, true, true},
        {FormatId::C, "c", "C source", {".c", ".h"}, false, true},
        {FormatId::Asm, "asm", "Assembler source", {".s", ".asm", ".inc"}, false, true},
        {FormatId::Png, "png", "PNG sheet", {".png"}, true, true},
        {FormatId::Bmp, "bmp", "BMP sheet", {".bmp"}, true, true},
    };
    return formats;
}

const FormatInfo &Info(FormatId id)
{
    for (const FormatInfo &info : AllFormats())
        if (info.id == id)
            return info;
    return AllFormats().front();
}

std::optional<FormatId> FormatByName(std::string_view name)
{
    const std::string lower = Lower(name);
    for (const FormatInfo &info : AllFormats())
        if (lower == info.name)
            return info.id;
    return std::nullopt;
}

std::optional<FormatId> FormatByExtension(std::string_view path)
{
    const std::string lower = Lower(path);
    // Longest extension first, so ".psf.gz" is not taken for something else.
    std::optional<FormatId> best;
    size_t bestLength = 0;
    // A match replaces the best one only when it is strictly longer, so table order does not
    // matter between ".gz" variants. Something other than '/' must precede the extension:
    // "fonts/a.bdf" is BDF, while "fonts/.bdf" gets no format.
    for (const FormatInfo &info : AllFormats())
        for (const std::string &ext : info.extensions)
            if (ext.size() > bestLength && lower.size() > ext.size() && EndsWith(lower, ext) &&
                lower[lower.size() - ext.size() - 1] != '/') {
                best = info.id;
                bestLength = ext.size();
            }
    return best;
}

std::optional<FormatId> FormatByContent(const uint8_t *data, size_t size)
{
    if (StartsWith(data, size, "\x36\x04", 2) || StartsWith(data, size, "\x72\xb5\x4a\x86", 4) ||
        StartsWith(data, size, "\x1f\x8b", 2))
        return FormatId::Psf;
    if (StartsWith(data, size, "STARTFONT", 9))
        return FormatId::Bdf;
    if (StartsWith(data, size, "\x89PNG\r\n\x1a\n", 8))
        return FormatId::Png;
    if (StartsWith(data, size, "BM", 2) && size >= 26)
        return FormatId::Bmp;
    return std::nullopt;
}

FormatId DetectInputFormat(std::string_view path, const uint8_t *data, size_t size)
{
    // The extension of a write-only format does not settle the matter: "a.h" goes on to the
    // content test and ends as raw if no mark is found.
    if (const auto byName = FormatByExtension(path); byName && Info(*byName).readable)
        return *byName;
    if (const auto byContent = FormatByContent(data, size))
        return *byContent;
    return FormatId::Raw;
}

bool IsGzipName(std::string_view path) { return EndsWith(Lower(path), ".gz"); }

std::string NameFilter(const FormatInfo &info)
{
    std::string filter = std::string(info.description) + " (";
    for (size_t i = 0; i < info.extensions.size(); ++i)
        filter += (i ? " *" : "*") + info.extensions[i];
    return filter + ")";
}

Font FontOf(const FontDocument &doc)
{
    // A new Font is all zero, so with 96 characters bytes 768-2047 stay 0. Font equality compares
    // the whole array, and leftovers there would make equal fonts differ.
    Font font;
    font.count = doc.ChrCount;
    std::copy_n(doc.FontBuf.begin(), kGlyphBytes * doc.ChrCount, font.bytes.begin());
    return font;
}

void ImportFont(FontDocument &doc, const Font &font)
{
    // The reset goes first so that it cannot undo the glyph copy.
    ResetFont(doc, font.count);
    std::copy_n(font.bytes.begin(), kGlyphBytes * font.count, doc.FontBuf.begin());
}

}  // namespace rastrel
