#include "core/TextLayout.h"

#include <unordered_map>

#include <algorithm>
#include <utility>

namespace rastrel {

namespace {

// Code page 437 as the PC's text screen draws it: pictures in 1-31 and 127,
// accented letters, box drawing and mathematics in 128-255.
constexpr std::array<char32_t, 256> kPc437 = {
    // 0x00
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    // 0x10
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    // 0x20 - 0x7E: ASCII
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    // 0x80
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    // 0x90
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    // 0xA0
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    // 0xB0
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    // 0xC0
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    // 0xD0
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    // 0xF0
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Characters people type for the page's dual-use glyphs: the PC drew beta
// with the sharp s, micro and mu alike, and so on.
constexpr std::pair<char32_t, uint8_t> kPc437Aliases[] = {
    {0x03B2, 0xE1},  // beta
    {0x03BC, 0xE6},  // mu
    {0x2126, 0xEA},  // ohm sign
    {0x2211, 0xE4},  // n-ary summation
    {0x03D5, 0xED},  // phi symbol
    {0x2205, 0xED},  // empty set
    {0x2208, 0xEE},  // element of
};

// Every character of the page with its byte, sorted by character.
const std::vector<std::pair<char32_t, uint8_t>> &Pc437Reverse()
{
    static const std::vector<std::pair<char32_t, uint8_t>> reverse = [] {
        std::vector<std::pair<char32_t, uint8_t>> pairs;
        for (int code = 0; code < 256; ++code)
            pairs.emplace_back(kPc437[code], static_cast<uint8_t>(code));
        pairs.insert(pairs.end(), std::begin(kPc437Aliases), std::end(kPc437Aliases));
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }();
    return reverse;
}

int32_t Pc437Glyph(char32_t ch)
{
    if (ch >= 0x20 && ch < 0x7F)
        return static_cast<int32_t>(ch);
    const auto &reverse = Pc437Reverse();
    const auto it = std::lower_bound(reverse.begin(), reverse.end(), std::make_pair(ch, uint8_t{0}));
    return it != reverse.end() && it->first == ch ? it->second : kNoGlyph;
}

bool IsLineBreak(char32_t ch) { return ch == U'\n' || ch == U'\r' || ch == 0x2028 || ch == 0x2029; }

}  // namespace

const std::array<char32_t, 256> &Pc437Characters() { return kPc437; }

int32_t GlyphForCharacter(char32_t ch, int32_t chrCount, CodePage page)
{
    if (chrCount != 256)
        return ch >= 32 && ch <= 127 ? static_cast<int32_t>(ch) - 32 : kNoGlyph;
    switch (page) {
    case CodePage::Pc437: return Pc437Glyph(ch);
    case CodePage::Latin1:
        return (ch >= 0x20 && ch < 0x7F) || (ch >= 0xA0 && ch <= 0xFF) ? static_cast<int32_t>(ch) : kNoGlyph;
    case CodePage::CharacterCodes: return ch <= 0xFF ? static_cast<int32_t>(ch) : kNoGlyph;
    case CodePage::FontTable: return kNoGlyph;  // LayOutText looks in the table
    }
    return kNoGlyph;
}

TextGrid LayOutText(std::u32string_view text, int32_t chrCount, CodePage page, int32_t wrapColumns,
                    int32_t maxRows, const std::vector<GlyphUnicode> *unicode)
{
    // The font's table the other way round: character to its first glyph.
    std::unordered_map<char32_t, int32_t> byCharacter;
    if (page == CodePage::FontTable && unicode != nullptr)
        for (size_t glyph = unicode->size(); glyph-- > 0;)
            if (static_cast<int32_t>(glyph) < chrCount)
                for (const std::u32string &mapping : (*unicode)[glyph])
                    if (mapping.size() == 1)
                        byCharacter[mapping[0]] = static_cast<int32_t>(glyph);
    auto glyphFor = [&](char32_t ch) {
        if (page != CodePage::FontTable)
            return GlyphForCharacter(ch, chrCount, page);
        const auto found = byCharacter.find(ch);
        return found == byCharacter.end() ? kNoGlyph : found->second;
    };

    wrapColumns = std::max(wrapColumns, 1);
    maxRows = std::max(maxRows, 1);

    // First the cells that are not paper, then the grid around them.
    struct Placed {
        int32_t row, column, glyph;
    };
    std::vector<Placed> placed;
    placed.reserve(text.size());
    int32_t row = 0, column = 0;
    int32_t widest = 1;  // a tab's paper counts as width too
    // Where the current row may break: the first cell after its last blank
    // or tab, and that cell's column. None yet: kNoBreak.
    constexpr size_t kNoBreak = static_cast<size_t>(-1);
    size_t breakAt = kNoBreak;
    int32_t breakColumn = 0;
    auto newRow = [&] {
        ++row;
        column = 0;
        breakAt = kNoBreak;
    };
    // The row is full: the word after its last break moves down whole, or,
    // with no break to go by, the next character starts the new row.
    auto wrap = [&] {
        if (breakAt == kNoBreak || breakAt == placed.size()) {
            newRow();
            return;
        }
        const size_t from = breakAt;
        const int32_t shift = breakColumn;
        newRow();
        for (size_t k = from; k < placed.size(); ++k) {
            placed[k].row = row;
            placed[k].column -= shift;
        }
        column = static_cast<int32_t>(placed.size() - from);
    };

    size_t i = 0;
    for (; i < text.size(); ++i) {
        if (row == maxRows)
            break;
        const char32_t ch = text[i];
        if (IsLineBreak(ch)) {
            if (ch == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
                ++i;
            newRow();
        } else if (ch == U'\t') {
            column = std::min((column / kTabColumns + 1) * kTabColumns, wrapColumns);
            widest = std::max(widest, column);
            breakAt = placed.size();
            breakColumn = column;
        } else {
            if (column == wrapColumns) {
                if (row + 1 == maxRows)
                    break;  // no room for another row
                wrap();
            }
            placed.push_back({row, column++, glyphFor(ch)});
            if (ch == U' ') {
                breakAt = placed.size();
                breakColumn = column;
            }
        }
    }

    TextGrid grid;
    grid.cut = i < text.size();
    grid.rows = std::min(row + 1, maxRows);
    for (const Placed &p : placed)
        widest = std::max(widest, p.column + 1);
    grid.columns = widest;
    grid.cells.assign(static_cast<size_t>(grid.rows) * grid.columns, kBlank);
    for (const Placed &p : placed)
        grid.cells[static_cast<size_t>(p.row) * grid.columns + p.column] = p.glyph;
    return grid;
}

int32_t CellAt(const TextGrid &grid, int32_t scale, int32_t x, int32_t y)
{
    const int32_t cell = 8 * scale;
    if (scale < 1 || x < 0 || y < 0 || x >= grid.columns * cell || y >= grid.rows * cell)
        return kBlank;
    return grid.At(y / cell, x / cell);
}

}  // namespace rastrel
