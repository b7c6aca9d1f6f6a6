#include "formats/BdfFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>

#include "core/Digits.h"
#include "formats/FormatRegistry.h"
#include "formats/GlyphTable.h"
#include "formats/Plural.h"

namespace rastrel {

namespace {

constexpr int32_t kMaxCode = 65535;      // codes above are counted, not kept
constexpr int32_t kMaxBoxSide = 1024;    // no glyph of any real font is larger
constexpr size_t kMaxNameInMessage = 64;

class Lines {
public:
    Lines(const uint8_t *data, size_t size) : text_(reinterpret_cast<const char *>(data), size) {}

    // The next line without its end, or false at the end of the text or on a
    // line too long to be BDF (then `error` says so).
    bool Next(std::string_view &line, std::string &error)
    {
        if (pos_ >= text_.size())
            return false;
        ++number_;
        const size_t end = std::min(text_.find('\n', pos_), text_.size());
        if (end - pos_ > kMaxBdfLine + 1) {
            error = "line " + std::to_string(number_) + " is longer than " + std::to_string(kMaxBdfLine) +
                    " characters, which no BDF line is";
            return false;
        }
        line = text_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        pos_ = end + 1;
        return true;
    }
    size_t Number() const { return number_; }

private:
    std::string_view text_;
    size_t pos_ = 0;
    size_t number_ = 0;
};

std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool Number(std::string_view word, int64_t &value)
{
    if (!word.empty() && word.front() == '+')
        word.remove_prefix(1);
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size();
}

// Numbers after the keyword; false when there are fewer or one is no number.
bool Numbers(const std::vector<std::string_view> &words, size_t wanted, int64_t *values)
{
    if (words.size() < wanted + 1)
        return false;
    for (size_t i = 0; i < wanted; ++i)
        if (!Number(words[i + 1], values[i]))
            return false;
    return true;
}

int HexDigit(char c) { return DigitValue(static_cast<unsigned char>(c), 16); }

struct Box {
    int64_t width = 0, height = 0, x = 0, y = 0;
};

// Why a glyph in the codes taken cannot be read.
struct Misfit {
    std::string name;
    Box box;
    bool pastColumns = false;  // ink left or right of the 8 columns
    bool pastRows = false;     // ink above or below the cell's rows
};

struct Glyph {
    std::string name;
    int64_t code = -1;
    bool hasBox = false;
    Box box;
    std::array<uint8_t, 8> cell{};
    bool inkPastColumns = false;
    bool inkPastRows = false;
};

class BdfReader {
public:
    explicit BdfReader(const uint8_t *data, size_t size) : lines_(data, size) { table_.holder = "font"; }

    ReadResult Read(const OptionValues &options)
    {
        if (!ReadAll())
            return ReadFailure(error_);
        if (table_.present.empty())
            return ReadFailure(table_.uncoded ? "the font holds no glyphs with " + CodeRange(0, kMaxCode + 1)
                                              : std::string("the font holds no glyphs"));
        // The table grew to the highest code found; the codes a font may be
        // asked for up to 65535 are all there, blank where no glyph is.
        int64_t wantedEnd = 256;
        if (const std::optional<int64_t> first = options.Integer("take-from"))
            wantedEnd = std::min<int64_t>(kMaxCode + 1, *first + options.Integer("count", 256));
        Grow(wantedEnd);
        CodeWindow window;
        std::string error;
        if (!ChooseWindow(table_, options, window, error))
            return ReadFailure(error);
        const auto misfit = misfits_.lower_bound(window.first);
        if (misfit != misfits_.end() && misfit->first < window.first + window.count) {
            const Misfit &m = misfit->second;
            const std::string columns = "the 8 columns from the origin";
            const std::string rows = "the " + Plural(8 - descent_, "row", "rows") + " above the baseline and " +
                                     std::to_string(descent_) + " below";
            return ReadFailure("glyph \"" + m.name + "\" (code " + std::to_string(misfit->first) +
                               ") does not fit an 8 x 8 cell: its " + std::to_string(m.box.width) + " x " +
                               std::to_string(m.box.height) + " box at " + std::to_string(m.box.x) + "," +
                               std::to_string(m.box.y) + " puts ink outside " +
                               (m.pastColumns && m.pastRows ? columns + " and " + rows
                                : m.pastColumns             ? columns
                                                            : rows));
        }
        // A font whose codes are Unicode's gives each glyph its character,
        // which a console font can carry; in a 96-character font they say
        // no more than its codes do.
        if (unicode_ && !(window.count == 96 && window.first == 32)) {
            table_.unicode.assign(table_.present.size(), {});
            for (int32_t c = window.first; c < window.first + window.count; ++c)
                if (table_.Present(c))
                    table_.unicode[static_cast<size_t>(c)] = {std::u32string(1, static_cast<char32_t>(c))};
        }
        ReadResult result = TakeWindow(table_, window);
        if (!family_.empty())
            result.writeGuess["name"] = family_;
        return result;
    }

private:
    bool Fail(const std::string &what)
    {
        error_ = "line " + std::to_string(lines_.Number()) + ": " + what;
        return false;
    }

