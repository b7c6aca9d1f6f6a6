/*
 * Resolves typed text to a glyph index by trying readings in a fixed order: hexadecimal after 0x,
 * a decimal number, then a single character, quoted or bare. Numbers go through ParseNumber and
 * then GlyphOfCode, which does the range check and words the refusal. A character goes through the
 * font's Unicode table if there is one, and otherwise joins the numbers in GlyphOfCode.
 */
#include "core/CodeLookup.h"

#include <algorithm>
#include <cstdio>

#include "core/Digits.h"
#include "core/Font.h"

namespace rastrel {

namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

std::u32string Trimmed(const std::u32string &text)
{
    size_t first = 0, last = text.size();
    while (first < last && IsSpace(text[first]))
        ++first;
    while (last > first && IsSpace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// Past every code a font has: a longer number is held as this.
constexpr int64_t kPastEveryCode = int64_t(1) << 40;

// A number of any length, held as at most kPastEveryCode; false when the
// text is not one.
bool ParseNumber(const std::u32string &digits, int base, int64_t &value)
{
    if (digits.empty())
        return false;
    value = 0;
    for (char32_t c : digits) {
        const int digit = DigitValue(c, base);
        if (digit < 0)
            return false;
        // Capping at every digit keeps the next multiplication far inside int64_t, so no length of
        // input can overflow.
        value = std::min(value * base + digit, kPastEveryCode);
    }
    return true;
}

// The digits typed, for a message about a number too long to hold.
std::string Narrow(const std::u32string &digits) { return std::string(digits.begin(), digits.end()); }

std::string Range(const FontDocument &doc)
{
    return std::to_string(CodeOf(doc, 0)) + "-" + std::to_string(CodeOf(doc, doc.ChrCount - 1));
}

bool GlyphOfCode(const FontDocument &doc, int64_t code, const std::u32string &typed, int32_t &glyph, std::string &error)
{
    // In a 96-character font code 65 gives glyph 65 - 32 = 33, while code 20 gives -12 and is
    // refused.
    const int64_t c = code - CodeOf(doc, 0);
    if (c < 0 || c >= doc.ChrCount) {
        // A capped value is no longer the number typed, so the message then quotes the text
        // itself; smaller ones are shown in decimal, 0x200 as 512.
        error = "the font has no character of code " + (code < kPastEveryCode ? std::to_string(code) : Narrow(typed)) +
                ": it holds the codes " + Range(doc);
        return false;
    }
    glyph = static_cast<int32_t>(c);
    return true;
}

}  // namespace

int32_t CodeOf(const FontDocument &doc, int32_t c) { return DefaultFirstCode(doc.ChrCount) + c; }

std::string CodePointText(char32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

bool FindCode(const FontDocument &doc, const std::u32string &typed, int32_t &glyph, std::string &error)
{
    // Blanks around a code are dropped, but a lone space is the character.
    std::u32string text = Trimmed(typed);
    // Exactly one space survives trimming; a tab or two spaces still counts as nothing typed.
    if (text.empty() && typed == U" ")
        text = typed;
    if (text.empty()) {
        error = "type a code (65 or 0x41) or a character";
        return false;
    }
    int64_t code = 0;
    if (text.size() > 2 && text[0] == U'0' && (text[1] == U'x' || text[1] == U'X')) {
        if (!ParseNumber(text.substr(2), 16, code)) {
            error = "a hexadecimal code has the digits 0-9 and A-F after 0x";
            return false;
        }
        return GlyphOfCode(doc, code, text, glyph, error);
    }
    // Text that fails as a number falls through, since it may be a quoted character; single digits
    // wait until the quotes have been looked at.
    if (text.size() > 1 && ParseNumber(text, 10, code))
        return GlyphOfCode(doc, code, text, glyph, error);
    // Only text loses its quotes; typed keeps them, which is how the digit test below tells '7'
    // from 7.
    if (text.size() == 3 && (text[0] == U'\'' || text[0] == U'"') && text[2] == text[0])
        text = text.substr(1, 1);
    if (text.size() != 1) {
        error = "a code is a number (65 or 0x41), or one character";
        return false;
    }
    // A lone digit is a code: "7" is code 7, "'7'" the character.
    if (typed.find(U'\'') == std::u32string::npos && typed.find(U'"') == std::u32string::npos &&
        ParseNumber(text, 10, code))
        return GlyphOfCode(doc, code, text, glyph, error);
    const char32_t wanted = text[0];
    if (!doc.Unicode.empty()) {
        // The lowest glyph wins when several map to the character, and a mapping of more than one
        // code point never matches.
        for (size_t c = 0; c < doc.Unicode.size() && c < static_cast<size_t>(doc.ChrCount); ++c)
            for (const std::u32string &mapping : doc.Unicode[c])
                if (mapping == std::u32string(1, wanted)) {
                    glyph = static_cast<int32_t>(c);
                    return true;
                }
        error = "no character of the font's Unicode table is " + CodePointText(wanted);
        return false;
    }
    // Without a table the character's own value is the code: A is 65, so glyph 33 of 96 or glyph
    // 65 of 256.
    return GlyphOfCode(doc, static_cast<int64_t>(wanted), text, glyph, error);
}

}  // namespace rastrel
