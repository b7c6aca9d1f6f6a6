/*
 * Reads outline typefaces, PCF fonts and Windows bitmap fonts into 8 x 8 cells through a FreeType
 * module loaded at run time. The three descriptors at the end share ReadThroughFreeType, which
 * settles the bytes to read, looks for tables cut short, asks the module for a summary, chooses a
 * face or strike, has the characters rendered and places each image in its cell. The summary must
 * come before the options are interpreted, as the default code page and the meaning of --face
 * depend on whether the font has outlines. The module is loaded on first need, and the outcome,
 * good or bad, is kept for the life of the process.
 */
#include "formats/TypefaceFormat.h"

#include <dlfcn.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "core/FontFile.h"
#include "core/ProgramModule.h"
#include "formats/ByteOrder.h"
#include "formats/GlyphTable.h"
#include "formats/Gzip.h"
#include "formats/Plural.h"

namespace rastrel {

namespace typeface {

namespace {

constexpr const char *kModuleFile = "rastrel-typeface.so";

// Holds either the module's table of functions or the reason there is none.
struct LoadedModule {
    const ModuleApi *api = nullptr;
    std::string error;
};

LoadedModule Load()
{
    using Entry = const ModuleApi *(*)();
    // RTLD_NOW resolves the module's symbols while loading, so a missing library function shows up
    // here as an error and not in the middle of a read. RTLD_LOCAL keeps those symbols out of the
    // program's own lookups.
    const ProgramModule module =
        LoadProgramModule(kModuleFile, RTLD_NOW | RTLD_LOCAL, RASTREL_TYPEFACE_ENTRY, "typeface module", [](void *entry) {
            // The version is compared before any function of the table is called, since a module
            // of another version may lay the table out differently.
            const ModuleApi *api = reinterpret_cast<Entry>(entry)();
            return api != nullptr && api->version == kTypefaceModuleVersion;
        });
    if (module.entry != nullptr)
        return {reinterpret_cast<Entry>(module.entry)(), {}};
    // A module that was found but could not be used says why; with neither an entry nor an error,
    // it is reported as not installed.
    if (!module.error.empty())
        return {nullptr, module.error};
    return {nullptr, ModuleNotInstalled("the typeface reader", kModuleFile)};
}

// The set gives the numbers in rising order and once each, so strikes of the heights 13, 8 and 8
// read "8, 13".
std::string Join(const std::set<int32_t> &numbers)
{
    std::string text;
    for (int32_t n : numbers)
        text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
}

}  // namespace

const ModuleApi *LoadModule(std::string &error)
{
    // The static is initialised once, even with several threads calling. A failure is kept too: a
    // module installed while the program runs is not seen until the next start.
    static const LoadedModule loaded = Load();
    error = loaded.error;
    return loaded.api;
}

// No value means that the page has no character for the code; the reader then leaves that glyph
// blank and does not count it as missing from the font.
std::optional<uint32_t> CharacterFor(uint32_t code, CodePage page)
{
    switch (page) {
    case CodePage::Pc437:
        if (code > 0 && code < 256)
            return Pc437Characters()[code];
        return std::nullopt;
    case CodePage::Latin1:
        // Leaves out the two control ranges, 0x00-0x1F and 0x7F-0x9F, which have no shape to draw.
        if ((code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code <= 0xFF))
            return code;
        return std::nullopt;
    case CodePage::CharacterCodes: return code;
    case CodePage::FontTable: return std::nullopt;  // a typeface brings no table of codes
    }
    return std::nullopt;
}

bool ChooseStrike(const std::vector<Strike> &strikes, std::optional<int32_t> height, Strike &chosen, std::string &error)
{
    // Several fonts of a file may share a height; the set merges them, so the messages name each
    // height once.
    std::set<int32_t> heights;
    for (const Strike &strike : strikes)
        heights.insert(strike.height);
    if (heights.empty()) {
        error = "the font has neither outlines nor bitmap strikes";
        return false;
    }
    int32_t wanted = height.value_or(8);
    if (!height && heights.count(8) == 0) {
        // Finds the tallest strike below 8. With the heights 6, 7 and 13 lower_bound gives 13 and
        // the one before it is 7. With 10 and 12 it gives the first, so nothing is below and the
        // caller must ask for a size. With 5 and 6 it gives the end, and the one before that is 6.
        const auto below = heights.lower_bound(8);
        if (below == heights.begin()) {
            error = "the font's strikes (" + Join(heights) + " pixels) are all taller than a cell: ask for one with --size";
            return false;
        }
        wanted = *std::prev(below);
    }
    // The first strike of the height wins, so the order of `strikes` decides between a regular and
    // a bold font of one size.
    for (const Strike &strike : strikes)
        if (strike.height == wanted) {
            chosen = strike;
            return true;
        }
    // Only a height that was asked for gets here, as the default is taken from the set itself.
    error = "the font has strikes of " + Join(heights) + " pixels, none of " + std::to_string(wanted);
    return false;
}

// Returns whether any ink was lost, either here or already in the renderer. Centring shares out
// the room the advance leaves: an advance of 5 puts the pen at column 1, (8 - 5) / 2, before the
// offset is added.
bool PlaceGlyph(const GlyphImage &glyph, const Placement &placement, std::array<uint8_t, 8> &cell)
{
    cell.fill(0);
    bool cut = glyph.cropped;
    // Pixels of a glyph count from its pen position on the baseline.
    const int32_t penX = (placement.centred ? (8 - glyph.advance) / 2 : 0) + placement.xOffset;
    // `top` counts the rows above the baseline. With the baseline on row 6 this is 7, so a glyph
    // with a top of 7 starts at row 0 and its seventh row stands on row 6.
    const int32_t baselineY = placement.baseline + 1 + placement.yOffset;  // the row below the baseline
    for (int32_t y = 0; y < glyph.height; ++y)
        for (int32_t x = 0; x < glyph.width; ++x) {
            // Blank pixels are skipped before the bounds are tested, so a glyph whose empty margin
            // sticks out of the cell is not reported as cut.
            if (glyph.ink[static_cast<size_t>(y) * glyph.width + x] == 0)
                continue;
            // Worked out in 64 bits, as the glyph's bearings come from the font and could overflow
            // 32 bits when added.
            const int64_t column = int64_t(penX) + glyph.left + x;
            const int64_t row = int64_t(baselineY) - glyph.top + y;
            if (column < 0 || column > 7 || row < 0 || row > 7)
                cut = true;
            else
                cell[static_cast<size_t>(row)] |= static_cast<uint8_t>(0x80 >> column);
        }
    return cut;
}

}  // namespace typeface

namespace {

using namespace typeface;

// Compares by a given length, not up to a terminator, because some marks hold zero bytes. The size
// is tested first, so short data is never read past its end.
bool StartsWith(const uint8_t *data, size_t size, const char *mark, size_t length)
{
    return size >= length && std::memcmp(data, mark, length) == 0;
}

bool IsOutlineFont(const uint8_t *data, size_t size)
{
    static const char *const marks[] = {"\x00\x01\x00\x00", "true", "OTTO", "ttcf", "wOFF", "wOF2"};
    return std::any_of(std::begin(marks), std::end(marks),
                       [&](const char *mark) { return StartsWith(data, size, mark, 4); });
}

bool IsPcf(const uint8_t *data, size_t size)
{
    // The literal is in two parts because f and c are hexadecimal digits: written as one, the
    // escape would swallow them.
    static const char kMark[] = "\x01" "fcp";
    if (LooksGzipped(data, size)) {
        // Unpacks only the four bytes the mark needs. Damaged data may give fewer, which
        // StartsWith takes as no match.
        const std::vector<uint8_t> head = GzipHead(data, size, 4);
        return StartsWith(head.data(), head.size(), kMark, 4);
    }
    return StartsWith(data, size, kMark, 4);
}

// Bytes that are not printable become "?", so a damaged directory cannot put control characters
// into the error message.
std::string TagText(const uint8_t *tag)
{
    std::string text;
    for (int i = 0; i < 4; ++i)
        text += tag[i] >= 0x20 && tag[i] < 0x7F ? static_cast<char>(tag[i]) : '?';
    return text;
}

// FreeType leaves out a table that runs past the end of the data and draws
// the font without it (a typeface cut short of its hinting program changes
// half its glyphs). So every table of a TrueType or OpenType font, of each
// font of a collection, must lie within the file. Empty when they do, else
// the fault.
std::string CutShortTable(const uint8_t *data, size_t size)
{
    const std::string cutShort = "the file is cut short";
    // Checks one font whose header starts at `at`: twelve bytes, then sixteen for each table.
    auto sfntTables = [&](uint64_t at) {
        // The size is tested first because `size - 12` would wrap round for shorter data and let
        // any offset through.
        if (size < 12 || at > size - 12)
            return cutShort + " in its table directory";
        const uint64_t tables = Big16(data + at + 4);
        if (tables * 16 > size - at - 12)
            return cutShort + " in its table directory";
        for (uint64_t t = 0; t < tables; ++t) {
            const uint8_t *entry = data + at + 12 + 16 * t;  // tag, checksum, offset, length
            // Offset and length are 32-bit values from the file. Added in 64 bits, an offset near
            // 4 GiB cannot wrap to a small sum that seems to fit.
            if (uint64_t(Big32(entry + 8)) + Big32(entry + 12) > size)
                return cutShort + ": its table \"" + TagText(entry) + "\" runs past the end";
        }
        return std::string();
    };
    // A collection starts with its tag, a version and the number of fonts, then one offset for
    // each. Both these offsets and those of the tables count from the start of the file, so fonts
    // may share tables and each is checked against the whole size.
    if (StartsWith(data, size, "ttcf", 4)) {
        if (size < 12)
            return cutShort + " in its list of typefaces";
        const uint64_t fonts = Big32(data + 8);
        // Bounds the count by the room that is left, so the loop below never reads an offset
        // outside the data.
        if (fonts > (size - 12) / 4)
            return cutShort + " in its list of typefaces";
        for (uint64_t f = 0; f < fonts; ++f)
            if (std::string fault = sfntTables(Big32(data + 12 + 4 * f)); !fault.empty())
                return fault;
        return {};
    }
    if (StartsWith(data, size, "\x00\x01\x00\x00", 4) || StartsWith(data, size, "true", 4) ||
        StartsWith(data, size, "OTTO", 4))
        return sfntTables(0);
    // Other data is passed without a check here, WOFF and WOFF2 among them, whose directories have
    // another form.
    return {};
}

// Whether a PCF that FreeType cannot open was cut short: its contents, or a
// table they list, run past the end. Asked only then, as the last table's
// size is often given a little larger than a whole file holds.
bool PcfCutShort(const uint8_t *data, size_t size)
{
    if (!StartsWith(data, size,
                    "\x01"
                    "fcp",
                    4))
        return false;
    // The mark is there but the number of tables is not.
    if (size < 8)
        return true;
    const uint64_t tables = Little32(data + 4);
    // Keeps the whole list of tables inside the data before its entries are read.
    if (tables > (size - 8) / 16)
        return true;
    for (uint64_t t = 0; t < tables; ++t) {
        const uint8_t *entry = data + 8 + 16 * t;  // type, format, size, offset
        if (uint64_t(Little32(entry + 12)) + Little32(entry + 8) > size)
            return true;
    }
    return false;
}

// A Windows executable holding fonts (its new header "NE" or "PE"), or one
// bare font resource: version 2 or 3, and its own size in the header.
bool IsWindowsFont(const uint8_t *data, size_t size)
{
    if (StartsWith(data, size, "MZ", 2) && size >= 0x40) {
        // The old DOS header holds the offset of the new one at 0x3C, hence the 0x40 bytes asked
        // for above. The offset is compared with size - 2 before it is used, so the length left
        // after it cannot wrap.
        const uint32_t header = Little32(data + 0x3C);
        return header <= size - 2 && (StartsWith(data + header, size - header, "NE", 2) ||
                                      StartsWith(data + header, size - header, "PE", 2));
    }
    // Two version bytes would match much unrelated data, so the size recorded in the header must
    // also be exactly that of the data.
    return size >= 6 && (data[0] == 0 && (data[1] == 2 || data[1] == 3)) && Little32(data + 2) == size;
}

// The read options after their defaults. Size and baseline stay unset when not given, because what
// replaces them depends on the font: its strikes for the one, its descent for the other.
struct Request {
    std::optional<int32_t> size;
    CodePage page = CodePage::CharacterCodes;
    int32_t count = 256;
    int32_t first = 0;
    int32_t threshold = 0;
    std::optional<int32_t> baseline;
    Placement placement;
};

// `outlines` chooses the default code page: CP437 for a typeface, the font's own codes for a
// bitmap font. The options shown by CommonOptions describe the same defaults and have to agree
// with it.
bool ReadRequest(const OptionValues &options, bool outlines, Request &request, std::string &error)
{
    if (const auto size = options.Integer("size"))
        request.size = static_cast<int32_t>(*size);
    const std::string page = options.Text("code-page", outlines ? "cp437" : "codes");
    request.page = page == "cp437" ? CodePage::Pc437 : page == "iso8859-1" ? CodePage::Latin1 : CodePage::CharacterCodes;
    request.count = options.Integer("count", 256) == 96 ? 96 : 256;
    request.first = static_cast<int32_t>(options.Integer("take-from", DefaultFirstCode(request.count)));
    // Both named pages end at code 255. 96 characters from 160 end exactly there and pass; 256
    // characters from 32 would need the codes up to 287 and are refused. The font's own codes have
    // no such end.
    if (request.page != CodePage::CharacterCodes && request.first + request.count > 256) {
        error = "codes " + std::to_string(request.first) + "-" + std::to_string(request.first + request.count - 1) +
                " go past 255, the last code of --code-page " + page +
                (options.Has("code-page") ? "" : " (a typeface's default)") +
                ": choose a lower --take-from, or --code-page codes";
        return false;
    }
    // 0 stands for no threshold, which is free for that since the option starts at 1.
    request.threshold = static_cast<int32_t>(options.Integer("threshold", 0));
    if (const auto baseline = options.Integer("baseline"))
        request.baseline = static_cast<int32_t>(*baseline);
    request.placement.centred = options.Text("align") == "centre";
    request.placement.xOffset = static_cast<int32_t>(options.Integer("x-offset", 0));
    request.placement.yOffset = static_cast<int32_t>(options.Integer("y-offset", 0));
    return true;
}

// The bytes to hand FreeType: the installed family's file when one is asked
// for, and gzip data unpacked (FreeType would unpack PCF itself, but without
// our bound on what comes out).
bool SourceBytes(const ModuleApi &module, const OptionValues &options, const uint8_t *&data, size_t &size,
                 int32_t &face, std::vector<uint8_t> &storage, std::string &path, std::string &error)
{
    // The family's file takes the place of the input, whatever `data` held. On success `data`
    // points either at the caller's bytes or into `storage`, so `storage` has to live as long as
    // `data` is used.
    if (const std::string family = options.Text("family"); !family.empty()) {
        FamilyMatch match;
        if (!module.findFamily(family, match, error))
            return false;
        std::string reason;
        if (!ReadRegularFile(match.path.c_str(), kMaxInputBytes, storage, &reason)) {
            error = match.path + ": " + reason;
            return false;
        }
        data = storage.data();
        size = storage.size();
        face = match.face;
        path = match.path;
    }
    // Comes after the family is read, so an installed font that is packed is unpacked as well.
    if (LooksGzipped(data, size)) {
        std::vector<uint8_t> unpacked;
        if (!GunzipFont(data, size, kMaxUnpackedBytes, unpacked, error))
            return false;
        // The packed bytes may lie in `storage` itself, so they are unpacked into a vector of
        // their own and swapped in only afterwards. The old `data` is no longer valid from here
        // and is set anew.
        storage.swap(unpacked);
        data = storage.data();
        size = storage.size();
    }
    return true;
}

ReadResult ReadThroughFreeType(const uint8_t *data, size_t size, const OptionValues &options)
{
    std::string error;
    const ModuleApi *module = LoadModule(error);
    if (module == nullptr)
        return ReadFailure(error);
    std::vector<uint8_t> storage;
    int32_t face = 0;
    std::string familyFile;
    if (!SourceBytes(*module, options, data, size, face, storage, familyFile, error))
        return ReadFailure(error);
    // Asked only after SourceBytes, because an empty input is fine when a family supplies the
    // bytes. ReadTypeface compares this text word for word to add its hint, so the two must stay
    // the same.
    if (size == 0)
        return ReadFailure("the file is empty");
    // Has to come before the module sees the data, as FreeType would open such a font without
    // complaint.
    if (const std::string cut = CutShortTable(data, size); !cut.empty())
        return ReadFailure(cut);

    FaceSummary summary;
    if (!module->summarise(data, size, summary, error))
        return ReadFailure(PcfCutShort(data, size) ? "the file is cut short" : error);
    Request asked;
    // Needs the summary: whether the font has outlines decides the default code page.
    if (!ReadRequest(options, summary.scalable, asked, error))
        return ReadFailure(error);

    RenderRequest render;
    render.threshold = asked.threshold;
    std::string faceNote;  // which of several fonts of the file was read
    if (summary.scalable) {
        if (const auto chosen = options.Integer("face")) {
            if (*chosen > summary.faces)
                return ReadFailure("the file holds " + Plural(summary.faces, "typeface", "typefaces") + ", not " +
                                   std::to_string(*chosen));
            // --face counts from 1 and takes precedence over the face that came with a family.
            face = static_cast<int32_t>(*chosen - 1);
        }
        // Keeps a face number that came from the family match within the faces the file really
        // has.
        render.face = std::clamp(face, 0, summary.faces - 1);
        render.pixelSize = asked.size.value_or(8);
    } else {
        // A .fon may hold several fonts of one size (regular and bold):
        // --face picks the file's font, else the first of the size is read.
        const std::optional<int64_t> chosenFace = options.Integer("face");
        if (chosenFace && *chosenFace > summary.faces)
            return ReadFailure("the file holds " + Plural(summary.faces, "font", "fonts") + ", not " +
                               std::to_string(*chosenFace));
        // With --face only that font's strikes are offered, so the size is then chosen among its
        // own heights.
        std::vector<Strike> strikes;
        for (const Strike &strike : summary.strikes)
            if (!chosenFace || strike.face == *chosenFace - 1)
                strikes.push_back(strike);
        Strike strike;
        if (!ChooseStrike(strikes, asked.size, strike, error))
            return ReadFailure(chosenFace ? "font " + std::to_string(*chosenFace) + " of the file: " + error : error);
        // Counted over all strikes of the file, not the filtered list, to tell the user that other
        // fonts of the same height exist. The note is left out when --face has made the choice.
        const auto sameSize = std::count_if(summary.strikes.begin(), summary.strikes.end(),
                                            [&](const Strike &other) { return other.height == strike.height; });
        if (!chosenFace && sameSize > 1)
            faceNote = "the file holds " + std::to_string(sameSize) + " fonts of " +
                       Plural(strike.height, "pixel", "pixels") + "; font " + std::to_string(strike.face + 1) +
                       " was read (--face takes another)";
        render.face = strike.face;
        render.strike = true;
        render.pixelSize = strike.height;
    }
    // A code page yields Unicode characters, so the font must be able to look those up. The font's
    // own codes are passed on as they are and need no Unicode table.
    render.kind = asked.page == CodePage::CharacterCodes ? CharacterKind::Native : CharacterKind::Unicode;
    if (render.kind == CharacterKind::Unicode && !summary.unicode)
        return ReadFailure("the font numbers its characters in its own code, not Unicode: read it with "
                           "--code-page codes");

    // Glyph i of the font shows the character of code first + i, where the
    // page has one.
    std::vector<int32_t> slot(static_cast<size_t>(asked.count), -1);
    // Only codes that have a character are sent to the module, so its list is shorter than the
    // font. With CP437 from code 0, slot 0 stays -1, slot 1 holds 0, slot 2 holds 1 and so on.
    for (int32_t i = 0; i < asked.count; ++i)
        if (const auto character = CharacterFor(static_cast<uint32_t>(asked.first + i), asked.page)) {
            slot[static_cast<size_t>(i)] = static_cast<int32_t>(render.characters.size());
            render.characters.push_back(*character);
        }
    Rendering rendering;
    // The images come back in the order of render.characters; the slots below rely on that.
    if (!module->render(data, size, render, rendering, error))
        return ReadFailure(error);

    Placement placement = asked.placement;
    // Leaves room below for the descent: 2 rows put the baseline on row 5 and none on row 7. The
    // clamp holds a descent larger than the cell at row 0.
    placement.baseline = asked.baseline.value_or(std::clamp(7 - rendering.descent, 0, 7));
    ReadResult result;
    result.ok = true;
    result.readFrom = familyFile;
    result.font.count = asked.count;
    // Each glyph keeps the character it shows where that is known: the code
    // page's, or the code itself in a font numbered in Unicode.
    const bool charactersKnown = render.kind == CharacterKind::Unicode || summary.codesAreUnicode;
    bool saysMore = false;  // than the codes: a table of code = character says nothing new
    // Sized for all glyphs at once; those left blank below keep an empty entry.
    if (charactersKnown)
        result.font.unicode.resize(static_cast<size_t>(asked.count));
    size_t missing = 0, cut = 0;
    for (int32_t i = 0; i < asked.count; ++i) {
        if (slot[static_cast<size_t>(i)] < 0)
            continue;
        const GlyphImage &glyph = rendering.glyphs[static_cast<size_t>(slot[static_cast<size_t>(i)])];
        // The code page has this character but the font does not: the cell stays blank and the gap
        // is counted for a note.
        if (!glyph.present) {
            ++missing;
            continue;
        }
        std::array<uint8_t, 8> cell{};
        cut += PlaceGlyph(glyph, placement, cell) ? 1 : 0;
        // The font keeps eight bytes a glyph in the same form as the cell, top row first with the
        // leftmost pixel in bit 7, so the cell is copied without encoding.
        std::copy(cell.begin(), cell.end(), result.font.bytes.begin() + 8 * i);
        if (charactersKnown) {
            const char32_t character = render.characters[static_cast<size_t>(slot[static_cast<size_t>(i)])];
            result.font.unicode[static_cast<size_t>(i)] = {std::u32string(1, character)};
            // One character that differs from its code is enough to keep the table.
            saysMore = saysMore || character != static_cast<char32_t>(asked.first + i);
        }
    }
    // A 96-character font at its usual codes is read as its codes say, as
    // the other readers read one.
    if (!saysMore && asked.count == 96 && asked.first == 32)
        result.font.unicode.clear();
    // Only outlines come here; for bitmap fonts the note was settled while the strike was chosen,
    // where several fonts matter only if they share a size.
    if (summary.scalable && summary.faces > 1)
        faceNote = "the file holds " + std::to_string(summary.faces) + " typefaces; typeface " +
                   std::to_string(render.face + 1) + " was read (--face takes another)";
    if (!faceNote.empty())
        result.notes.push_back(faceNote);
    if (!summary.scalable && options.Has("threshold"))
        result.notes.push_back("--threshold applies to outlines only: the font's bitmap strike was taken as it is");
    if (missing > 0)
        result.notes.push_back(MissingCharactersNote(missing));
    if (cut > 0)
        result.notes.push_back(Plural(cut, "glyph reaches", "glyphs reach") +
                               " past the 8 x 8 cell and " + (cut == 1 ? "was" : "were") + " cut");
    return result;
}

// Sets what each read option has. Choices, limits and defaults are added by the caller or by
// Ranged.
OptionInfo ReadOption(std::string name, OptionKind kind, std::string label, std::string valueName, std::string help)
{
    OptionInfo option;
    option.name = std::move(name);
    option.kind = kind;
    option.side = OptionSide::Read;
    option.label = std::move(label);
    option.valueName = std::move(valueName);
    option.help = std::move(help);
    return option;
}

// Works on a copy and returns it, so it can wrap ReadOption within a list. An option with no fixed
// default passes an empty one and a label that says what happens when it is unset.
OptionInfo Ranged(OptionInfo option, int64_t low, int64_t high, std::string defaultValue, std::string unsetLabel = {})
{
    option.low = low;
    option.high = high;
    option.defaultValue = std::move(defaultValue);
    option.unsetLabel = std::move(unsetLabel);
    return option;
}

// The options every font read through FreeType takes; outline typefaces add
// the family, the face and the threshold, and read CP437 unless told.
std::vector<OptionInfo> CommonOptions(bool outlines)
{
    // The choices must be spelled as ReadRequest compares them: any other spelling of "centre"
    // would silently place glyphs at the left. The labels follow the order of the choices.
    OptionInfo align = ReadOption("align", OptionKind::Choice, "Placement:", "left|centre",
                                  "Each glyph from the left edge of its cell, or centred in it.");
    align.choices = {"left", "centre"};
    align.choiceLabels = {"Left", "Centred"};
    align.defaultValue = "left";
    OptionInfo page = ReadOption("code-page", OptionKind::Choice, "Code page:", "cp437|iso8859-1|codes",
                                 "The character each code takes from the font: the PC's set, ISO 8859-1, or the "
                                 "code itself as the font numbers its characters (default cp437 for typefaces, "
                                 "codes for bitmap fonts).");
    page.choices = {"cp437", "iso8859-1", "codes"};
    page.choiceLabels = {"CP437 (PC)", "ISO 8859-1", "Character codes"};
    // No default value is given for the page, as it depends on the font that is read. This label
    // only describes what ReadRequest will pick.
    page.unsetLabel = outlines ? "CP437 (PC), as a typeface is read" : "The font's own codes";
    OptionInfo size = Ranged(ReadOption("size", OptionKind::Integer, "Size (pixels):", "PIXELS",
                                        "Pixel size of the glyphs (default 8); of a bitmap font, the height of its "
                                        "strike (default 8, else its tallest below 8)."),
                             1, 64, {}, "8, or a bitmap font's strike up to 8");
    size.unsetStandsFor = 8;
    OptionInfo baseline = Ranged(ReadOption("baseline", OptionKind::Integer, "Baseline row:", "ROW",
                                            "Row the glyphs stand on, 0 top to 7 bottom (default: room below for "
                                            "the font's descent)."),
                                 0, 7, {}, "Room below for the descent");
    baseline.unsetStandsFor = 6;  // the arrows step from a usual baseline, not from the top row
    return {
        size,
        baseline,
        align,
        Ranged(ReadOption("x-offset", OptionKind::Integer, "X offset:", "PIXELS",
                          "Moves every glyph right (negative: left)."),
               -8, 8, "0"),
        Ranged(ReadOption("y-offset", OptionKind::Integer, "Y offset:", "PIXELS",
                          "Moves every glyph down (negative: up)."),
               -8, 8, "0"),
        page,
        CountOption(),
        TakeFromOption(),
    };
}

std::vector<OptionInfo> OutlineOptions()
{
    OptionInfo family = ReadOption("family", OptionKind::Text, "Family:", "NAME",
                                   "An installed typeface by family name, found through fontconfig, read instead "
                                   "of an input file (convert then takes only OUTPUT).");
    // Given as a function, not as a list, so building the options does not load the module; the
    // families are looked up when they are asked for.
    family.suggestions = TypefaceFamilies;
    family.replacesInput = true;
    family.test = [](const std::string &name) { return !name.empty(); };
    family.prefix = [](const std::string &) { return true; };  // any text may grow into a name
    family.accepted = "a family name";
    OptionInfo threshold = Ranged(ReadOption("threshold", OptionKind::Integer, "Threshold:", "1-254",
                                             "Draw antialiased and take a pixel as ink from this coverage (of 255) "
                                             "up; without it, FreeType's monochrome rendering with the font's "
                                             "hinting."),
                                  1, 254, {}, "None: one bit with the font's hinting");
    threshold.unsetStandsFor = 128;  // the arrows step from half covered
    std::vector<OptionInfo> options = {
        family,
        Ranged(ReadOption("face", OptionKind::Integer, "Typeface:", "N",
                          "Which typeface of a collection (.ttc) to read, from 1 (default: the first, or the "
                          "family's)."),
               1, 64, {}, "The first, or the family's"),
        threshold,
    };
    // The common options come after those that only typefaces have. The temporary vector lives
    // until the loop ends, so its elements can be moved out.
    for (OptionInfo &option : CommonOptions(true))
        options.push_back(std::move(option));
    return options;
}

// A typeface may also come from the installed fonts, which an empty file
// given in its place may have been meant to name.
ReadResult ReadTypeface(const uint8_t *data, size_t size, const OptionValues &options)
{
    // Only this format has the --family option, so the hint is added here and not in the shared
    // reader.
    ReadResult result = ReadThroughFreeType(data, size, options);
    if (!result.ok && result.error == "the file is empty" && !options.Has("family"))
        result.error += " (an installed typeface is named with --family)";
    return result;
}

}  // namespace

// Built on the first call and kept, so the reference stays valid and later calls cost nothing.
const FormatDescriptor &TypefaceFormat()
{
    static const FormatDescriptor format = [] {
        FormatDescriptor f;
        f.name = "typeface";
        f.description = "TrueType or OpenType typeface";
        // An .otb holds bitmap strikes in an OpenType file. Its summary says it has no outlines,
        // so the shared reader treats it as a bitmap font although it comes in by this format.
        f.extensions = {".ttf", ".otf", ".ttc", ".otb", ".woff", ".woff2"};
        f.content = IsOutlineFont;
        f.read = ReadTypeface;
        f.options = OutlineOptions();
        return f;
    }();
    return format;
}

const FormatDescriptor &PcfFormat()
{
    static const FormatDescriptor format = [] {
        FormatDescriptor f;
        f.name = "pcf";
        f.description = "PCF X11 bitmap font";
        f.extensions = {".pcf", ".pcf.gz"};
        f.content = IsPcf;
        f.read = ReadThroughFreeType;
        // Goes with IsPcf, which looks inside gzip data for the mark, and with SourceBytes, which
        // unpacks it for the reader.
        f.unpacksGzip = true;
        f.options = CommonOptions(false);
        return f;
    }();
    return format;
}

const FormatDescriptor &WindowsFontFormat()
{
    static const FormatDescriptor format = [] {
        FormatDescriptor f;
        f.name = "fon";
        f.description = "Windows bitmap font";
        f.extensions = {".fon"};
        f.content = IsWindowsFont;
        f.read = ReadThroughFreeType;
        // Here --face picks a font by its place in the file, whatever its size, while in the
        // typeface format it picks one of a collection. The common options follow it.
        f.options = {Ranged(ReadOption("face", OptionKind::Integer, "Font in the file:", "N",
                                       "Which font of the file to read, from 1 (a .fon may hold several of one "
                                       "size; default: the first of the size)."),
                            1, 64, {}, "The first of the size")};
        for (OptionInfo &option : CommonOptions(false))
            f.options.push_back(std::move(option));
        return f;
    }();
    return format;
}

std::vector<std::string> TypefaceFamilies()
{
    std::string error;
    const ModuleApi *module = LoadModule(error);
    // The reason for a failed load is dropped and the list is simply empty; reading a font through
    // the module reports it in full.
    return module != nullptr ? module->families() : std::vector<std::string>{};
}

}  // namespace rastrel