    bool NextLine(std::string_view &line)
    {
        if (lines_.Next(line, error_))
            return true;
        if (error_.empty())
            error_ = "the font is cut short: it ends before ENDFONT";
        return false;
    }

    // The words of the next line that has any; `line` is that line.
    bool NextWords(std::string_view &line, std::vector<std::string_view> &words)
    {
        do {
            if (!NextLine(line))
                return false;
            words = Words(line);
        } while (words.empty());
        return true;
    }

    bool ReadAll()
    {
        std::string_view line;
        do {
            if (!lines_.Next(line, error_)) {
                if (error_.empty())
                    error_ = "not a BDF font: it holds no STARTFONT line";
                return false;
            }
        } while (Words(line).empty());
        const auto first = Words(line);
        if (first[0] != "STARTFONT")
            return Fail("not a BDF font: it does not start with STARTFONT");
        if (first.size() < 2 || first[1].substr(0, 2) != "2.")
            return Fail("BDF version " + std::string(first.size() < 2 ? "(none)" : first[1].substr(0, 16)) +
                        " is unknown; 2.x can be read");

        std::vector<std::string_view> words;
        for (;;) {
            if (!NextWords(line, words))
                return false;
            const std::string_view keyword = words[0];
            if (keyword == "ENDFONT")
                return true;
            if (keyword == "FONTBOUNDINGBOX") {
                int64_t v[4];
                if (!Numbers(words, 4, v))
                    return Fail("FONTBOUNDINGBOX needs four numbers");
                if (!hasDescentProperty_)
                    descent_ = static_cast<int32_t>(std::clamp<int64_t>(-v[3], 0, 8));
            } else if (keyword == "FONT_DESCENT") {
                int64_t v;
                if (!Numbers(words, 1, &v))
                    return Fail("FONT_DESCENT needs a number");
                descent_ = static_cast<int32_t>(std::clamp<int64_t>(v, 0, 8));
                hasDescentProperty_ = true;
            } else if (keyword == "FAMILY_NAME") {
                if (words.size() == 2 && words[1].size() >= 2 && words[1].front() == '"' && words[1].back() == '"')
                    family_ = std::string(words[1].substr(1, words[1].size() - 2));
            } else if (keyword == "CHARSET_REGISTRY") {
                unicode_ = words.size() > 1 && (words[1] == "\"ISO10646\"" || words[1] == "\"iso10646\"");
            } else if (keyword == "STARTCHAR") {
                if (!ReadGlyph(line))
                    return false;
            }
        }
    }

    bool ReadGlyph(std::string_view startLine)
    {
        Glyph glyph;
        std::string_view name = startLine.substr(std::min(startLine.find("STARTCHAR") + 9, startLine.size()));
        while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
            name.remove_prefix(1);
        glyph.name = std::string(name.substr(0, kMaxNameInMessage));
        const std::string quoted = "glyph \"" + glyph.name + "\"";

        std::string_view line;
        std::vector<std::string_view> words;
        for (;;) {
            if (!NextWords(line, words))
                return false;
            const std::string_view keyword = words[0];
            if (keyword == "ENCODING") {
                if (!Number(words.size() > 1 ? words[1] : std::string_view(), glyph.code))
                    return Fail(quoted + ": ENCODING needs a number");
            } else if (keyword == "BBX") {
                int64_t v[4];
                if (!Numbers(words, 4, v))
                    return Fail(quoted + ": BBX needs four numbers");
                glyph.box = {v[0], v[1], v[2], v[3]};
                if (v[0] < 0 || v[1] < 0 || v[0] > kMaxBoxSide || v[1] > kMaxBoxSide)
                    return Fail(quoted + " has a box of " + std::to_string(v[0]) + " x " + std::to_string(v[1]) +
                                " pixels, which no 8 x 8 cell can hold");
                if (v[2] < -kMaxBoxSide || v[2] > kMaxBoxSide || v[3] < -kMaxBoxSide || v[3] > kMaxBoxSide)
                    return Fail(quoted + " has its box far outside any cell");
                glyph.hasBox = true;
            } else if (keyword == "BITMAP") {
                if (!glyph.hasBox)
                    return Fail(quoted + " has no BBX line before its BITMAP");
                if (!ReadBitmap(glyph, quoted))
                    return false;
                break;
            } else if (keyword == "ENDCHAR") {
                return Fail(quoted + " has no BITMAP");
            } else if (keyword == "STARTCHAR" || keyword == "ENDFONT") {
                return Fail(quoted + " has no ENDCHAR");
            }
        }
        if (!NextLine(line))
            return false;
        if (Words(line).empty() || Words(line)[0] != "ENDCHAR")
            return Fail(quoted + " has more bitmap rows than its box, or no ENDCHAR");
        Keep(glyph);
        return true;
    }

