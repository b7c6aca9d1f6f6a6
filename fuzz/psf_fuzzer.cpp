// Fuzzes the PSF reader, plain and gzip-compressed.

#include "core/PsfFormat.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    bool checked = false;
    for (const rastrel::ReadOptions &options : fuzz::OptionSets()) {
        const rastrel::ReadResult read = rastrel::ReadPsf(data, size, options);
        fuzz::CheckAnswer(read);
        // One round trip per input is enough, and keeps the fuzzer fast.
        if (!read.ok || checked)
            continue;
        checked = true;
        rastrel::WriteOptions write;
        write.firstCode = 0;
        // The low bit of the input's size picks the version, so the fuzzer reaches both writers:
        // an even size writes version 1, an odd size version 2.
        write.psfVersion = 1 + (size & 1);
        const rastrel::WriteResult written = rastrel::WritePsf(read.font, write);
        fuzz::Require(written.ok, "a font read writes");
        rastrel::ReadOptions again;
        again.count = read.font.count;
        // The same first code as in the write above. The two must change together, or the second
        // read could take its characters from another place than the first wrote them.
        again.firstCode = 0;
        const rastrel::ReadResult back = rastrel::ReadPsf(written.bytes.data(), written.bytes.size(), again);
        fuzz::Require(back.ok && back.font == read.font, "PSF round trip");
    }
    return 0;
}
