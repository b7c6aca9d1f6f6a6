// Every format that reads and writes gives back the font it wrote, on random
// 96- and 256-character fonts and with the options that move the codes.

#include <gtest/gtest.h>

#include "core/BdfFormat.h"
#include "core/PsfFormat.h"
#include "core/RawFormat.h"
#include "support/FontSamples.h"

using namespace rastrel;
using testsupport::RandomFont;

namespace {

// One row per format variant. The four PSF rows share a single writer and reader and differ in
// psfVersion and gzip alone; the raw and BDF rows fill those two with 2 and false.
struct RoundTrip {
    const char *name;
    WriteResult (*write)(const Font &, const WriteOptions &);
    ReadResult (*read)(const uint8_t *, size_t, const ReadOptions &);
    int psfVersion;
    bool gzip;
};

const RoundTrip kRoundTrips[] = {
    {"raw", WriteRaw, ReadRaw, 2, false},
    {"psf1", WritePsf, ReadPsf, 1, false},
    {"psf2", WritePsf, ReadPsf, 2, false},
    {"psf2_gzip", WritePsf, ReadPsf, 2, true},
    {"psf1_gzip", WritePsf, ReadPsf, 1, true},
    {"bdf", WriteBdf, ReadBdf, 2, false},
};

class FormatRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(FormatRoundTrip, RandomFontsComeBack)
{
    const RoundTrip &trip = GetParam();
    for (int32_t count : {96, 256}) {
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            // Mixing the count into the seed gives the two sizes different fonts: seed 1 becomes
            // 8015 for 96 characters and 8175 for 256.
            const Font font = RandomFont(count, seed * 7919u + static_cast<uint32_t>(count));
            WriteOptions write;
            write.psfVersion = trip.psfVersion;
            write.gzip = trip.gzip;
            const WriteResult written = trip.write(font, write);
            ASSERT_TRUE(written.ok) << written.error;
            // A PSF font always holds 256 glyphs: the 96 are asked for.
            ReadOptions read;
            // Raw and BDF are read with 0 and still have to give back a font equal to the one
            // written.
            read.count = trip.write == WritePsf ? count : 0;
            // The reader is told neither the PSF version nor whether the bytes are gzipped, so it
            // has to recognise both from the data.
            const ReadResult back = trip.read(written.bytes.data(), written.bytes.size(), read);
            ASSERT_TRUE(back.ok) << back.error;
            EXPECT_EQ(back.font, font) << trip.name << ", " << count << " characters, seed " << seed;
        }
    }
}

TEST_P(FormatRoundTrip, FirstCodeMovesTheFontAndBack)
{
    const RoundTrip &trip = GetParam();
    if (trip.write == WriteRaw)
        GTEST_SKIP() << "raw carries no codes";
    const Font font = RandomFont(96, 4242);
    WriteOptions write;
    write.psfVersion = trip.psfVersion;
    write.gzip = trip.gzip;
    // Glyph 0 is written at code 128, so the 96 glyphs take codes 128 to 223 and still fit below
    // 256.
    write.firstCode = 128;
    const WriteResult written = trip.write(font, write);
    ASSERT_TRUE(written.ok) << written.error;
    ReadOptions read;
    read.count = 96;
    read.firstCode = 128;
    const ReadResult back = trip.read(written.bytes.data(), written.bytes.size(), read);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.font, font);
    // At the usual codes the glyphs are not there.
    read.firstCode.reset();
    // The same bytes are read again with firstCode unset. That read has to succeed, since glyphs
    // missing at the usual codes give a different font and not an error.
    const ReadResult usual = trip.read(written.bytes.data(), written.bytes.size(), read);
    ASSERT_TRUE(usual.ok) << usual.error;
    EXPECT_NE(usual.font, font);
}

// The row name becomes the test name, so it must be unique and hold only letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Formats, FormatRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
