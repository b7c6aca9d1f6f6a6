// Raw dumps: the editor's own files, fonts taken out of larger dumps by
// offset, and the sizes that are refused.

#include <gtest/gtest.h>

#include "formats/Gzip.h"
#include "support/Formats.h"

using namespace rastrel;
using testsupport::Bytes;

namespace {

// The i >> 8 term makes neighbouring blocks of 256 bytes differ: byte 256 is 13 * 256 + 1, which
// wraps to 1, while byte 0 is 0. Without it, a font taken 256 bytes from the right place would
// compare equal.
Bytes Dump(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 13 + (i >> 8));
    return bytes;
}

// Offset and first code are optional because 0 is a real value for an offset and differs from
// giving none. For the count, 0 can mean none, as no font has 0 characters.
struct RawCase {
    const char *name;
    size_t size;
    std::optional<int64_t> offset;
    int32_t count;  // asked for; 0 = what the file holds
    std::optional<int32_t> firstCode;
    int32_t expectCount;  // 0 = refused
    size_t expectStart;   // where in the dump the font's bytes start
    const char *reason;   // part of the error when refused, else the one note, if any
};

class RawRead : public ::testing::TestWithParam<RawCase> {};

TEST_P(RawRead, TakesTheRightBytesOrSaysWhyNot)
{
    const RawCase &c = GetParam();
    const Bytes dump = Dump(c.size);
    OptionValues options;
    // An option the case leaves out is not set at all, so the reader has to choose for itself;
    // offset 0 is still passed on.
    if (c.offset)
        options.Set("offset", std::to_string(*c.offset));
    if (c.count != 0)
        options.Set("count", std::to_string(c.count));
    if (c.firstCode)
        options.Set("take-from", std::to_string(*c.firstCode));
    const ReadResult read = testsupport::ReadAs("raw", dump, options);
    // A refused read is judged by its error alone, and the checks on the font below do not apply
    // to it.
    if (c.expectCount == 0) {
        EXPECT_FALSE(read.ok);
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
        return;
    }
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.font.count, c.expectCount);
    if (*c.reason == '\0') {
        // The message is evaluated just when the check fails, and then there is a note for front()
        // to return.
        EXPECT_TRUE(read.notes.empty()) << read.notes.front();
    } else {
        ASSERT_EQ(read.notes.size(), 1u);
        EXPECT_EQ(read.notes[0], c.reason);
    }
    // 768 bytes for 96 characters, 2048 for 256.
    const size_t length = 8 * static_cast<size_t>(c.expectCount);
    // expectStart is worked out by hand for each case: 96 characters from code 32 of a 2048-byte
    // file start at 32 * 8 = 256, and from code 128 at 1024.
    EXPECT_EQ(Bytes(read.font.bytes.begin(), read.font.bytes.begin() + static_cast<std::ptrdiff_t>(length)),
              Bytes(dump.begin() + static_cast<std::ptrdiff_t>(c.expectStart),
                    dump.begin() + static_cast<std::ptrdiff_t>(c.expectStart + length)));
    // The font's storage is 2048 bytes whatever its count, and what it does not use must be zero.
    // For 256 characters both sides are empty.
    EXPECT_EQ(Bytes(read.font.bytes.begin() + static_cast<std::ptrdiff_t>(length), read.font.bytes.end()),
              Bytes(2048 - length, 0));
}

