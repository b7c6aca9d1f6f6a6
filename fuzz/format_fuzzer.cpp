// Fuzzes one reader of the registry, named by RASTREL_FUZZ_FORMAT (scripts/fuzz
// runs it once per readable format): every read answers with a font or one
// line, and a font read writes and reads back the same where the format
// writes too. With RASTREL_FUZZ_FORMAT=list it prints the readable formats.

#include <cstdlib>
#include <cstring>

#include "fuzz/FuzzCheck.h"

namespace {

const rastrel::FormatDescriptor *g_format = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const char *name = std::getenv("RASTREL_FUZZ_FORMAT");
    if (name != nullptr && std::strcmp(name, "list") == 0) {
        for (const rastrel::FormatDescriptor *format : rastrel::AllFormats())
            if (format->Readable())
                std::printf("%s\n", format->name.c_str());
        std::exit(0);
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
    const rastrel::FormatDescriptor &format = *g_format;
    bool checked = !format.Writable();
    for (const rastrel::OptionValues &options : fuzz::OptionSets()) {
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
        fuzz::Require(back.ok && back.font == read.font, "round trip");
    }
    return 0;
}
