// The Open font browser's listing rules, its picture layout, the directory
// helpers and loading a font into the document.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Directories.h"
#include "core/DocumentFiles.h"
#include "core/FontListing.h"
#include "core/BrowserPicture.h"
#include "support/FileBytes.h"
#include "support/ScratchDir.h"

using namespace rastrel;

namespace {

// Fills the whole file with one repeated byte, so a test can later tell the file's bytes from
// whatever the buffer held before.
void Put(const std::string &path, size_t size, uint8_t value = 0)
{
    testsupport::PutFile(path, testsupport::Bytes(size, value));
}

// Gives 0 for a path that cannot be examined as well as for an empty file, so comparing with a
// nonzero size also catches a write that made no file.
size_t FileSize(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
}

class ListingTest : public ::testing::Test {
protected:
    // Must stay declared ahead of dir_: members are initialised in declaration order, and dir_
    // takes its value from scratch_.
    testsupport::ScratchDir scratch_{"rastrel-listing"};
    const std::string dir_ = scratch_.Path();
    std::string Path(const std::string &name) const { return dir_ + "/" + name; }

    // The folder's names in the order the file system hands them out.
    std::vector<std::string> SearchOrder() const
    {
        // The names stay unsorted and unfiltered, with "." and ".." among them; the caller drops
        // what it does not expect.
        std::vector<std::string> names;
        DIR *d = opendir(dir_.c_str());
        while (const dirent *e = readdir(d))
            names.emplace_back(e->d_name);
        closedir(d);
        return names;
    }

};

TEST(ListingRules, MaskMatching)
{
    // Letter case is ignored, "*" may stand for nothing (".fnt"), and "*.*" accepts a name without
    // a dot. "?" takes exactly one byte, and bytes above 0x7F such as 0xE9 count like any other.
    const struct {
        const char *mask, *name;
        bool match;
    } cases[] = {
        {"*.fnt", "a.fnt", true},    {"*.fnt", "A.FNT", true},    {"*.fnt", "x.Fnt", true},
        {"*.fnt", ".fnt", true},     {"*.fnt", "a.fnt.bak", false}, {"*.fnt", "afnt", false},
        {"*.fnt", "a.fn", false},    {"*.fnt", "a.b.fnt", true},  {"*.*", "noext", true},
        {"*.*", "d.bin", true},      {"?.fnt", "ab.fnt", false},  {"?.fnt", "\xe9.fnt", true},
        {"*.fnt", "\xe9\xff.FNT", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MaskMatches(c.mask, c.name), c.match) << c.mask << " " << c.name;
}

TEST(ListingRules, SizesEntriesAndPaths)
{
    // A character takes 8 bytes, so 96 of them make 768 and 256 make 2048. Filter 4 lies past the
    // four entries listed elsewhere in these tests and must accept neither size.
    const struct {
        int filter;
        bool is768, is2048;
    } sizes[] = {{0, true, false}, {1, false, true}, {2, true, true}, {3, true, true}, {4, false, false}};
    for (const auto &s : sizes) {
        EXPECT_EQ(SizeAccepted(s.filter, 768), s.is768) << s.filter;
        EXPECT_EQ(SizeAccepted(s.filter, 2048), s.is2048) << s.filter;
        EXPECT_FALSE(SizeAccepted(s.filter, -1));
        EXPECT_FALSE(SizeAccepted(s.filter, 1000));
    }
    EXPECT_STREQ(kFilterEntries[kDefaultFilter].text, "Font 96/256chr (*.fnt)");

    // Both prefixes are six characters wide, "[96]" being followed by two spaces, so the names
    // line up.
    EXPECT_EQ(EntryText(768, "a.fnt"), "[96]  a.fnt");
    EXPECT_EQ(EntryText(2048, "b.fnt"), "[256] b.fnt");
    EXPECT_EQ(EntryText(1000, "c.fnt"), "");
    EXPECT_EQ(EntryFileName("[96]  a.fnt"), "a.fnt");
    // A space inside the name must survive when the prefix is taken off.
    EXPECT_EQ(EntryFileName("[256] b b.fnt"), "b b.fnt");

    // The slash is added just where the folder does not already end in one; otherwise the root
    // would give "//a.fnt".
    EXPECT_EQ(JoinPath("/", "a.fnt"), "/a.fnt");
    EXPECT_EQ(JoinPath("/home/ann", "a.fnt"), "/home/ann/a.fnt");
    EXPECT_EQ(JoinPath("/home/ann/", "a.fnt"), "/home/ann/a.fnt");
}

TEST_F(ListingTest, EachFilterEntryListsInSearchOrder)
{
    // Names missing from the expected table below must be listed by no filter: the 1000-byte file,
    // the hidden one, the folder, the link to a folder and the pipe. Being read-only does not
    // exclude a file.
    Put(Path("a.fnt"), 768);
    Put(Path("b.fnt"), 2048);
    Put(Path("c.fnt"), 1000);
    Put(Path("d.bin"), 2048);
    Put(Path(".hidden.fnt"), 768);
    mkdir(Path("x.fnt").c_str(), 0755);
    Put(Path("ro.fnt"), 768);
    chmod(Path("ro.fnt").c_str(), 0444);
    Put(Path("A.FNT"), 2048);
    // A relative link target is resolved from the link's own folder, so this reaches the 768-byte
    // file and is listed under the link's name.
    symlink("a.fnt", Path("link.fnt").c_str());
    symlink("x.fnt", Path("dirlink.fnt").c_str());
    mkfifo(Path("pipe.fnt").c_str(), 0644);

    // What each filter entry lists of each name, "" for nothing.
    const std::vector<std::pair<std::string, std::array<std::string, 4>>> expected = {
        {"a.fnt", {"[96]  a.fnt", "", "[96]  a.fnt", "[96]  a.fnt"}},
        {"b.fnt", {"", "[256] b.fnt", "[256] b.fnt", "[256] b.fnt"}},
        {"d.bin", {"", "", "", "[256] d.bin"}},
        {"ro.fnt", {"[96]  ro.fnt", "", "[96]  ro.fnt", "[96]  ro.fnt"}},
        {"A.FNT", {"", "[256] A.FNT", "[256] A.FNT", "[256] A.FNT"}},
        {"link.fnt", {"[96]  link.fnt", "", "[96]  link.fnt", "[96]  link.fnt"}},
    };
    // Directory order depends on the file system, so the expected list is built from the order
    // really found. Filter 1, for example, wants b.fnt and A.FNT in whichever order they turn up.
    const std::vector<std::string> order = SearchOrder();
    for (int filter = 0; filter < 4; ++filter) {
        std::vector<std::string> want;
        for (const std::string &name : order)
            for (const auto &e : expected)
                if (e.first == name && !e.second[static_cast<size_t>(filter)].empty())
                    want.push_back(e.second[static_cast<size_t>(filter)]);
        EXPECT_EQ(ListFontFiles(dir_, filter), want) << "filter " << filter;
    }
}

TEST_F(ListingTest, OddNamesAndSizes)
{
    // 0xE9 alone is not valid UTF-8; the name must still come back byte for byte.
    Put(Path("caf\xe9.fnt"), 768);
    const std::string big = Path("big.fnt");
    Put(big, 0);
    // Cut to 32 bits, this size would be exactly 768 and pass for a 96-character font. The file is
    // sparse, so it needs hardly any disk space.
    truncate(big.c_str(), (off_t(1) << 32) + 768);
    EXPECT_EQ(ListFontFiles(dir_, 2), std::vector<std::string>{"[96]  caf\xe9.fnt"});
    EXPECT_TRUE(ListFontFiles(Path("missing"), 2).empty());
}

TEST(BrowserPictureTest, CellsAndComplement)
{
    std::array<uint8_t, 2048> buf{};
    // Character 17 starts at byte 136, and the high bit is the leftmost pixel.
    buf[8 * 17] = 0x80;            // character 17, top-left pixel
    for (int r = 0; r < 8; ++r)    // character 255 all ink
        buf[static_cast<size_t>(8 * 255 + r)] = 0xFF;
    std::array<uint8_t, kBrowserPictureBytes> picture;
    // A filler that is neither ink nor white, so a byte left unwritten would lower the white count
    // below.
    picture.fill(0x33);
    ComposeBrowserPicture(buf, picture.data());
    // Character 17: second cell row, second column, top-left pixel at (8, 8).
    EXPECT_EQ(BrowserPictureOffset(17, 0), 8 * kBrowserPictureRowBytes + 1);
    // Ink is stored as 0 bits: 0x80 complemented is 0x7F.
    EXPECT_EQ(picture[8 * kBrowserPictureRowBytes + 1], 0x7F);
    // With 16 characters to a row, 255 falls in row 15, column 15, so its pixel rows start at 120.
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(picture[static_cast<size_t>((120 + r) * kBrowserPictureRowBytes + 15)], 0x00);
    size_t white = 0;
    for (uint8_t b : picture)
        white += b == 0xFF;
    // The nine bytes that are not white are one from character 17 and eight from character 255.
    EXPECT_EQ(white, picture.size() - 9);
}

TEST(DirectoryHelpers, Ancestors)
{
    // The root must appear once, not as both the start and the end of the path.
    EXPECT_EQ(AncestorPaths("/"), std::vector<std::string>{"/"});
    EXPECT_EQ(AncestorPaths("/home/ann"), (std::vector<std::string>{"/", "/home", "/home/ann"}));
}

TEST_F(ListingTest, SubdirectoriesAndChangingDirectory)
{
    // Made out of order to show that the result is sorted. The link to a folder counts as a
    // folder, the hidden folder and the plain file are left out, and the 0xE9 name sorts after the
    // ASCII ones.
    mkdir(Path("b").c_str(), 0755);
    mkdir(Path("a").c_str(), 0755);
    mkdir(Path(".git").c_str(), 0755);
    mkdir(Path("\xe9t\xe9").c_str(), 0755);
    Put(Path("file"), 1);
    symlink("a", Path("c").c_str());
    EXPECT_EQ(SubDirectories(dir_), (std::vector<std::string>{"a", "b", "c", "\xe9t\xe9"}));

    // The current directory belongs to the whole process, so it is put back at the end for the
    // tests that follow.
    const std::string before = CurrentDirectory();
    ASSERT_TRUE(ChangeDirectory(Path("\xe9t\xe9")));
    EXPECT_EQ(CurrentDirectory(), Path("\xe9t\xe9"));
    std::string reason;
    EXPECT_FALSE(ChangeDirectory(Path("nowhere"), &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(CurrentDirectory(), Path("\xe9t\xe9"));
    ASSERT_TRUE(ChangeDirectory(before));
}

TEST_F(ListingTest, LoadingReplacesTheFontOrNothing)
{
    FontDocument doc;
    // Every field gets a recognisable value, so that both a wrongly kept and a wrongly reset one
    // shows.
    doc.FontBuf.fill(0x55);
    doc.ChrCount = 256;
    doc.CurChr = 200;
    doc.MarkedChr = 200;
    doc.Changed = 1;
    doc.OpMode = 1;
    doc.ChrClipboard.fill(9);
    doc.FileName = "old.fnt";

    // A path that cannot be read keeps everything.
    std::string reason;
    // The path given is the folder itself, which exists but cannot be read as a file.
    EXPECT_FALSE(LoadFontDocument(doc, dir_, 768, &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(doc.FontBuf[2047], 0x55);
    EXPECT_EQ(doc.FileName, "old.fnt");
    EXPECT_EQ(doc.Changed, 1);
    EXPECT_EQ(doc.ChrCount, 256);

    Put(Path("a.fnt"), 768, 0x81);
    ASSERT_TRUE(LoadFontDocument(doc, Path("a.fnt"), 768, &reason));
    EXPECT_EQ(doc.ChrCount, 96);
    // Character 200 does not exist in a 96-character font, so the old position cannot be kept.
    EXPECT_EQ(doc.CurChr, 0);
    EXPECT_EQ(doc.MarkedChr, 1);
    EXPECT_EQ(doc.Changed, 1) << "the window's history alone writes Changed";
    EXPECT_EQ(doc.FileName, Path("a.fnt"));
    // The mode and the character clipboard outlive the font they were used with.
    EXPECT_EQ(doc.OpMode, 1);
    EXPECT_EQ(doc.ChrClipboard[0], 9);
    EXPECT_TRUE(std::all_of(doc.FontBuf.begin(), doc.FontBuf.begin() + 768, [](uint8_t b) { return b == 0x81; }));
    // The 1280 bytes after the 768 loaded are cleared, or the old font's 0x55 would remain there.
    EXPECT_TRUE(std::all_of(doc.FontBuf.begin() + 768, doc.FontBuf.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(ListingTest, A96CharacterFontIsAlways768Bytes)
{
    // ChrCount is left at its default, which the 768-byte result shows to be 96.
    FontDocument doc;
    doc.FontBuf.fill(0xEE);  // bytes past 768 must not reach the file
    doc.FileName = Path("out.fnt");
    std::string reason;
    ASSERT_TRUE(WriteFontDocument(doc, &reason));
    EXPECT_EQ(FileSize(Path("out.fnt")), 768u);
    // The same buffer is now written whole, 256 times 8 bytes, over the shorter file.
    doc.ChrCount = 256;
    ASSERT_TRUE(WriteFontDocument(doc, &reason));
    EXPECT_EQ(FileSize(Path("out.fnt")), 2048u);
}

}  // namespace