    // The rows after BITMAP, placed on the cell as they are read.
    bool ReadBitmap(Glyph &glyph, const std::string &quoted)
    {
        const Box &box = glyph.box;
        const int64_t baseline = 8 - descent_;  // cell rows above the baseline
        const int64_t top = baseline - (box.y + box.height);
        const size_t digits = static_cast<size_t>((box.width + 7) / 8 * 2);
        std::string_view line;
        for (int64_t row = 0; row < box.height; ++row) {
            if (!NextLine(line))
                return false;
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
                line.remove_suffix(1);
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
                line.remove_prefix(1);
            if (line == "ENDCHAR")
                return Fail(quoted + " has " + Plural(row, "bitmap row", "bitmap rows") + ", but its box is " +
                            std::to_string(box.height) + " high");
            if (line.size() < digits)
                return Fail(quoted + ": bitmap row " + std::to_string(row + 1) + " is shorter than the box is wide");
            for (size_t d = 0; d < line.size(); ++d) {
                const int nibble = HexDigit(line[d]);
                if (nibble < 0)
                    return Fail(quoted + ": bitmap row " + std::to_string(row + 1) + " is not hexadecimal");
                for (int bit = 0; bit < 4; ++bit) {
                    const int64_t column = static_cast<int64_t>(d) * 4 + bit;
                    if (column >= box.width || !(nibble & (8 >> bit)))
                        continue;
                    const int64_t x = box.x + column;
                    const int64_t y = top + row;
                    glyph.inkPastColumns = glyph.inkPastColumns || x < 0 || x > 7;
                    glyph.inkPastRows = glyph.inkPastRows || y < 0 || y > 7;
                    if (x >= 0 && x <= 7 && y >= 0 && y <= 7)
                        glyph.cell[static_cast<size_t>(y)] |= static_cast<uint8_t>(0x80 >> x);
                }
            }
        }
        return true;
    }

    void Grow(int64_t entries)
    {
        if (entries > static_cast<int64_t>(table_.present.size())) {
            table_.present.resize(static_cast<size_t>(entries), 0);
            table_.bytes.resize(8 * static_cast<size_t>(entries), 0);
        }
    }

    // Into the table at its code; a second glyph for a code is left out.
    void Keep(const Glyph &glyph)
    {
        if (glyph.code < 0 || glyph.code > kMaxCode) {
            ++table_.uncoded;
            return;
        }
        Grow(glyph.code + 1);
        const auto code = static_cast<size_t>(glyph.code);
        if (table_.present[code]) {
            ++table_.repeated;
            return;
        }
        table_.present[code] = 1;
        std::copy(glyph.cell.begin(), glyph.cell.end(), table_.bytes.begin() + static_cast<std::ptrdiff_t>(8 * code));
        if (glyph.inkPastColumns || glyph.inkPastRows)
            misfits_[static_cast<int32_t>(code)] = {glyph.name, glyph.box, glyph.inkPastColumns, glyph.inkPastRows};
    }

