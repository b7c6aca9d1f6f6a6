#include "formats/PsfFormat.h"

#include <algorithm>
#include <cstring>

#include "formats/ByteOrder.h"
#include "formats/FormatRegistry.h"
#include "formats/GlyphTable.h"
#include "formats/Gzip.h"
#include "formats/Plural.h"
#include "formats/PsfUnicode.h"

namespace rastrel {

namespace {

constexpr uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr uint8_t kPsf2Magic[4] = {0x72, 0xb5, 0x4a, 0x86};
constexpr uint32_t kPsf1Has512 = 0x01;
constexpr uint32_t kPsf1HasTable = 0x02;
constexpr uint32_t kPsf1HasSequences = 0x04;
constexpr uint32_t kPsf2HasTable = 0x01;
constexpr size_t kPsf1HeaderSize = 4;
constexpr size_t kPsf2HeaderSize = 32;
// More glyphs than this are counted but not kept: no code window reaches them.
constexpr uint64_t kMaxKeptGlyphs = 65536;

void PutU32(std::vector<uint8_t> &out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::string NotEightByEight(uint64_t width, uint64_t height)
{
    return "the glyphs are " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; only 8 x 8 fonts can be read";
}

// Where a font's Unicode table lies, when it has one.
struct TableSpan {
    int version = 0;  // 0: no table
    const uint8_t *data = nullptr;
    size_t size = 0;
};

// A 96-character font's table that gives glyph i the character 32 + i, as
// written for a font without a table of its own.
bool IsUsualTable(const std::vector<GlyphUnicode> &table)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] != GlyphUnicode{std::u32string(1, static_cast<char32_t>(32 + i))})
            return false;
    return !table.empty();
}

// The glyphs after the header, once the header has been checked, with their
// characters when the font has a table. A font of exactly 96 glyphs holds
// the codes 32-127, as a 96-character font is written; any other numbers its
// glyphs from code 0, and a table shorter than the codes read leaves the rest
// blank, as a BDF font without those glyphs does.
ReadResult TakeGlyphs(const uint8_t *glyphs, size_t available, uint64_t count, int version, bool hasTable,
                      const OptionValues &options)
{
    const uint64_t need = count * 8;
    if (need > available)
        return ReadFailure("the font is cut short: the header claims " + Plural(count, "glyph", "glyphs") + " (" +
                           std::to_string(need) + " bytes), but only " +
                           Plural(available, "byte follows", "bytes follow") + " it");
    GlyphTable table;
    table.holder = "font";
    table.firstCode = count == 96 ? 32 : 0;
    const uint64_t kept = std::min(count, kMaxKeptGlyphs);
    table.bytes.assign(glyphs, glyphs + 8 * kept);
    table.uncoded = static_cast<int32_t>(count - kept);
    table.heldCodes = static_cast<int32_t>(kMaxKeptGlyphs);
    std::vector<std::string> tableNotes;
    if (hasTable) {
        // A table past the reader's bounds costs the font its characters,
        // not its glyphs.
        PsfTableRead read = ReadPsfTable(version, glyphs + need, available - need, count, kept);
        if (read.ok) {
            table.unicode = std::move(read.table);
            tableNotes = std::move(read.notes);
        } else {
            tableNotes.push_back(read.error + ": the table was left out, and the glyphs have no characters");
        }
    }
    ReadResult result = TakeFont(table, options);
    if (result.ok && result.font.count == 96 && IsUsualTable(result.font.unicode))
        result.font.unicode.clear();  // says no more than the codes do
    result.notes.insert(result.notes.end(), tableNotes.begin(), tableNotes.end());
    // Every glyph at its own code and the table whole: written again, the file comes back.
    if (result.ok && result.notes.empty() && count == static_cast<uint64_t>(result.font.count) &&
        !options.Has("count") && !options.Has("take-from"))
        result.sameFile = std::map<std::string, std::string>{{"psf-version", std::to_string(version)}};
    return result;
}

