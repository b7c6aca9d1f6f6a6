/*
 * Turns a console font's Unicode table into a list of characters and sequences per glyph, and back
 * into bytes. When reading, one reader hides the two encodings behind a common stream of units,
 * and the loop in ReadPsfTable gathers these into an entry that is stored at the glyph's end mark.
 * Glyphs are known only by counting end marks, so both directions depend on exactly one per glyph.
 * When writing, one test decides which mappings the chosen version can hold, and the separate
 * counting function uses it too.
 */
#include "formats/PsfUnicode.h"

#include <algorithm>

#include "formats/Plural.h"

namespace rastrel {

namespace {

// Above the last code point, 0x10FFFF, so it cannot be mistaken for a character. Next leaves it in
// place unless it returns Unit::Character.
constexpr char32_t kNoCharacter = 0xFFFFFFFF;

// One unit of the table: a character, or one of the two marks.
enum class Unit { Character, SequenceStart, GlyphEnd, Invalid, End };

// Walks a table unit by unit, whatever its version.
class TableReader {
public:
    // Keeps the pointer and copies nothing: the bytes must outlive the reader.
    TableReader(int version, const uint8_t *data, size_t size) : version_(version), data_(data), size_(size) {}

    Unit Next(char32_t &character)
    {
        // The position stays put here, so further calls keep returning End.
        if (pos_ >= size_)
            return Unit::End;
        return version_ == 1 ? NextUnit16(character) : NextUtf8(character);
    }

private:
    Unit NextUnit16(char32_t &character)
    {
        // An odd last byte is consumed as well. Left in place, it would come back as Invalid on
        // each call, and ReadPsfTable's loop, which goes on after Invalid, would not finish.
        if (size_ - pos_ < 2) {
            pos_ = size_;
            return Unit::Invalid;
        }
        const char32_t unit = char32_t(data_[pos_]) | char32_t(data_[pos_ + 1]) << 8;
        pos_ += 2;
        if (unit == 0xFFFF)
            return Unit::GlyphEnd;
        if (unit == 0xFFFE)
            return Unit::SequenceStart;
        character = unit;
        return Unit::Character;
    }

    Unit NextUtf8(char32_t &character)
    {
        const uint8_t lead = data_[pos_++];
        if (lead == 0xFF)
            return Unit::GlyphEnd;
        if (lead == 0xFE)
            return Unit::SequenceStart;
        int follow = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            follow = 1;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            follow = 2;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            follow = 3;
            value = lead & 0x07;
        } else {
            return Unit::Invalid;
        }
        // A byte that does not continue the character is left unread, so the next call starts with
        // it. In C3 FF the first call gives Invalid and the second GlyphEnd; swallowing the FF
        // would shift the later entries to the wrong glyphs.
        for (int i = 0; i < follow; ++i) {
            if (pos_ >= size_ || (data_[pos_] & 0xC0) != 0x80)
                return Unit::Invalid;
            value = value << 6 | (data_[pos_++] & 0x3F);
        }
        // The smallest value that needs each length, indexed by the number of following bytes. C1
        // 81 decodes to 0x41, below 0x80, so this overlong form is refused.
        static const char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (value < kSmallest[follow] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return Unit::Invalid;
        character = value;
        return Unit::Character;
    }

    int version_;
    const uint8_t *data_;
    size_t size_;
    size_t pos_ = 0;
};

// The unit must fit 16 bits. The mark 0xFFFE goes out as FE FF.
void PutUnit16(std::vector<uint8_t> &out, char32_t unit)
{
    out.push_back(static_cast<uint8_t>(unit & 0xFF));
    out.push_back(static_cast<uint8_t>(unit >> 8));
}

// Expects a character that Writable has passed. U+20AC takes the three-byte branch and becomes E2
// 82 AC; no valid character yields a byte FE or FF, so text cannot look like a mark.
void PutUtf8(std::vector<uint8_t> &out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<uint8_t>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<uint8_t>(0xC0 | c >> 6));
        out.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<uint8_t>(0xE0 | c >> 12));
        out.push_back(static_cast<uint8_t>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<uint8_t>(0xF0 | c >> 18));
        out.push_back(static_cast<uint8_t>(0x80 | (c >> 12 & 0x3F)));
        out.push_back(static_cast<uint8_t>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    }
}

// One bad character refuses the whole mapping, since part of a sequence would mean something else.
// In version 1, 0xFFFE and 0xFFFF are refused because they would read back as marks.
bool Writable(int version, const std::u32string &mapping)
{
    for (char32_t c : mapping)
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || (version == 1 && c >= 0xFFFE))
            return false;
    return !mapping.empty();
}

}  // namespace

