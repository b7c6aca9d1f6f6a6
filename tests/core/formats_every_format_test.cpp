// Every format in the registry, with no code of its own here: its entry is
// consistent, what it writes it reads back (with each of its write options),
// and bad input (empty, cut short, a wrong mark, counts past the limits) is
// answered with a one-line reason. A new format is covered by its table line.

#include <gtest/gtest.h>

#include <tuple>

#include "support/Formats.h"

using namespace rastrel;
using testsupport::Bytes;
using testsupport::Options;
using testsupport::RandomFont;

namespace {

class EveryFormat : public ::testing::TestWithParam<const FormatDescriptor *> {
protected:
    const FormatDescriptor &format() const { return *GetParam(); }
    bool RoundTrips() const { return format().Readable() && format().Writable(); }

    ReadResult Read(const Bytes &bytes, const OptionValues &options = {}) const
    {
        return ReadFont(format(), bytes.data(), bytes.size(), options);
    }
    Bytes Written(const Font &font, const OptionValues &options = {}) const
    {
        const WriteResult written = WriteFont(format(), font, options);
        EXPECT_TRUE(written.ok) << written.error;
        return written.bytes;
    }
};

void ExpectOneLineError(const ReadResult &read, const std::string &what)
{
    EXPECT_FALSE(read.ok) << what;
    EXPECT_FALSE(read.error.empty()) << what;
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << what << ": " << read.error;
}

TEST_P(EveryFormat, EntryIsConsistent)
{
    EXPECT_TRUE(format().Readable() || format().Writable());
    EXPECT_EQ(FormatByName(format().name), &format());
    ASSERT_FALSE(format().extensions.empty());
    for (const std::string &ext : format().extensions) {
        EXPECT_EQ(ext[0], '.') << ext;
        EXPECT_EQ(FormatByExtension("font" + ext), &format()) << ext;
    }
    for (const OptionInfo &option : format().options) {
        EXPECT_FALSE(option.help.empty()) << option.name;
        EXPECT_FALSE(option.label.empty()) << option.name;
        EXPECT_EQ(format().Option(option.name, option.side), &option) << option.name << " listed twice on a side";
        if (!option.choiceLabels.empty()) {
            EXPECT_EQ(option.choiceLabels.size(), option.choices.size()) << option.name;
        }
        std::string value, error;
        if (!option.defaultValue.empty()) {
            EXPECT_TRUE(ParseOptionValue(option, option.defaultValue, value, error)) << option.name << ": " << error;
        }
        if (option.side == OptionSide::Read)
            EXPECT_TRUE(format().Readable()) << option.name;
        else
            EXPECT_TRUE(format().Writable()) << option.name;
    }
}

// The write option sets tried: none, then each choice of each choice and each
// flag alone.
std::vector<OptionValues> WriteVariants(const FormatDescriptor &format)
{
    std::vector<OptionValues> variants(1);
    for (const OptionInfo &option : format.options) {
        if (option.side != OptionSide::Write)
            continue;
        if (option.kind == OptionKind::Flag)
            variants.push_back(Options({{option.name, ""}}));
        if (option.kind == OptionKind::Choice)
            for (const std::string &choice : option.choices)
                variants.push_back(Options({{option.name, choice}}));
    }
    return variants;
}

TEST_P(EveryFormat, RandomFontsComeBack)
{
    if (!RoundTrips())
        GTEST_SKIP() << format().name << " is not both read and written";
    for (const OptionValues &variant : WriteVariants(format()))
        for (int32_t count : {96, 256})
            for (uint32_t seed = 1; seed <= 4; ++seed) {
                const Font font = RandomFont(count, seed * 7919u + static_cast<uint32_t>(count));
                const Bytes bytes = Written(font, variant);
                // Some formats always hold 256 glyphs: the count is asked for.
                const ReadResult back = Read(bytes, Options({{"count", std::to_string(count)}}));
                ASSERT_TRUE(back.ok) << back.error;
                std::string options;
                for (const auto &[name, value] : variant.All())
                    options += " --" + name + " " + value;
                EXPECT_EQ(back.font, font) << count << " characters, seed " << seed << options;
            }
}

// A format that says it holds a font's Unicode table gives it back, and one
// that says it leaves it out gives none: tried with a table where every
// code is its own character and with one where a glyph has others.
TEST_P(EveryFormat, UnicodeTablesComeBackWhereTheFormatSaysTheyGo)
{
    if (!RoundTrips())
        GTEST_SKIP() << format().name << " is not both read and written";
    Font codes = RandomFont(256, 31);
    codes.unicode.resize(256);
    for (size_t i = 0; i < 256; ++i) {
        codes.bytes[8 * i] |= 1;  // every glyph inked
        codes.unicode[i] = {std::u32string(1, static_cast<char32_t>(i))};
    }
    Font others = codes;
    others.unicode[65] = {U"A", U"\u0391", U"\u0410"};
    for (const Font &font : {codes, others})
        for (const OptionValues &variant : WriteVariants(format())) {
            const ReadResult back = Read(Written(font, variant), Options({{"count", "256"}}));
            ASSERT_TRUE(back.ok) << back.error;
            const bool held = WhatIsLeftOut(format(), font, variant).empty();
            EXPECT_EQ(back.font.bytes, font.bytes);
            EXPECT_EQ(back.font.unicode, held ? font.unicode : std::vector<GlyphUnicode>{})
                << (held ? "said to be held" : "said to be left out");
        }
}

TEST_P(EveryFormat, FirstCodeMovesTheFontAndBack)
{
    if (!RoundTrips() || format().Option("first-code", OptionSide::Write) == nullptr)
        GTEST_SKIP() << format().name << " carries no codes";
    const Font font = RandomFont(96, 4242);
    const Bytes bytes = Written(font, Options({{"first-code", "128"}}));
    const ReadResult back = Read(bytes, Options({{"count", "96"}, {"take-from", "128"}}));
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.font, font);
    // At the usual codes the glyphs are not there: blank, or refused where
    // the format says no glyph has those codes.
    const ReadResult usual = Read(bytes, Options({{"count", "96"}}));
    EXPECT_TRUE(!usual.ok || usual.font != font) << format().name;
}