    Lines lines_;
    std::string error_;
    GlyphTable table_;
    std::map<int32_t, Misfit> misfits_;
    int32_t descent_ = 1;
    bool hasDescentProperty_ = false;
    bool unicode_ = false;  // CHARSET_REGISTRY "ISO10646": the codes are Unicode's
    std::string family_;    // FAMILY_NAME, as the writer's name option gives it
};

// An XLFD field: no hyphens, wildcards, commas or quotes.
std::string XlfdField(const std::string &text)
{
    std::string field;
    for (char c : text)
        field += std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' ? c : '_';
    return field.empty() ? "font" : field;
}

// Glyphs are placed on an 8 x 8 cell whose baseline leaves FONT_DESCENT rows
// below it (else the bounding box's descent, else 1). Glyphs outside the
// codes taken are left out and counted in a note; a glyph inside them whose
// ink falls outside the cell is refused by name.
ReadResult ReadBdf(const uint8_t *data, size_t size, const OptionValues &options)
{
    return BdfReader(data, size).Read(options);
}

// A glyph a Unicode font (below) writes: one that has a character or ink.
bool InUnicodeFile(const Font &font, int32_t i)
{
    const auto row = font.bytes.begin() + 8 * i;
    return !CharactersOf(font, i).empty() || std::any_of(row, row + 8, [](uint8_t b) { return b != 0; });
}

// A BDF font says its glyphs' characters only by its registry: ISO10646
// makes every code its Unicode character. So a font's table is held when no
// glyph has a character other than its code; the file leaves out the blank
// glyphs without one, and gives an inked glyph without one its code, as
// any reader of the file takes it. A 256-character font must keep a glyph
// outside the usual 96 codes, so it reads back as 256.
enum class BdfTable { Held, OtherCharacters, OnlyUsualCodes };

// Only the codes written count (--codes); a subset asked for reads back as
// the subset it is, so it need not reach outside the usual codes.
using CodeSpan = std::optional<std::pair<int64_t, int64_t>>;

bool Written(const CodeSpan &codes, int64_t code) { return !codes || (code >= codes->first && code <= codes->second); }

BdfTable TableInBdf(const Font &font, int64_t first, const CodeSpan &codes)
{
    bool mapped = false;
    bool outsideUsual = font.count == 96 || codes.has_value();
    for (int32_t i = 0; i < font.count; ++i) {
        const int64_t code = first + i;
        if (!Written(codes, code))
            continue;
        const GlyphUnicode &glyph = CharactersOf(font, i);
        if (!glyph.empty() && (glyph.size() != 1 || glyph[0] != std::u32string(1, static_cast<char32_t>(code))))
            return BdfTable::OtherCharacters;
        mapped = mapped || !glyph.empty();
        if (InUnicodeFile(font, i))
            outsideUsual = outsideUsual || code < 32 || code > 127;
    }
    if (!mapped)
        return BdfTable::OtherCharacters;  // no table to hold
    return outsideUsual ? BdfTable::Held : BdfTable::OnlyUsualCodes;
}

int64_t WrittenFirstCode(const Font &font, const OptionValues &options)
{
    return options.Integer("first-code", DefaultFirstCode(font.count));
}

// --codes, where given and well formed.
CodeSpan WrittenCodes(const OptionValues &options)
{
    std::pair<int64_t, int64_t> range;
    if (!options.Has("codes") || !ParseCodeRange(options.Text("codes"), range))
        return std::nullopt;
    return range;
}

std::string BdfUnicodeLimit(const Font &font, const OptionValues &options)
{
    switch (TableInBdf(font, WrittenFirstCode(font, options), WrittenCodes(options))) {
    case BdfTable::Held: return {};
    case BdfTable::OnlyUsualCodes:
        return "the font's Unicode table is left out: a BDF font of only the glyphs it gives characters, all of "
               "codes 32-127, would read back as 96 characters, not 256";
    case BdfTable::OtherCharacters: break;
    }
    return "the font's Unicode table is left out: a BDF font holds one only where each glyph's character is its code";
}

// 8 x 8 cells, FONT_ASCENT 7, FONT_DESCENT 1, an XLFD name, one STARTCHAR per
// glyph at code first + i; in a Unicode font (above) only the glyphs that
// have a character or ink.
WriteResult WriteBdf(const Font &font, const OptionValues &options)
{
    const int64_t first = WrittenFirstCode(font, options);
    const CodeSpan codes = WrittenCodes(options);  // --codes: only these are written
    if (options.Has("codes") && !codes)
        return WriteFailure("--codes takes FIRST-LAST, two codes from 0 to 65535 in order");
    const int64_t last = std::min(first + font.count - 1, codes ? codes->second : kMaxCode + 1);
    if (first < 0 || last > kMaxCode)
        return WriteFailure("BDF codes run from 0 to " + std::to_string(kMaxCode) + ", so " +
                            std::to_string(font.count) + " characters cannot start at code " + std::to_string(first));
    const bool unicode = TableInBdf(font, first, codes) == BdfTable::Held;
    // A Unicode file holds a glyph of the codes written (the table is judged
    // on them), so only codes outside the font leave none.
    std::vector<int32_t> glyphs;
    for (int32_t i = 0; i < font.count; ++i)
        if ((!unicode || InUnicodeFile(font, i)) && Written(codes, first + i))
            glyphs.push_back(i);
    if (glyphs.empty())
        return WriteFailure("the font holds the codes " + std::to_string(first) + "-" +
                            std::to_string(first + font.count - 1) + ", none of " + options.Text("codes"));
    const std::string registry = unicode ? "ISO10646" : "FontSpecific";
    const std::string encoding = unicode ? "1" : "0";
    const std::string asked = options.Text("name", "font");
    const std::string family = XlfdField(asked);
    std::string out;
    out.reserve(64 * glyphs.size() + 1024);
    out += "STARTFONT 2.1\n";
    out += "FONT -Misc-" + family + "-Medium-R-Normal--8-80-72-72-C-80-" + registry + "-" + encoding + "\n";
    out += "SIZE 8 72 72\n";
    out += "FONTBOUNDINGBOX 8 8 0 -1\n";
    out += "STARTPROPERTIES 17\n";
    out += "FOUNDRY \"Misc\"\n";
    out += "FAMILY_NAME \"" + family + "\"\n";
    out += "WEIGHT_NAME \"Medium\"\n";
    out += "SLANT \"R\"\n";
    out += "SETWIDTH_NAME \"Normal\"\n";
    out += "ADD_STYLE_NAME \"\"\n";
    out += "PIXEL_SIZE 8\n";
    out += "POINT_SIZE 80\n";
    out += "RESOLUTION_X 72\n";
    out += "RESOLUTION_Y 72\n";
    out += "SPACING \"C\"\n";
    out += "AVERAGE_WIDTH 80\n";
    out += "CHARSET_REGISTRY \"" + registry + "\"\n";
    out += "CHARSET_ENCODING \"" + encoding + "\"\n";
    out += "DEFAULT_CHAR " + std::to_string(first + glyphs.front()) + "\n";
    out += "FONT_ASCENT 7\n";
    out += "FONT_DESCENT 1\n";
    out += "ENDPROPERTIES\n";
    out += "CHARS " + std::to_string(glyphs.size()) + "\n";
    char row[8];
    for (int32_t i : glyphs) {
        const std::string code = std::to_string(first + i);
        out += "STARTCHAR char" + code + "\nENCODING " + code + "\nSWIDTH 1000 0\nDWIDTH 8 0\nBBX 8 8 0 -1\nBITMAP\n";
        for (int r = 0; r < 8; ++r) {
            std::snprintf(row, sizeof row, "%02X\n", font.bytes[static_cast<size_t>(8 * i + r)]);
            out += row;
        }
        out += "ENDCHAR\n";
    }
    out += "ENDFONT\n";
    WriteResult result;
    result.ok = true;
    result.bytes.assign(out.begin(), out.end());
    if (codes)
        if (std::string leftOut = CodesOutsideFont(*codes, first, first + font.count - 1); !leftOut.empty())
            result.notes.push_back(std::move(leftOut));
    if (family != asked && !asked.empty())
        result.notes.push_back("the family name is written \"" + family.substr(0, 64) +
                               "\": a BDF font's name holds only letters, digits, spaces and _");
    return result;
}

bool LooksLikeBdf(const uint8_t *data, size_t size) { return size >= 9 && std::memcmp(data, "STARTFONT", 9) == 0; }

OptionInfo FamilyNameOption()
{
    OptionInfo s;
    s.name = "name";
    s.kind = OptionKind::Text;
    s.label = "Family name:";
    s.valueName = "NAME";
    s.help = "The font's family name (default font).";
    s.high = 64;
    s.defaultValue = "font";
    return s;
}

}  // namespace

const FormatDescriptor &BdfFormat()
{
    static const FormatDescriptor format = [] {
        FormatDescriptor f;
        f.name = "bdf";
        f.description = "BDF font";
        f.extensions = {".bdf"};
        f.content = LooksLikeBdf;
        f.read = ReadBdf;
        f.write = WriteBdf;
        f.unicodeLimit = BdfUnicodeLimit;
        f.options = {CountOption(), TakeFromOption(), FamilyNameOption(), CodesOption(), WriteFirstCodeOption()};
        return f;
    }();
    return format;
}

}  // namespace rastrel
