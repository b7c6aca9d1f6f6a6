/*
 * Turns a run of glyphs into lines of text for the clipboard and reads such text back. ClipOf
 * copies the glyphs out of a document, and EncodeClip writes a header line, an origin line and one
 * line per glyph. DecodeClip goes the other way: it passes each glyph line to ParseGlyph, which
 * hands the Unicode tokens to ParseMapping and that in turn to ParseCodePoint. A false from any of
 * them travels up and rejects the whole clip. ClipHexRows writes a listing that DecodeClip does
 * not accept.
 */
#include "core/GlyphClip.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "core/CodeLookup.h"
#include "core/Digits.h"
#include "core/Font.h"

namespace rastrel {

namespace {

// DecodeClip compares the whole first line with this, so any change here makes clips from programs
// with the old text unreadable.
const char kHeader[] = "rastrel-glyphs 1";
// Far more than any glyph's mappings in a console font, and a bound on what
// a clip from elsewhere may make us hold.
constexpr size_t kMaxTextBytes = 1u << 20;
// Counted per glyph: a 65th mapping damages the line.
constexpr size_t kMaxMappings = 64;
// Counted in code points within one mapping.
constexpr size_t kMaxSequence = 16;

// Pads with zeros to at least `digits` upper-case digits: Hex(10, 2) gives "0A".
std::string Hex(uint32_t value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// Without the cast, a byte above 0x7F would arrive negative where char is signed.
int HexDigit(char c) { return DigitValue(static_cast<unsigned char>(c), 16); }

// "U+0041", four to six hex digits, a code point that is a character.
bool ParseCodePoint(const std::string &text, char32_t &out)
{
    // Six to eight characters leave at most six digits, so the value stays within 0xFFFFFF and
    // cannot overflow below.
    if (text.size() < 6 || text.size() > 8 || text[0] != 'U' || text[1] != '+')
        return false;
    uint32_t value = 0;
    for (size_t i = 2; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0)
            return false;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    // Surrogates are halves of UTF-16 pairs, not characters of their own.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    out = static_cast<char32_t>(value);
    return true;
}

// Splits at "+U+" rather than "+", because every code point has a plus of its own. In
// "U+0041+U+0301" the match is at 6, so the first part is "U+0041" and the next starts at 7. On
// failure `mapping` may keep the parts already read.
bool ParseMapping(const std::string &token, std::u32string &mapping)
{
    size_t start = 0;
    while (start <= token.size()) {
        size_t end = token.find("+U+", start);
        // The "+" between two code points belongs to neither.
        const std::string part = token.substr(start, end == std::string::npos ? std::string::npos : end - start);
        char32_t c = 0;
        if (!ParseCodePoint(part, c) || mapping.size() == kMaxSequence)
            return false;
        mapping.push_back(c);
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
    return false;
}

bool ParseGlyph(const std::string &line, ClipGlyph &glyph)
{
    std::istringstream in(line);
    std::string code, bytes, token;
    // The three-character limit on the code keeps the sum below at 999 or less, and the bytes must
    // be exactly 16 digits.
    if (!(in >> code >> bytes) || code.empty() || code.size() > 3 || bytes.size() != 2 * kGlyphBytes)
        return false;
    int32_t value = 0;
    for (char c : code) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value > 255)
        return false;
    glyph.code = value;
    for (int i = 0; i < kGlyphBytes; ++i) {
        const int high = HexDigit(bytes[2 * i]), low = HexDigit(bytes[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        glyph.bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(high * 16 + low);
    }
    // No tokens at all is valid and leaves `unicode` empty.
    while (in >> token) {
        std::u32string mapping;
        if (glyph.unicode.size() == kMaxMappings || !ParseMapping(token, mapping))
            return false;
        glyph.unicode.push_back(mapping);
    }
    return true;
}

}  // namespace

// Both ends of the range are included, and a range whose last lies before its first gives no
// glyphs.
GlyphClip ClipOf(const FontDocument &doc, GlyphRange range)
{
    GlyphClip clip;
    for (int32_t c = range.first; c <= range.last; ++c) {
        ClipGlyph glyph;
        glyph.code = CodeOf(doc, c);
        std::copy_n(Glyph(doc, c), kGlyphBytes, glyph.bytes.begin());
        // The Unicode table may be shorter than the font; glyphs past its end travel without
        // characters.
        if (static_cast<size_t>(c) < doc.Unicode.size())
            glyph.unicode = doc.Unicode[static_cast<size_t>(c)];
        clip.glyphs.push_back(glyph);
    }
    return clip;
}

std::string EncodeClip(const GlyphClip &clip)
{
    // The origin must hold no line break, since the reader takes exactly one line for it. An empty
    // origin still gets its line.
    std::string text = std::string(kHeader) + "\n" + clip.origin + "\n";
    for (const ClipGlyph &glyph : clip.glyphs) {
        text += std::to_string(glyph.code) + ' ';
        for (uint8_t byte : glyph.bytes)
            text += Hex(byte, 2);
        for (const std::u32string &mapping : glyph.unicode) {
            text += ' ';
            for (size_t i = 0; i < mapping.size(); ++i)
                text += (i ? "+" : "") + CodePointText(mapping[i]);
        }
        text += '\n';
    }
    return text;
}

bool DecodeClip(std::string_view text, GlyphClip &clip, std::string &error)
{
    clip = {};
    // Checked before the text is copied into the stream.
    if (text.size() > kMaxTextBytes) {
        error = "the glyphs on the clipboard take more than 1 MB, more than any font holds";
        return false;
    }
    std::istringstream in{std::string(text)};
    std::string line;
    if (!std::getline(in, line) || line != kHeader || !std::getline(in, clip.origin)) {
        error = "the clipboard holds no glyphs this program can read";
        return false;
    }
    int number = 2;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty())
            continue;
        ClipGlyph glyph;
        // The limit is tested first, so a 257th glyph is reported as too many even if its line is
        // damaged too.
        if (clip.glyphs.size() == kMaxClipGlyphs || !ParseGlyph(line, glyph)) {
            error = clip.glyphs.size() == kMaxClipGlyphs
                        ? "the clipboard holds more than " + std::to_string(kMaxClipGlyphs) + " glyphs"
                        : "line " + std::to_string(number) + " of the glyphs on the clipboard is damaged";
            // Drops the glyphs read so far, so the caller does not get half a clip.
            clip = {};
            return false;
        }
        clip.glyphs.push_back(glyph);
    }
    if (clip.glyphs.empty()) {
        error = "the clipboard holds no glyphs";
        return false;
    }
    return true;
}

std::string ClipHexRows(const GlyphClip &clip)
{
    std::string text;
    for (const ClipGlyph &glyph : clip.glyphs) {
        text += "0x" + Hex(static_cast<uint32_t>(glyph.code), 2) + ":";
        for (uint8_t byte : glyph.bytes)
            text += ' ' + Hex(byte, 2);
        text += '\n';
    }
    return text;
}

}  // namespace rastrel