// Only the codes asked for are written, and they read back at their codes;
// a range past the font's end keeps what the font has of it.
TEST_P(EveryFormat, CodesWriteOnlyThoseGlyphs)
{
    if (!RoundTrips() || format().Option("codes", OptionSide::Write) == nullptr)
        GTEST_SKIP() << format().name << " writes every glyph";
    const Font font = RandomFont(256, 4343);
    for (const auto &[codes, from, to] : {std::tuple{"65-90", 65, 90}, std::tuple{"250-300", 250, 255}}) {
        const ReadResult back = Read(Written(font, Options({{"codes", codes}})), Options({{"count", "256"}}));
        ASSERT_TRUE(back.ok) << codes << ": " << back.error;
        for (int code = 0; code < 256; ++code)
            for (int row = 0; row < 8; ++row) {
                const size_t at = static_cast<size_t>(8 * code + row);
                ASSERT_EQ(back.font.bytes[at], code >= from && code <= to ? font.bytes[at] : 0)
                    << format().name << " --codes " << codes << ": code " << code;
            }
    }
}

TEST_P(EveryFormat, BadInputIsAnsweredWithOneLine)
{
    if (!format().Readable())
        GTEST_SKIP() << format().name << " is not read";
    ExpectOneLineError(Read({}), "empty");
    ExpectOneLineError(Read({0}), "one byte");

    if (!format().Writable())
        return;
    const Bytes good = Written(RandomFont(256, 77));
    ASSERT_TRUE(Read(good).ok);
    ExpectOneLineError(Read(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))),
                       "cut in half");
    // Every shorter prefix is answered, with a font or one line, never a crash.
    for (size_t length = 0; length < good.size(); length += 1 + length / 8) {
        const ReadResult read = Read(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)));
        if (!read.ok)
            ExpectOneLineError(read, "cut at " + std::to_string(length));
    }
    // A file whose mark its own content test refuses is refused by the
    // reader too (source, told by what it holds, has no mark at the start).
    Bytes wrongMark = good;
    std::fill_n(wrongMark.begin(), std::min<size_t>(4, wrongMark.size()), 'X');
    if (format().content != nullptr && !format().content(wrongMark.data(), wrongMark.size()))
        ExpectOneLineError(Read(wrongMark), "wrong mark");
    // Counts past what a font holds.
    ExpectOneLineError(Read(good, Options({{"count", "100"}})), "count 100");
    ExpectOneLineError(Read(good, Options({{"count", "256"}, {"take-from", "65535"}})), "first code 65535");
    Bytes huge = good;
    huge.resize(kMaxInputBytes + 1, 0);
    ExpectOneLineError(Read(huge), "larger than any font");
}

TEST_P(EveryFormat, WritersRefuseAFontOfAnotherCount)
{
    if (!format().Writable())
        GTEST_SKIP() << format().name << " is not written";
    Font font = RandomFont(96, 3);
    font.count = 100;
    const WriteResult written = WriteFont(format(), font, {});
    EXPECT_FALSE(written.ok);
    EXPECT_FALSE(written.error.empty());
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryFormat, ::testing::ValuesIn(AllFormats()),
                         [](const auto &info) { return info.param->name; });

}  // namespace