ReadResult ReadPsf1(const uint8_t *data, size_t size, const OptionValues &options)
{
    if (size < kPsf1HeaderSize)
        return ReadFailure("the PSF 1 header is cut short");
    const uint32_t mode = data[2];
    const uint32_t height = data[3];
    if (height != 8)
        return ReadFailure(NotEightByEight(8, height));
    const uint64_t count = mode & kPsf1Has512 ? 512 : 256;
    return TakeGlyphs(data + kPsf1HeaderSize, size - kPsf1HeaderSize, count, 1,
                      (mode & (kPsf1HasTable | kPsf1HasSequences)) != 0, options);
}

ReadResult ReadPsf2(const uint8_t *data, size_t size, const OptionValues &options)
{
    if (size < kPsf2HeaderSize)
        return ReadFailure("the PSF 2 header is cut short");
    const uint32_t version = Little32(data + 4);
    const uint32_t headerSize = Little32(data + 8);
    const uint32_t flags = Little32(data + 12);
    const uint32_t length = Little32(data + 16);
    const uint32_t charSize = Little32(data + 20);
    const uint32_t height = Little32(data + 24);
    const uint32_t width = Little32(data + 28);
    if (version != 0)
        return ReadFailure("PSF 2 version " + std::to_string(version) + " is unknown");
    if (headerSize < kPsf2HeaderSize || headerSize > size)
        return ReadFailure("the header claims to be " + std::to_string(headerSize) + " bytes long in a " +
                           std::to_string(size) + "-byte font");
    if (width != 8 || height != 8)
        return ReadFailure(NotEightByEight(width, height));
    if (charSize != 8)
        return ReadFailure("the header gives " + Plural(charSize, "byte", "bytes") +
                           " per glyph, but an 8 x 8 glyph takes 8");
    if (length == 0)
        return ReadFailure("the font holds no glyphs");
    return TakeGlyphs(data + headerSize, size - headerSize, length, 2, (flags & kPsf2HasTable) != 0, options);
}

ReadResult ReadPsf(const uint8_t *data, size_t size, const OptionValues &options)
{
    std::vector<uint8_t> unpacked;
    if (LooksGzipped(data, size)) {
        std::string error;
        if (!GunzipFont(data, size, kMaxPsfBytes, unpacked, error))
            return ReadFailure(error);
        data = unpacked.data();
        size = unpacked.size();
    }
    ReadResult result;
    if (size >= 2 && std::equal(kPsf1Magic, kPsf1Magic + 2, data))
        result = ReadPsf1(data, size, options);
    else if (size >= 4 && std::equal(kPsf2Magic, kPsf2Magic + 4, data))
        result = ReadPsf2(data, size, options);
    else
        return ReadFailure(unpacked.empty() ? "not a PSF font: it does not start with a PSF 1 or PSF 2 mark"
                                            : "not a PSF font: the gzip data holds no PSF 1 or PSF 2 font");
    if (result.sameFile && !unpacked.empty())
        (*result.sameFile)["gzip"] = "";
    return result;
}

