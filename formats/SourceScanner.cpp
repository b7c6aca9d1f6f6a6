// The scanners' shared part: names and numbers, the budget each kept number
// and list counts against, the problems an array notes, its layout record.

#include "formats/SourceScanner.h"

#include "formats/SourceScanning.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

namespace rastrel {

namespace scanning {

void Refuse(SourceArray &array, const std::string &problem)
{
    if (array.problem.empty())
        array.problem = problem;
    if (array.problemBesidesNames.empty())
        array.problemBesidesNames = problem;
}

namespace {

// `valuesLeft` is what the whole file may still keep, so many large arrays
// cannot add up past a few megabytes. An element's size counts against it
// like a number, so lists of nothing ("{}, {}, ...") cannot grow either.
template <typename T>
void Keep(std::vector<T> &kept, T value, const char *what, SourceArray &array, size_t &valuesLeft)
{
    if (kept.size() < kMaxArrayValues && valuesLeft > 0) {
        kept.push_back(value);
        --valuesLeft;
    } else if (array.problemBesidesNames.empty()) {  // an array refused already needs no second message
        Refuse(array, valuesLeft == 0
                          ? "the file holds more than " + std::to_string(kMaxFileValues) + " numbers and lists in all"
                          : "it holds more than " + std::to_string(kMaxArrayValues) + " " + what);
    }
}

}  // namespace

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Lower(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'z' ? c - 'a' + 10 : 99;
}

// Digits in `base`, at most kMaxDigits of them (a byte never needs more).
bool ParseDigits(const std::string &digits, int base, int64_t &value)
{
    if (digits.empty() || digits.size() > kMaxDigits)
        return false;
    int64_t v = 0;
    for (char c : digits) {
        const int d = DigitValue(c);
        if (d >= base)
            return false;
        v = v * base + d;
        if (v > (int64_t(1) << 40))
            return false;
    }
    value = v;
    return true;
}

void AddValue(SourceArray &array, int64_t value, size_t &valuesLeft)
{
    Keep(array.values, value, "numbers", array, valuesLeft);
}

void AddElementSize(SourceArray &array, size_t size, size_t &valuesLeft)
{
    Keep(array.elementSizes, size, "lists", array, valuesLeft);
}

// The start of an element as a message may quote it: on one line, with any
// control character (a line break inside a quote) shown as a space.
std::string Quotable(const std::string &text)
{
    std::string quoted = text.substr(0, 32);
    for (char &c : quoted)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return quoted;
}

std::string NotANumber(size_t element, const std::string &text, size_t line)
{
    return "element " + std::to_string(element) + " (line " + std::to_string(line) + "), \"" + Quotable(text) +
           "\", is not a number";
}

void NoteProblem(SourceArray &array, size_t element, const std::string &text, size_t line)
{
    Refuse(array, NotANumber(element, text, line));
}

// Comment text as one line: the leaders of its lines ("*" of a block's
// continuation lines, ";" or "//" repeated) dropped and every run of blanks
// and line breaks made one space, so a record an editor or a formatter
// has reflowed reads as it was written.
std::string Flowed(const std::string &comments)
{
    std::string flowed;
    flowed.reserve(comments.size());
    bool lineStart = true;
    for (char c : comments) {
        if (c == '\n') {
            lineStart = true;
            c = ' ';
        } else if (lineStart && (c == '*' || c == ';' || c == '/')) {
            continue;
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            lineStart = false;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!flowed.empty() && flowed.back() != ' ')
                flowed.push_back(' ');
        } else {
            flowed.push_back(c);
        }
    }
    return flowed;
}

// Of the comments in front of an array, flowed, the part that may be
// Rastrel's record of its layout: from room for a name of 255 before its
// mark, at most kMaxRecord. No other comment is kept, and keeping every
// array's would let a file of many arrays with long comments keep megabytes.
std::string LayoutRecord(const std::string &comments)
{
    constexpr size_t kMaxRecord = 2048;
    constexpr size_t kBeforeMark = 320;  // "NAME: characters 65-90 of a 256-character font, "
    const std::string flowed = Flowed(comments);
    const size_t mark = flowed.find(kLayoutRecordMark);
    if (mark == std::string::npos)
        return std::string();
    const size_t from = mark - std::min(mark, kBeforeMark);
    return flowed.substr(from, kMaxRecord);
}

// Text without the UTF-8 byte order mark some editors put in front.
std::string_view WithoutMark(const uint8_t *data, size_t size)
{
    std::string_view text(reinterpret_cast<const char *>(data), size);
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.remove_prefix(3);
    return text;
}

std::string DependsOn(size_t line)
{
    return "it depends on the condition of line " + std::to_string(line) + ", which the file alone does not settle";
}

namespace {

// Whether one of the space-separated words of a C type is among `words`.
template <size_t N>
bool HasTypeWord(const std::string &type, const char *const (&words)[N])
{
    size_t start = 0;
    while (start < type.size()) {
        const size_t end = std::min(type.find(' ', start), type.size());
        const std::string_view word(type.data() + start, end - start);
        if (std::find(std::begin(words), std::end(words), word) != std::end(words))
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

// Whether a C type is a plain integer, whose array holds one number an
// element ("const uint8_t"), not a structure of several (GFXglyph).
bool IsIntegerType(const std::string &type)
{
    static const char *const words[] = {
        "char",    "short",  "int",      "long",          "signed",       "unsigned",     "byte",
        "uint8_t", "int8_t", "uint16_t", "int16_t",       "uint32_t",     "int32_t",      "uint64_t",
        "int64_t", "u8",     "BYTE",     "uint_least8_t", "uint_fast8_t", "int_least8_t", "int_fast8_t"};
    return HasTypeWord(type, words);
}

// Whether a C integer type is one of gcc's signed bytes: char (signed on
// the machines gcc is most built for), signed char, int8_t.
bool IsSignedByteType(const std::string &type)
{
    static const char *const bytes[] = {"char", "int8_t", "int_least8_t", "int_fast8_t"};
    static const char *const unsignedWord[] = {"unsigned"};
    return HasTypeWord(type, bytes) && !HasTypeWord(type, unsignedWord);
}

bool IsByteType(const std::string &type)
{
    static const char *const words[] = {"char", "int8_t",        "int_least8_t", "int_fast8_t",  "uint8_t",
                                        "u8",   "uint_least8_t", "BYTE",         "uint_fast8_t", "byte"};
    return HasTypeWord(type, words);
}

}  // namespace scanning

bool IsIntegerTypeName(const std::string &type) { return scanning::IsIntegerType(type); }

bool IsSignedByteTypeName(const std::string &type) { return scanning::IsSignedByteType(type); }

bool IsSourceText(const uint8_t *data, size_t size)
{
    return std::all_of(data, data + size, [](uint8_t byte) {
        return byte >= 0x20 || (byte >= '\t' && byte <= '\r') || byte == 0x1a;
    });
}

}  // namespace rastrel
