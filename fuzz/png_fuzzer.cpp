// Fuzzes the PNG / BMP sheet reader (QImage underneath).

#include "fuzz/FuzzCheck.h"
#include "pictures/SheetFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<rastrel::ReadOptions> sets = fuzz::OptionSets();
    rastrel::ReadOptions columns;
    columns.columns = size > 0 ? 1 + data[size - 1] % 40 : 16;
    sets.push_back(columns);
    bool checked = false;
    for (const rastrel::ReadOptions &options : sets) {
        const rastrel::ReadResult read = rastrel::ReadSheet(data, size, options);
        fuzz::CheckAnswer(read);
        // One round trip per input is enough, and keeps the fuzzer fast.
        if (!read.ok || checked)
            continue;
        checked = true;
        const rastrel::WriteResult written = rastrel::WriteSheet(read.font, {}, rastrel::FormatId::Png);
        fuzz::Require(written.ok, "a font read writes");
        const rastrel::ReadResult back = rastrel::ReadSheet(written.bytes.data(), written.bytes.size(), {});
        fuzz::Require(back.ok && back.font == read.font, "sheet round trip");
    }
    return 0;
}
