// Fuzzes the reader's own side of fonts read through FreeType: the choice of
// strike, the code pages, the placement options and what is copied out of
// each glyph, on whatever FreeType makes of the input.

#include <cstdio>
#include <cstdlib>

#include "formats/TypefaceFormat.h"

namespace {

void Require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

// Options that reach every rule: sizes with and without a strike of that
// height, both renderings, the cell's edges, each code page and count.
std::vector<rastrel::OptionValues> OptionSets()
{
    const std::vector<std::vector<std::pair<const char *, const char *>>> sets = {
        {},
        {{"size", "6"}, {"threshold", "1"}, {"align", "centre"}, {"code-page", "codes"}, {"first-code", "0x2500"}},
        {{"size", "64"}, {"baseline", "0"}, {"x-offset", "-8"}, {"y-offset", "8"}, {"count", "96"}},
        {{"size", "1"}, {"threshold", "254"}, {"baseline", "7"}, {"code-page", "iso8859-1"}},
    };
    std::vector<rastrel::OptionValues> values(sets.size());
    for (size_t i = 0; i < sets.size(); ++i)
        for (const auto &[name, value] : sets[i])
            values[i].Set(name, value);
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::vector<rastrel::OptionValues> optionSets = OptionSets();
    // The descriptor the content names, so each input reaches its own driver.
    const rastrel::FormatDescriptor *formats[] = {&rastrel::TypefaceFormat(), &rastrel::PcfFormat(),
                                                  &rastrel::WindowsFontFormat()};
    const rastrel::FormatDescriptor *format = formats[0];
    for (const rastrel::FormatDescriptor *candidate : formats)
        if (candidate->content(data, size))
            format = candidate;
    for (const rastrel::OptionValues &options : optionSets) {
        const rastrel::ReadResult read = rastrel::ReadFont(*format, data, size, options);
        if (read.ok) {
            Require(read.error.empty(), "a read that worked carries an error");
            Require(read.font.count == 96 || read.font.count == 256, "a font of 96 or 256 characters");
            for (size_t i = 8 * static_cast<size_t>(read.font.count); i < read.font.bytes.size(); ++i)
                Require(read.font.bytes[i] == 0, "bytes past the font are 0");
        } else {
            Require(!read.error.empty(), "a failed read says why");
            Require(read.error.find('\n') == std::string::npos, "the reason is one line");
        }
    }
    return 0;
}