// Glyph i at code first + i of 256, the rest blank; PSF 2 unless the options
// ask for 1; gzip-compressed when they say so. A 96-character font at its
// usual codes is written in PSF 2 as its 96 glyphs with a table mapping them
// to U+0020-U+007F, so it reads back as 96. A font's own Unicode table is
// written with it.
WriteResult WritePsf(const Font &font, const OptionValues &options)
{
    const int64_t first = options.Integer("first-code", DefaultFirstCode(font.count));
    const int64_t version = options.Integer("psf-version", 2);
    if (first < 0 || first + font.count > 256)
        return WriteFailure("a PSF font holds codes 0-255, so " + std::to_string(font.count) +
                            " characters cannot start at code " + std::to_string(first));
    if (version != 1 && version != 2)
        return WriteFailure("PSF version " + std::to_string(version) + " is unknown; 1 or 2 can be written");

    const bool ownCount = version == 2 && font.count == 96 && first == 32;
    const uint32_t glyphs = ownCount ? 96u : 256u;
    const int64_t at = ownCount ? 0 : first;  // where glyph 0 goes
    std::vector<GlyphUnicode> table;
    if (!font.unicode.empty() || ownCount) {
        table.resize(glyphs);
        for (int32_t i = 0; i < font.count; ++i) {
            const size_t slot = static_cast<size_t>(at + i);
            if (static_cast<size_t>(i) < font.unicode.size())
                table[slot] = font.unicode[static_cast<size_t>(i)];
            else if (font.unicode.empty())
                table[slot] = {std::u32string(1, static_cast<char32_t>(first + i))};
        }
    }

    std::vector<uint8_t> out;
    if (version == 1) {
        // A PSF 1 table with sequences says so in the mode, or readers take
        // them for characters. That mode stands for "a table with sequences"
        // alone: kbd refuses a mode with both bits.
        const bool sequences = std::any_of(table.begin(), table.end(), [](const GlyphUnicode &glyph) {
            return std::any_of(glyph.begin(), glyph.end(), [](const std::u32string &m) { return m.size() > 1; });
        });
        const uint32_t mode = table.empty() ? 0 : sequences ? kPsf1HasSequences : kPsf1HasTable;
        out = {kPsf1Magic[0], kPsf1Magic[1], static_cast<uint8_t>(mode), 8};
    } else {
        out.assign(kPsf2Magic, kPsf2Magic + 4);
        for (uint32_t field : {0u, uint32_t(kPsf2HeaderSize), table.empty() ? 0u : kPsf2HasTable, glyphs, 8u, 8u, 8u})
            PutU32(out, field);
    }
    const size_t start = out.size();
    out.resize(start + glyphs * 8, 0);
    std::copy_n(font.bytes.begin(), 8 * font.count, out.begin() + static_cast<std::ptrdiff_t>(start + 8 * at));
    if (!table.empty())
        AppendPsfTable(static_cast<int>(version), table, glyphs, out);

    WriteResult result;
    result.ok = true;
    result.bytes = options.Flag("gzip") ? GzipBytes(out.data(), out.size()) : std::move(out);
    return result;
}

// PSF 2 holds every table; PSF 1 only characters below U+FFFE.
std::string PsfUnicodeLimit(const Font &font, const OptionValues &options)
{
    const int64_t version = options.Integer("psf-version", 2);
    const size_t left = UnwritableMappings(static_cast<int>(version), font.unicode);
    if (left == 0)
        return {};
    return std::to_string(left) + " of the font's Unicode mappings " + (left == 1 ? "is" : "are") +
           " left out: PSF " + std::to_string(version) + " cannot hold " + (left == 1 ? "it" : "them");
}

bool HasPsfMark(const uint8_t *data, size_t size)
{
    return (size >= 2 && std::memcmp(data, kPsf1Magic, 2) == 0) || (size >= 4 && std::memcmp(data, kPsf2Magic, 4) == 0);
}

// A PSF font starts with a PSF 1 or 2 mark, plain or once gzip data is unpacked.
bool LooksLikePsf(const uint8_t *data, size_t size)
{
    if (LooksGzipped(data, size)) {
        const std::vector<uint8_t> head = GzipHead(data, size, 4);
        return HasPsfMark(head.data(), head.size());
    }
    return HasPsfMark(data, size);
}

OptionInfo VersionOption()
{
    OptionInfo s;
    s.name = "psf-version";
    s.kind = OptionKind::Choice;
    s.label = "PSF version:";
    s.valueName = "1|2";
    s.help = "PSF 2 (the default) or PSF 1.";
    s.choices = {"1", "2"};
    s.defaultValue = "2";
    return s;
}

OptionInfo GzipOption()
{
    OptionInfo s;
    s.name = "gzip";
    s.label = "Compressed with gzip";
    s.help = "Compresses the font with gzip, as a name ending in .gz always does.";
    return s;
}

}  // namespace

const FormatDescriptor &PsfFormat()
{
    static const FormatDescriptor format = [] {
        FormatDescriptor f;
        f.name = "psf";
        f.description = "PSF console font";
        f.extensions = {".psf", ".psfu", ".psf.gz", ".psfu.gz"};
        f.content = LooksLikePsf;
        f.read = ReadPsf;
        f.unpacksGzip = true;
        f.write = WritePsf;
        f.unicodeLimit = PsfUnicodeLimit;
        f.options = {CountOption(), TakeFromOption(static_cast<int64_t>(kMaxKeptGlyphs) - 1), VersionOption(), WriteFirstCodeOption(255), GzipOption()};
        return f;
    }();
    return format;
}

}  // namespace rastrel
