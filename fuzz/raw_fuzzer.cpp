// Fuzzes the raw reader: whole files, and fonts taken at offsets.

#include "core/RawFormat.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<rastrel::ReadOptions> sets = fuzz::OptionSets();
    // Offsets from the input's own first bytes, so the fuzzer can steer them.
    rastrel::ReadOptions atOffset;
    atOffset.offset = size >= 2 ? int64_t(data[0]) << 8 | data[1] : 0;
    sets.push_back(atOffset);
    atOffset.count = 96;
    atOffset.offset = size >= 3 ? int64_t(data[2]) * 7 - 20 : -1;
    sets.push_back(atOffset);
    bool checked = false;
    for (const rastrel::ReadOptions &options : sets) {
        const rastrel::ReadResult read = rastrel::ReadRaw(data, size, options);
        fuzz::CheckAnswer(read);
        // One round trip per input is enough, and keeps the fuzzer fast.
        if (!read.ok || checked)
            continue;
        checked = true;
        const rastrel::WriteResult written = rastrel::WriteRaw(read.font, {});
        fuzz::Require(written.ok, "a font read writes");
        const rastrel::ReadResult back = rastrel::ReadRaw(written.bytes.data(), written.bytes.size(), {});
        fuzz::Require(back.ok && back.font == read.font, "raw round trip");
    }
    return 0;
}