// Without an offset the size must be exactly 768 or 2048. With one, the reader takes 256
// characters if 2048 bytes follow, or else 96 if 768 do. At offset 4000 of 5000, 1000 bytes
// follow, so it takes 96 and says so; at 1000 of 1768 exactly 768 follow and there is nothing to
// note. A count that was asked for is not lowered to fit: 256 with 2000 bytes left is refused.
INSTANTIATE_TEST_SUITE_P(
    Raw, RawRead,
    ::testing::Values(
        RawCase{"file_768", 768, {}, 0, {}, 96, 0, ""}, RawCase{"file_2048", 2048, {}, 0, {}, 256, 0, ""},
        RawCase{"file_2048_as_96_takes_codes_32_to_127", 2048, {}, 96, {}, 96, 256, ""},
        RawCase{"file_2048_as_96_from_code_128", 2048, {}, 96, 128, 96, 1024, ""},
        RawCase{"file_768_as_256", 768, {}, 256, {}, 0, 0, "need codes 0-255, but the file holds codes 32-127"},
        RawCase{"other_size", 1000, {}, 0, {}, 0, 0, "the file is 1000 bytes; a raw font is 768 or 2048 bytes"},
        RawCase{"empty", 0, {}, 0, {}, 0, 0, "the file is 0 bytes"},
        RawCase{"one_byte", 1, {}, 0, {}, 0, 0, "the file is 1 byte; a raw font is 768 or 2048 bytes"},
        RawCase{"offset_leaves_one_byte", 2048, 2047, 0, {}, 0, 0, "only 1 byte follows offset 2047; 96 characters"},
        RawCase{"offset_takes_256", 65536, 4096, 0, {}, 256, 4096, ""},
        RawCase{"offset_takes_96_near_the_end",
                5000,
                4000,
                0,
                {},
                96,
                4000,
                "took 96 characters: 1000 bytes follow offset 4000, and 256 need 2048"},
        RawCase{"offset_leaves_exactly_96", 1768, 1000, 0, {}, 96, 1000, ""},
        RawCase{"offset_with_count", 65536, 100, 96, {}, 96, 100, ""},
        RawCase{"offset_zero_of_exact_file", 2048, 0, 0, {}, 256, 0, ""},
        RawCase{"offset_too_near_the_end", 5000, 4500, 0, {}, 0, 0, "only 500 bytes follow offset 4500"},
        RawCase{"offset_count_too_much",
                3000,
                1000,
                256,
                {},
                0,
                0,
                "only 2000 bytes follow offset 1000; 256 characters need 2048"},
        RawCase{"offset_past_the_end", 3000, 3001, 0, {}, 0, 0, "offset 3001 is outside the 3000-byte file"},
        RawCase{"negative_offset", 3000, -1, 0, {}, 0, 0, "offset -1 is outside"},
        RawCase{"bad_count", 2048, {}, 100, {}, 0, 0, "96 or 256 characters, not 100"}),
    [](const auto &info) { return std::string(info.param.name); });

// A gzip file's unpacked data is not the file: its size is called what it is.
TEST(RawRead, UnpackedDataIsCalledSo)
{
    // The sizes in the errors are those of the data before packing, not of the gzip file handed to
    // the reader. Offsets count in the unpacked data too.
    const struct {
        size_t size;
        std::optional<int64_t> offset;
        const char *error;
    } cases[] = {
        {110, {}, "the unpacked data is 110 bytes; a raw font is 768 or 2048 bytes"},
        {1, {}, "the unpacked data is 1 byte; a raw font is 768 or 2048 bytes"},
        {110, 200, "offset 200 is outside the 110 bytes of unpacked data"},
    };
    for (const auto &c : cases) {
        const Bytes dump = Dump(c.size);
        const Bytes packed = GzipBytes(dump.data(), dump.size());
        const OptionValues options =
            c.offset ? testsupport::Options({{"offset", std::to_string(*c.offset)}}) : OptionValues{};
        const ReadResult read = testsupport::ReadAs("raw", packed, options);
        EXPECT_FALSE(read.ok) << c.error;
        // The error has to begin with the expected text, not just contain it, as the opening words
        // are what this test is about.
        EXPECT_EQ(read.error.substr(0, std::string(c.error).size()), c.error);
    }
}

TEST(RawWrite, EightBytesPerCharacterAsSaveWrites)
{
    for (int32_t count : {96, 256}) {
        const Font font = testsupport::RandomFont(count, 5);
        const WriteResult written = testsupport::WriteAs("raw", font);
        ASSERT_TRUE(written.ok);
        // The file has no header, just the characters in use: 768 or 2048 bytes, the two sizes the
        // raw reader accepts without an offset.
        EXPECT_EQ(written.bytes, Bytes(font.bytes.begin(), font.bytes.begin() + 8 * count));
    }
}

}  // namespace
