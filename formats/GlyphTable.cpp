/*
 * Cuts a font of 96 or 256 characters out of a table of glyphs numbered by code. TakeFont has
 * ChooseWindow settle the codes from the options and the table, then hands that window to
 * TakeWindow, which copies the glyphs and writes the notes. The window is checked against the
 * codes held in the first step only, so TakeWindow relies on ChooseWindow having run.
 */
#include "formats/GlyphTable.h"

#include <algorithm>

#include "formats/Plural.h"

namespace rastrel {

// The range names its last code, hence the minus one: first 160 and count 96 give "codes 160-255".
std::string CodeRange(int64_t first, int64_t count)
{
    return "codes " + std::to_string(first) + "-" + std::to_string(first + count - 1);
}

std::string MissingCharactersNote(uint64_t missing)
{
    return Plural(missing, "character is", "characters are") + " not in the font and stayed blank";
}

// Sets `window` only on success and `error` only on failure.
bool ChooseWindow(const GlyphTable &table, const OptionValues &options, CodeWindow &window, std::string &error)
{
    const int64_t tableFirst = table.firstCode;
    const int64_t tableEnd = tableFirst + table.Size();
    // Tested before the held codes, so a table with heldCodes set but no entries is refused too.
    if (table.Size() == 0) {
        error = std::string("the ") + table.holder + " holds no glyphs";
        return false;
    }
    const bool heldPastEntries = table.heldCodes > 0;
    // With heldCodes set the range starts at 0 even when the entries start later: a PSF font of 96
    // glyphs has firstCode 32, yet a window from code 0 is accepted.
    const int64_t heldFirst = heldPastEntries ? 0 : tableFirst;
    const int64_t heldEnd = heldPastEntries ? std::max<int64_t>(table.heldCodes, tableEnd) : tableEnd;
    const int64_t requested = options.Integer("count", 0);
    // 0 means no count was asked for; it passes here and is replaced below.
    if (requested != 0 && requested != 96 && requested != 256) {
        error = "a font has 96 or 256 characters, not " + std::to_string(requested);
        return false;
    }
    auto count = static_cast<int32_t>(requested);
    if (count == 0) {
        bool outsideAscii = false;
        // Absent entries do not count, so a table with room for 256 codes but glyphs only at 65-90
        // still gives 96.
        for (int32_t i = 0; i < table.Size() && !outsideAscii; ++i) {
            const int64_t code = tableFirst + i;
            outsideAscii = table.Present(i) && (code < 32 || code > 127);
        }
        count = heldFirst <= 0 && heldEnd >= 256 && outsideAscii ? 256 : 96;
    }
    const int64_t first = options.Integer("take-from", DefaultFirstCode(count));
    // heldEnd is one past the last code: with codes 0-255 held, 96 characters can start at 160 at
    // the latest. The default start is tested as well, so entries for codes 40-200 alone fail
    // without "take-from", because 32 lies before them.
    if (first < heldFirst || first + count > heldEnd) {
        const std::string held =
            heldPastEntries ? "codes run from 0 to " + std::to_string(heldEnd - 1)
                            : std::string("the ") + table.holder + " holds " + CodeRange(table.firstCode, table.Size());
        error = std::to_string(count) + " characters from code " + std::to_string(first) + " need " +
                CodeRange(first, count) + ", but " + held;
        return false;
    }
    window.count = count;
    window.first = static_cast<int32_t>(first);
    return true;
}

ReadResult TakeWindow(const GlyphTable &table, const CodeWindow &window)
{
    ReadResult result;
    result.ok = true;
    result.font.count = window.count;
    // Negative when the window starts before the entries: first 0 with firstCode 32 gives -32, and
    // the first 32 characters stay blank.
    const int32_t start = window.first - table.firstCode;  // the entry of the window's first code
    if (!table.unicode.empty())
        result.font.unicode.resize(static_cast<size_t>(window.count));
    int32_t missing = 0;
    for (int32_t i = 0; i < window.count; ++i) {
        const int32_t entry = start + i;
        // The bounds come first because Present indexes its vector unchecked.
        if (entry < 0 || entry >= table.Size() || !table.Present(entry)) {
            ++missing;
            continue;
        }
        std::copy_n(table.bytes.begin() + 8 * entry, 8, result.font.bytes.begin() + 8 * i);
        // The characters travel with their glyphs; entries past the table's have none.
        if (static_cast<size_t>(entry) < table.unicode.size())
            result.font.unicode[static_cast<size_t>(i)] = table.unicode[static_cast<size_t>(entry)];
    }

    // Glyphs without a usable code are outside whatever window was chosen, so they start the
    // count.
    int32_t leftOut = table.uncoded;
    int32_t taken = 0;
    int32_t lowest = -1, highest = -1;  // entries of the glyphs outside the window
    for (int32_t i = 0; i < table.Size(); ++i) {
        if (!table.Present(i))
            continue;
        if (i >= start && i < start + window.count) {
            ++taken;
        } else {
            ++leftOut;
            // Entries are visited in rising order, so the first one outside is the lowest and the
            // latest is the highest.
            lowest = lowest < 0 ? i : lowest;
            highest = i;
        }
    }
    // A window without one glyph while the font has them elsewhere is no
    // font: it is refused, saying where they are, rather than read as blank.
    if (taken == 0 && lowest >= 0)
        return ReadFailure("no glyph has " + CodeRange(window.first, window.count) + "; the " + table.holder +
                           "'s glyphs have codes " + std::to_string(table.firstCode + lowest) + "-" +
                           std::to_string(table.firstCode + highest) + ": --take-from and --count take them");
    // TakeGlyphs in the PSF reader sets sameFile only when there are no notes, so a note added
    // here also changes that result. A 512-glyph font read at codes 0-255 reports 256 others left
    // out.
    if (leftOut > 0)
        result.notes.push_back("took " + CodeRange(window.first, window.count) + "; " + std::to_string(leftOut) +
                               (leftOut == 1 ? " other glyph was" : " other glyphs were") + " left out");
    if (missing > 0)
        result.notes.push_back(MissingCharactersNote(static_cast<uint64_t>(missing)));
    if (table.repeated > 0)
        result.notes.push_back(std::to_string(table.repeated) +
                               (table.repeated == 1 ? " glyph has the code of an earlier one and was"
                                                    : " glyphs have the code of an earlier one and were") +
                               " left out");
    return result;
}

ReadResult TakeFont(const GlyphTable &table, const OptionValues &options)
{
    CodeWindow window;
    std::string error;
    if (!ChooseWindow(table, options, window, error))
        return ReadFailure(error);
    return TakeWindow(table, window);
}

}  // namespace rastrel
