// Fuzzes one reader of the registry, named by RASTREL_FUZZ_FORMAT (scripts/fuzz
// runs it once per readable format): every read answers with a font or one
// line, and a font read writes and reads back the same where the format
// writes too. With RASTREL_FUZZ_FORMAT=list it prints the readable formats,
// and "clip", the glyphs another program may put on the clipboard, which
// decode into a run that encodes and decodes again the same.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/GlyphClip.h"
#include "fuzz/FuzzCheck.h"

namespace {

const rastrel::FormatDescriptor *g_format = nullptr;
bool g_clip = false;

void FuzzClip(const uint8_t *data, size_t size)
{
    rastrel::GlyphClip clip;
    std::string error;
    if (!rastrel::DecodeClip(std::string(reinterpret_cast<const char *>(data), size), clip, error)) {
        fuzz::Require(!error.empty() && clip.glyphs.empty(), "a refused clip says why and holds nothing");
        return;
    }
    fuzz::Require(!clip.glyphs.empty() && clip.glyphs.size() <= rastrel::kMaxClipGlyphs, "a clip holds 1-256 glyphs");
    rastrel::GlyphClip again;
    fuzz::Require(rastrel::DecodeClip(rastrel::EncodeClip(clip), again, error), "a clip encodes to what decodes");
    fuzz::Require(again.glyphs.size() == clip.glyphs.size(), "the same glyphs come back");
    for (size_t i = 0; i < clip.glyphs.size(); ++i)
        fuzz::Require(again.glyphs[i].code == clip.glyphs[i].code && again.glyphs[i].bytes == clip.glyphs[i].bytes &&
                          again.glyphs[i].unicode == clip.glyphs[i].unicode,
                      "the same glyphs come back");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const char *name = std::getenv("RASTREL_FUZZ_FORMAT");
    if (name != nullptr && std::strcmp(name, "list") == 0) {
        for (const rastrel::FormatDescriptor *format : rastrel::AllFormats())
            if (format->Readable())
                std::printf("%s\n", format->name.c_str());
        std::printf("clip\n");
        std::exit(0);
    }
    if (name != nullptr && std::strcmp(name, "clip") == 0) {
        g_clip = true;
        return 0;
    }
    g_format = name != nullptr ? rastrel::FormatByName(name) : nullptr;
    if (g_format == nullptr || !g_format->Readable()) {
        std::fprintf(stderr, "format_fuzzer: set RASTREL_FUZZ_FORMAT to a readable format (or list)\n");
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (g_clip) {
        FuzzClip(data, size);
        return 0;
    }
    const rastrel::FormatDescriptor &format = *g_format;
    // Telling a file's format comes before any reader: it must answer
    // whatever the bytes, under the format's own name and under none.
    const std::string ownName = "input" + (format.extensions.empty() ? std::string() : format.extensions.front());
    for (const std::string &name : {ownName, ownName + ".gz", std::string("input")})
        fuzz::Require(rastrel::DetectInputFormat(name, data, size).Readable(), "a file is told a readable format");
    bool checked = !format.Writable();
    for (const rastrel::OptionValues &options : fuzz::OptionSets(format)) {
        const rastrel::ReadResult read = rastrel::ReadFont(format, data, size, options);
        fuzz::CheckAnswer(read);
        // One round trip per input is enough, and keeps the fuzzer fast.
        if (!read.ok || checked)
            continue;
        checked = true;
        const rastrel::WriteResult written = rastrel::WriteFont(format, read.font, {});
        fuzz::Require(written.ok, "a font read writes");
        rastrel::OptionValues again;
        again.Set("count", std::to_string(read.font.count));
        const rastrel::ReadResult back = rastrel::ReadFont(format, written.bytes.data(), written.bytes.size(), again);
        // What the writer says it leaves out of the table (all of it, or the
        // mappings the format cannot hold) is the one thing that may differ:
        // the table read back keeps only mappings that were read.
        rastrel::Font expected = read.font;
        if (back.ok && !rastrel::WhatIsLeftOut(format, read.font, {}).empty()) {
            fuzz::Require(back.font.unicode.empty() || back.font.unicode.size() == read.font.unicode.size(),
                          "a table read back has a glyph's entry for each glyph");
            for (size_t g = 0; g < back.font.unicode.size(); ++g)
                for (const std::u32string &mapping : back.font.unicode[g])
                    fuzz::Require(std::find(read.font.unicode[g].begin(), read.font.unicode[g].end(), mapping) !=
                                      read.font.unicode[g].end(),
                                  "a table read back holds only mappings read");
            expected.unicode = back.font.unicode;
        }
        fuzz::Require(back.ok && back.font == expected, "round trip");
    }
    return 0;
}
