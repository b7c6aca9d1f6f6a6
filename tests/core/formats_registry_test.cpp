// The table of formats: names, extensions and marks in the content, and a
// read font put into the document.

#include <gtest/gtest.h>

#include "core/FontFormat.h"
#include "support/FontSamples.h"

using namespace rastrel;
using testsupport::Bytes;

namespace {

struct ExtensionCase {
    const char *path;
    std::optional<FormatId> format;
};

class Extensions : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(Extensions, NameGivesTheFormat) { EXPECT_EQ(FormatByExtension(GetParam().path), GetParam().format); }

INSTANTIATE_TEST_SUITE_P(
    Registry, Extensions,
    ::testing::Values(ExtensionCase{"vga.fnt", FormatId::Raw}, ExtensionCase{"rom.BIN", FormatId::Raw},
                      ExtensionCase{"a/b/Lat15-VGA8.psf.gz", FormatId::Psf}, ExtensionCase{"x.PSFU", FormatId::Psf},
                      ExtensionCase{"x.psfu.gz", FormatId::Psf}, ExtensionCase{"x.bdf", FormatId::Bdf},
                      ExtensionCase{"font.h", FormatId::C}, ExtensionCase{"font.c", FormatId::C},
                      ExtensionCase{"font.S", FormatId::Asm}, ExtensionCase{"font.asm", FormatId::Asm},
                      ExtensionCase{"sheet.png", FormatId::Png}, ExtensionCase{"sheet.bmp", FormatId::Bmp},
                      ExtensionCase{"notes.txt", std::nullopt}, ExtensionCase{"x.gz", std::nullopt},
                      ExtensionCase{"fonts.psf/readme", std::nullopt}, ExtensionCase{".psf", std::nullopt},
                      ExtensionCase{"-", std::nullopt}));

TEST(Registry, NamesFindTheirFormats)
{
    for (const FormatInfo &info : AllFormats()) {
        EXPECT_EQ(FormatByName(info.name), info.id);
        EXPECT_EQ(&Info(info.id), &info);
    }
    EXPECT_EQ(FormatByName("PSF"), FormatId::Psf);
    EXPECT_EQ(FormatByName("jpeg"), std::nullopt);
    EXPECT_EQ(NameFilter(Info(FormatId::Psf)), "PSF console font (*.psf *.psfu *.psf.gz *.psfu.gz)");
}

TEST(Registry, ContentShowsTheFormatWhereTheNameDoesNot)
{
    const Bytes psf1 = {0x36, 0x04, 0, 8}, psf2 = {0x72, 0xb5, 0x4a, 0x86}, gzip = {0x1f, 0x8b, 8, 0};
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const Bytes bdf = testsupport::ToBytes("STARTFONT 2.1\n");
    Bytes bmp = testsupport::ToBytes("BM");
    bmp.resize(54, 0);
    EXPECT_EQ(FormatByContent(psf1.data(), psf1.size()), FormatId::Psf);
    EXPECT_EQ(FormatByContent(psf2.data(), psf2.size()), FormatId::Psf);
    EXPECT_EQ(FormatByContent(gzip.data(), gzip.size()), FormatId::Psf);
    EXPECT_EQ(FormatByContent(png.data(), png.size()), FormatId::Png);
    EXPECT_EQ(FormatByContent(bmp.data(), bmp.size()), FormatId::Bmp);
    EXPECT_EQ(FormatByContent(bdf.data(), bdf.size()), FormatId::Bdf);
    EXPECT_EQ(FormatByContent(psf1.data(), 1), std::nullopt);

    // The name comes first: a raw font may start with any bytes.
    EXPECT_EQ(DetectInputFormat("vga.fnt", psf1.data(), psf1.size()), FormatId::Raw);
    EXPECT_EQ(DetectInputFormat("download", png.data(), png.size()), FormatId::Png);
    EXPECT_EQ(DetectInputFormat("font.c", bdf.data(), bdf.size()), FormatId::Bdf);  // C is never read
    EXPECT_EQ(DetectInputFormat("dump", gzip.data(), 1), FormatId::Raw);
    EXPECT_TRUE(IsGzipName("a.PSF.GZ"));
    EXPECT_FALSE(IsGzipName("a.psf"));
}

TEST(Registry, ImportedFontIsFreshAndUntitled)
{
    FontDocument doc;
    doc.FileName = "/somewhere/old.fnt";
    doc.Changed = 1;
    doc.CurChr = 50;
    doc.MarkedChr = 7;
    doc.FontBuf.fill(0xaa);
    doc.ChrClipboard.fill(3);
    const Font font = testsupport::RandomFont(96, 9);
    ImportFont(doc, font);
    EXPECT_EQ(doc.FileName, kUntitled);
    EXPECT_EQ(doc.Changed, 1) << "the window's history alone writes Changed";
    EXPECT_EQ(doc.CurChr, 0);
    EXPECT_EQ(doc.MarkedChr, 1);
    EXPECT_EQ(doc.ChrCount, 96);
    EXPECT_TRUE(std::equal(doc.FontBuf.begin(), doc.FontBuf.end(), font.bytes.begin()));
    EXPECT_EQ(doc.ChrClipboard[0], 3);
    EXPECT_EQ(FontOf(doc), font);
}

}  // namespace
