#include "formats/PsfFormat.h"

#include <algorithm>
#include <cstring>

#include "formats/FormatRegistry.h"
#include "formats/GlyphTable.h"
#include "formats/Gzip.h"

namespace rastrel {

namespace {

constexpr uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr uint8_t kPsf2Magic[4] = {0x72, 0xb5, 0x4a, 0x86};
constexpr uint32_t kPsf1Has512 = 0x01;
constexpr size_t kPsf1HeaderSize = 4;
constexpr size_t kPsf2HeaderSize = 32;
// More glyphs than this are counted but not kept: no code window reaches them.
constexpr uint64_t kMaxKeptGlyphs = 65536;

uint32_t U32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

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

// The glyphs after the header, once the header has been checked.
ReadResult TakeGlyphs(const uint8_t *glyphs, size_t available, uint64_t count, const OptionValues &options)
{
    const uint64_t need = count * 8;
    if (need > available)
        return ReadFailure("the font is cut short: the header claims " + std::to_string(count) + " glyphs (" +
                           std::to_string(need) + " bytes), but only " + std::to_string(available) +
                           " bytes follow it");
    GlyphTable table;
    table.holder = "font";
    const uint64_t kept = std::min(count, kMaxKeptGlyphs);
    table.bytes.assign(glyphs, glyphs + 8 * kept);
    table.uncoded = static_cast<int32_t>(count - kept);
    return TakeFont(table, options);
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
    return TakeGlyphs(data + kPsf1HeaderSize, size - kPsf1HeaderSize, count, options);
}

ReadResult ReadPsf2(const uint8_t *data, size_t size, const OptionValues &options)
{
    if (size < kPsf2HeaderSize)
        return ReadFailure("the PSF 2 header is cut short");
    const uint32_t version = U32(data + 4);
    const uint32_t headerSize = U32(data + 8);
    const uint32_t length = U32(data + 16);
    const uint32_t charSize = U32(data + 20);
    const uint32_t height = U32(data + 24);
    const uint32_t width = U32(data + 28);
    if (version != 0)
        return ReadFailure("PSF 2 version " + std::to_string(version) + " is unknown");
    if (headerSize < kPsf2HeaderSize || headerSize > size)
        return ReadFailure("the header claims to be " + std::to_string(headerSize) + " bytes long in a " +
                           std::to_string(size) + "-byte font");
    if (width != 8 || height != 8)
        return ReadFailure(NotEightByEight(width, height));
    if (charSize != 8)
        return ReadFailure("the header gives " + std::to_string(charSize) +
                           " bytes per glyph, but an 8 x 8 glyph takes 8");
    if (length == 0)
        return ReadFailure("the font holds no glyphs");
    return TakeGlyphs(data + headerSize, size - headerSize, length, options);
}

ReadResult ReadPsf(const uint8_t *data, size_t size, const OptionValues &options)
{
    std::vector<uint8_t> unpacked;
    if (LooksGzipped(data, size)) {
        std::string error;
        if (!Gunzip(data, size, kMaxPsfBytes, unpacked, error))
            return ReadFailure(error);
        data = unpacked.data();
        size = unpacked.size();
    }
    if (size >= 2 && std::equal(kPsf1Magic, kPsf1Magic + 2, data))
        return ReadPsf1(data, size, options);
    if (size >= 4 && std::equal(kPsf2Magic, kPsf2Magic + 4, data))
        return ReadPsf2(data, size, options);
    return ReadFailure("not a PSF font: it does not start with a PSF 1 or PSF 2 mark");
}

// 256 glyphs, glyph i at code first + i, the rest blank; PSF 2 unless the
// options ask for 1; gzip-compressed when they say so. No Unicode table.
WriteResult WritePsf(const Font &font, const OptionValues &options)
{
    const int64_t first = options.Integer("first-code", DefaultFirstCode(font.count));
    const int64_t version = options.Integer("psf-version", 2);
    if (first < 0 || first + font.count > 256)
        return WriteFailure("a PSF font holds codes 0-255, so " + std::to_string(font.count) +
                            " characters cannot start at code " + std::to_string(first));
    if (version != 1 && version != 2)
        return WriteFailure("PSF version " + std::to_string(version) + " is unknown; 1 or 2 can be written");

    std::vector<uint8_t> out;
    if (version == 1) {
        out = {kPsf1Magic[0], kPsf1Magic[1], 0, 8};
    } else {
        out.assign(kPsf2Magic, kPsf2Magic + 4);
        for (uint32_t field : {0u, uint32_t(kPsf2HeaderSize), 0u, 256u, 8u, 8u, 8u})
            PutU32(out, field);
    }
    const size_t glyphs = out.size();
    out.resize(glyphs + 256 * 8, 0);
    std::copy_n(font.bytes.begin(), 8 * font.count, out.begin() + static_cast<std::ptrdiff_t>(glyphs + 8 * first));

    WriteResult result;
    result.ok = true;
    result.bytes = options.Flag("gzip") ? GzipBytes(out.data(), out.size()) : std::move(out);
    return result;
}

// A PSF font starts with a PSF 1 or 2 mark, or is gzip-compressed (checked
// once unpacked).
bool LooksLikePsf(const uint8_t *data, size_t size)
{
    return (size >= 2 && std::memcmp(data, kPsf1Magic, 2) == 0) ||
           (size >= 4 && std::memcmp(data, kPsf2Magic, 4) == 0) || LooksGzipped(data, size);
}

OptionSpec VersionOption()
{
    OptionSpec s;
    s.name = "psf-version";
    s.kind = OptionKind::Choice;
    s.label = "PSF version:";
    s.valueName = "1|2";
    s.help = "PSF 2 (the default) or PSF 1.";
    s.choices = {"2", "1"};
    s.defaultValue = "2";
    return s;
}

OptionSpec GzipOption()
{
    OptionSpec s;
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
        f.write = WritePsf;
        f.options = {CountOption(), ReadFirstCodeOption(), VersionOption(), WriteFirstCodeOption(), GzipOption()};
        return f;
    }();
    return format;
}

}  // namespace rastrel