PsfTableRead ReadPsfTable(int version, const uint8_t *data, size_t size, size_t glyphs, size_t keep)
{
    PsfTableRead result;
    // Sized before reading, so glyphs the table does not reach have empty entries.
    result.table.resize(std::min(glyphs, keep));
    TableReader reader(version, data, size);
    size_t glyph = 0;
    size_t mappings = 0;
    size_t invalid = 0;
    bool inSequence = false;
    std::u32string sequence;
    // A glyph's entry is kept once its end mark is read: a table cut short
    // inside an entry gives that glyph nothing, as the note says.
    GlyphUnicode entry;
    // A sequence ends at the next sequence mark or at the glyph's end.
    auto endSequence = [&] {
        // Two marks in a row leave nothing to store. Sequences of glyphs past `keep` are gathered
        // but dropped here.
        if (inSequence && glyph < result.table.size() && !sequence.empty())
            entry.push_back(sequence);
        sequence.clear();
    };
    bool lastInvalid = false;  // a unit cut short by the end of the file is the cut, not a bad entry
    while (glyph < glyphs) {
        char32_t character = kNoCharacter;
        const Unit unit = reader.Next(character);
        if (unit == Unit::End) {
            // In version 1, the bytes 41 00 FF FF 42 for two glyphs leave a lone 42: it is
            // uncounted here, and the note on the table's early end covers it.
            invalid -= lastInvalid ? 1 : 0;
            break;
        }
        lastInvalid = unit == Unit::Invalid;
        if (unit == Unit::Invalid) {
            ++invalid;
            continue;
        }
        if (unit == Unit::GlyphEnd) {
            endSequence();
            inSequence = false;
            if (glyph < result.table.size())
                result.table[glyph] = std::move(entry);
            // A moved-from vector has no promised contents, so it is emptied before the next glyph
            // uses it.
            entry.clear();
            ++glyph;
            continue;
        }
        if (unit == Unit::SequenceStart) {
            endSequence();
            inSequence = true;
            continue;
        }
        // Counted before the test against `keep`, so characters of glyphs that are not kept use up
        // the limit too.
        if (++mappings > kMaxPsfMappings)
            return {false, {}, "the Unicode table holds more than " + std::to_string(kMaxPsfMappings) + " characters", {}};
        // After the first sequence mark, characters belong to sequences until the glyph ends. In
        // version 2, 41 FE 65 CC 81 FF gives the single character U+0041 and the sequence U+0065
        // U+0301.
        if (inSequence) {
            if (sequence.size() == kMaxPsfSequence)
                return {false, {}, "a sequence in the Unicode table is longer than " +
                                       std::to_string(kMaxPsfSequence) + " characters", {}};
            sequence.push_back(character);
        } else if (glyph < result.table.size()) {
            entry.push_back(std::u32string(1, character));
        }
    }
    // A sequence of one character is that character: it stands with the
    // single characters, ahead of the sequences, as the table is written.
    for (GlyphUnicode &mappings : result.table)
        std::stable_partition(mappings.begin(), mappings.end(),
                              [](const std::u32string &mapping) { return mapping.size() == 1; });
    if (glyph < glyphs)
        result.notes.push_back("the Unicode table ends after " + std::to_string(glyph) + " of " +
                               Plural(glyphs, "glyph", "glyphs") + "; the rest have no characters");
    char32_t past = kNoCharacter;
    // One more unit of any kind, even an invalid one, shows that bytes are left over.
    if (glyph == glyphs && glyphs > 0 && reader.Next(past) != Unit::End)
        result.notes.push_back("the Unicode table goes on past the last glyph; what follows was left out");
    if (invalid > 0)
        result.notes.push_back(Plural(invalid, "entry of the Unicode table is no character and was",
                                      "entries of the Unicode table are no character and were") +
                               " left out");
    result.ok = true;
    return result;
}

size_t AppendPsfTable(int version, const std::vector<GlyphUnicode> &table, size_t glyphs, std::vector<uint8_t> &out)
{
    size_t dropped = 0;
    for (size_t glyph = 0; glyph < glyphs; ++glyph) {
        const GlyphUnicode none;
        const GlyphUnicode &mappings = glyph < table.size() ? table[glyph] : none;
        // Single characters first, then sequences, as the format orders them.
        for (int pass = 0; pass < 2; ++pass)
            for (const std::u32string &mapping : mappings) {
                // An empty mapping falls into the second pass, where Writable refuses it and it
                // counts as dropped.
                if ((mapping.size() == 1) != (pass == 0))
                    continue;
                if (!Writable(version, mapping)) {
                    ++dropped;
                    continue;
                }
                // The mark precedes each sequence and also ends the one before it.
                if (pass == 1)
                    version == 1 ? PutUnit16(out, 0xFFFE) : out.push_back(0xFE);
                for (char32_t c : mapping)
                    version == 1 ? PutUnit16(out, c) : PutUtf8(out, c);
            }
        // Written even for a glyph without mappings, or the reader would give it the next glyph's
        // characters.
        version == 1 ? PutUnit16(out, 0xFFFF) : out.push_back(0xFF);
    }
    return dropped;
}

size_t UnwritableMappings(int version, const std::vector<GlyphUnicode> &table)
{
    // Covers the whole table, so it equals AppendPsfTable's result when `glyphs` there is no less
    // than the table's size.
    size_t count = 0;
    for (const GlyphUnicode &mappings : table)
        count += static_cast<size_t>(std::count_if(mappings.begin(), mappings.end(), [version](const std::u32string &m) {
            return !Writable(version, m);
        }));
    return count;
}

}  // namespace rastrel
