// Fuzzes the BDF reader.

#include "core/BdfFormat.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    bool checked = false;
    for (const rastrel::ReadOptions &options : fuzz::OptionSets()) {
        const rastrel::ReadResult read = rastrel::ReadBdf(data, size, options);
        fuzz::CheckAnswer(read);
        // One round trip per input is enough, and keeps the fuzzer fast.
        if (!read.ok || checked)
            continue;
        // Set before the write, so later option sets still have their answers checked but are not
        // written again.
        checked = true;
        const rastrel::WriteResult written = rastrel::WriteBdf(read.font, {});
        fuzz::Require(written.ok, "a font read writes");
        rastrel::ReadOptions again;
        // The second read asks for the count the first one produced, so the comparison does not
        // rest on the reader's own choice of size. The other options keep their defaults.
        again.count = read.font.count;
        const rastrel::ReadResult back = rastrel::ReadBdf(written.bytes.data(), written.bytes.size(), again);
        fuzz::Require(back.ok && back.font == read.font, "BDF round trip");
    }
    return 0;
}
