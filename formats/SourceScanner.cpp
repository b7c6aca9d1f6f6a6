#include "formats/SourceScanner.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace rastrel {

namespace {

constexpr size_t kMaxHeader = 1u << 16;
constexpr size_t kMaxCodeLine = 1u << 20;
constexpr size_t kMaxDigits = 40;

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

// `valuesLeft` is what the whole file may still keep, so many large arrays
// cannot add up past a few megabytes. An element's size counts against it
// like a number, so lists of nothing ("{}, {}, ...") cannot grow either.
template <typename T>
void Keep(std::vector<T> &kept, T value, const char *what, SourceArray &array, size_t &valuesLeft)
{
    if (kept.size() < kMaxArrayValues && valuesLeft > 0) {
        kept.push_back(value);
        --valuesLeft;
    } else if (array.problem.empty()) {
        array.problem = valuesLeft == 0
                            ? "the file holds more than " + std::to_string(kMaxFileValues) + " numbers and lists in all"
                            : "it holds more than " + std::to_string(kMaxArrayValues) + " " + what;
    }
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

void NoteProblem(SourceArray &array, size_t element, const std::string &text, size_t line)
{
    if (array.problem.empty())
        array.problem = "element " + std::to_string(element) + " (line " + std::to_string(line) + "), \"" +
                        Quotable(text) + "\", is not a number";
}

// --- C -----------------------------------------------------------------

// A C number: decimal, 0x, 0b, octal after 0, with u and l suffixes.
bool ParseCNumber(std::string text, int64_t &value)
{
    while (!text.empty() && (text.back() == 'u' || text.back() == 'U' || text.back() == 'l' || text.back() == 'L'))
        text.pop_back();
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return ParseDigits(text.substr(2), 16, value);
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B'))
        return ParseDigits(text.substr(2), 2, value);
    if (text.size() > 1 && text[0] == '0')
        return ParseDigits(text.substr(1), 8, value);
    return ParseDigits(text, 10, value);
}

// Text without the UTF-8 byte order mark some editors put in front.
std::string_view WithoutMark(const uint8_t *data, size_t size)
{
    std::string_view text(reinterpret_cast<const char *>(data), size);
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.remove_prefix(3);
    return text;
}

enum class Kind { Ident, Number, BadNumber, Text, Punct, End };

struct Token {
    Kind kind = Kind::End;
    std::string text;   // as written (identifier, number, punctuation)
    int64_t value = 0;  // Number
    std::string bytes;  // Text: the string's bytes
    size_t line = 0;
};

class CLexer {
public:
    CLexer(const uint8_t *data, size_t size) : text_(WithoutMark(data, size)) {}

    // The comments since the last call.
    std::string TakeComments() { return std::exchange(comments_, std::string()); }

    Token Next()
    {
        SkipSpace();
        Token token;
        token.line = line_;
        if (pos_ >= text_.size())
            return token;
        const char c = text_[pos_];
        if (IsIdentStart(c)) {
            token.kind = Kind::Ident;
            token.text = Take(IsIdentChar);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            token.text = Take([](char d) { return IsIdentChar(d) || d == '.'; });
            token.kind = ParseCNumber(token.text, token.value) ? Kind::Number : Kind::BadNumber;
        } else if (c == '\'') {
            const std::string body = Quoted('\'');
            token.text = "'" + body.substr(0, 8) + "'";
            token.kind = body.size() == 1 ? Kind::Number : Kind::BadNumber;
            token.value = body.empty() ? 0 : static_cast<unsigned char>(body[0]);
        } else if (c == '"') {
            token.kind = Kind::Text;
            token.bytes = Quoted('"');
            token.text = "\"...\"";
        } else {
            token.kind = Kind::Punct;
            token.text = std::string(1, c);
            ++pos_;
        }
        return token;
    }

private:
    template <typename Pred>
    std::string Take(Pred pred)
    {
        const size_t start = pos_;
        while (pos_ < text_.size() && pred(text_[pos_]))
            ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    void Keep(size_t start, size_t end)
    {
        if (comments_.size() < kMaxHeader)
            comments_.append(text_, start, std::min(end - start, kMaxHeader - comments_.size())).push_back('\n');
    }

    // The words of the preprocessor line at pos_, after its '#': "if 0".
    std::string Directive() const
    {
        const size_t end = std::min(text_.find('\n', pos_), text_.size());
        std::string words;
        for (size_t i = pos_ + 1; i < end && words.size() < 16; ++i) {
            const char c = text_[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                if (!words.empty() && words.back() != ' ')
                    words += ' ';
            } else {
                words += c;
            }
        }
        while (!words.empty() && words.back() == ' ')
            words.pop_back();
        return words;
    }

    // A preprocessor line, continued by a backslash at its end (LF or CR LF).
    void SkipDirective()
    {
        while (pos_ < text_.size() && text_[pos_] != '\n') {
            if (text_[pos_] == '\\' && (text_.compare(pos_ + 1, 1, "\n") == 0 || text_.compare(pos_ + 1, 2, "\r\n") == 0)) {
                ++line_;
                pos_ = text_.find('\n', pos_);
            }
            ++pos_;
        }
    }

    // After "#if 0": up to its #else, #elif or #endif, nested #ifs and all.
    void SkipDisabledBlock()
    {
        int depth = 0;
        while (pos_ < text_.size()) {
            const size_t lineEnd = std::min(text_.find('\n', pos_), text_.size());
            const size_t first = text_.find_first_not_of(" \t\r", pos_);
            if (first != std::string_view::npos && first < lineEnd && text_[first] == '#') {
                pos_ = first;
                const std::string directive = Directive();
                if (directive.rfind("if", 0) == 0)
                    ++depth;
                else if (depth == 0 && (directive == "endif" || directive.rfind("else", 0) == 0 ||
                                        directive.rfind("elif", 0) == 0))
                    return SkipDirective();
                else if (directive == "endif")
                    --depth;
            }
            pos_ = lineEnd;
            if (pos_ < text_.size()) {
                ++pos_;
                ++line_;
            }
        }
    }

    void SkipSpace()
    {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
                lineStart_ = true;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (text_.compare(pos_, 2, "//") == 0) {
                const size_t end = std::min(text_.find('\n', pos_), text_.size());
                Keep(pos_ + 2, end);
                pos_ = end;
            } else if (text_.compare(pos_, 2, "/*") == 0) {
                const size_t close = text_.find("*/", pos_ + 2);
                const size_t end = close == std::string::npos ? text_.size() : close;
                Keep(pos_ + 2, end);
                line_ += static_cast<size_t>(std::count(text_.begin() + static_cast<long>(pos_),
                                                        text_.begin() + static_cast<long>(end), '\n'));
                pos_ = close == std::string::npos ? end : end + 2;
            } else if (c == '#' && lineStart_) {
                const bool disabled = Directive() == "if 0";
                SkipDirective();
                if (disabled)
                    SkipDisabledBlock();
            } else {
                lineStart_ = false;
                return;
            }
        }
    }

    // The bytes of a quoted literal, escapes resolved; stops at the line's end.
    std::string Quoted(char quote)
    {
        std::string bytes;
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != quote && text_[pos_] != '\n') {
            char c = text_[pos_++];
            if (c == '\\' && pos_ < text_.size())
                c = Escape();
            if (bytes.size() <= kMaxArrayValues)
                bytes.push_back(c);
        }
        if (pos_ < text_.size() && text_[pos_] == quote)
            ++pos_;
        return bytes;
    }

    char Escape()
    {
        const char c = text_[pos_++];
        int base = 0;
        size_t most = 0;
        if (c >= '0' && c <= '7') {
            --pos_;
            base = 8;
            most = 3;
        } else if (c == 'x') {
            base = 16;
            most = 2;
        } else {
            switch (c) {
            case 'n': return '\n';
            case 't': return '\t';
            case 'r': return '\r';
            case '0': return '\0';
            case 'a': return '\a';
            case 'b': return '\b';
            case 'f': return '\f';
            case 'v': return '\v';
            default: return c;
            }
        }
        int value = 0;
        for (size_t n = 0; n < most && pos_ < text_.size() && DigitValue(text_[pos_]) < base; ++n)
            value = value * base + DigitValue(text_[pos_++]);
        return static_cast<char>(value & 0xff);
    }

    std::string_view text_;
    std::string comments_;
    size_t pos_ = 0;
    size_t line_ = 1;
    bool lineStart_ = true;
};

bool IsPunct(const Token &t, char c) { return t.kind == Kind::Punct && t.text[0] == c; }

bool IsQualifier(const std::string &word)
{
    static const char *const words[] = {"const", "static", "volatile", "extern", "PROGMEM", "__flash", "__attribute__",
                                        "register"};
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// The declared name and its type words from the tokens in front of "=".
void NameDeclaration(const std::vector<Token> &statement, SourceArray &array)
{
    std::vector<std::string> words;
    bool bracket = false;  // past the first "[": the name is known, only calls follow
    int parens = 0;
    std::vector<int64_t> sizes;  // of each "[N]", 0 for "[]" or one not a number
    for (size_t i = 0; i < statement.size(); ++i) {
        const Token &t = statement[i];
        if (parens == 0 && IsPunct(t, '['))
            sizes.push_back(i + 2 < statement.size() && statement[i + 1].kind == Kind::Number &&
                                    IsPunct(statement[i + 2], ']')
                                ? statement[i + 1].value
                                : 0);
        if (IsPunct(t, '(')) {
            // A macro or attribute call: its name is no part of the declaration.
            if (parens++ == 0 && i > 0 && statement[i - 1].kind == Kind::Ident) {
                array.macros.push_back(statement[i - 1].text);
                if (!bracket && !words.empty() && words.back() == statement[i - 1].text)
                    words.pop_back();
            }
        } else if (IsPunct(t, ')')) {
            parens = std::max(0, parens - 1);
        } else if (parens == 0 && IsPunct(t, '[')) {
            bracket = true;  // the name is the word in front of the first bracket
        } else if (!bracket && parens == 0 && t.kind == Kind::Ident && !IsQualifier(t.text)) {
            words.push_back(t.text);
        }
    }
    if (sizes.size() >= 2 && sizes.back() > 0 && sizes.back() <= 4096)
        array.rowSize = static_cast<size_t>(sizes.back());
    // No array keeps more than kMaxArrayValues numbers, so a larger size can
    // never be exceeded and is left unknown.
    size_t declared = sizes.empty() ? 0 : 1;
    for (int64_t size : sizes) {
        if (size <= 0 || static_cast<uint64_t>(size) > kMaxArrayValues / declared) {
            declared = 0;
            break;
        }
        declared *= static_cast<size_t>(size);
    }
    array.declaredValues = declared;
    array.declaredElements = declared > 0 ? static_cast<size_t>(sizes.front()) : 0;
    if (words.empty())
        return;
    array.name = words.back();
    words.pop_back();
    for (const std::string &word : words)
        array.type += (array.type.empty() ? "" : " ") + word;
}

// One element of a brace list: casts and a sign, then a number or a name.
void TakeElement(const std::vector<Token> &element, size_t index, SourceArray &array, size_t &valuesLeft)
{
    size_t i = 0;
    while (i + 1 < element.size() && IsPunct(element[i], '(')) {
        int depth = 0;
        do {
            depth += IsPunct(element[i], '(') ? 1 : IsPunct(element[i], ')') ? -1 : 0;
            ++i;
        } while (i < element.size() && depth > 0);
    }
    int64_t sign = 1;
    if (i < element.size() && (IsPunct(element[i], '-') || IsPunct(element[i], '+'))) {
        sign = IsPunct(element[i], '-') ? -1 : 1;
        ++i;
    }
    if (i + 1 == element.size() && element[i].kind == Kind::Number) {
        const std::string &text = element[i].text;
        if (text.size() > 1 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B'))
            array.binaryLiterals = true;
        AddValue(array, sign * element[i].value, valuesLeft);
        return;
    }
    int64_t bits = 0;
    if (i + 4 == element.size() && element[i].kind == Kind::Ident && element[i].text == kBinaryByteMacro &&
        IsPunct(element[i + 1], '(') && element[i + 2].text.size() <= 8 && IsPunct(element[i + 3], ')') &&
        ParseDigits(element[i + 2].text, 2, bits)) {
        AddValue(array, sign * bits, valuesLeft);
        return;
    }
    if (i + 1 == element.size() && element[i].kind == Kind::Ident && sign == 1 && array.names.size() < kMaxArrayNames)
        array.names.push_back(element[i].text);
    std::string text;
    for (const Token &t : element)
        text += t.text;
    NoteProblem(array, index, text, element.front().line);
}

// Whether a C type is a plain integer, whose array holds one number an
// element ("const uint8_t"), not a structure of several (GFXglyph).
bool IsIntegerType(const std::string &type)
{
    static const char *const words[] = {"char",     "short",    "int",           "long",        "signed",
                                        "unsigned", "byte",     "uint8_t",       "int8_t",      "uint16_t",
                                        "int16_t",  "uint32_t", "int32_t",       "uint64_t",    "int64_t",
                                        "u8",       "BYTE",     "uint_least8_t", "uint_fast8_t"};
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

// More elements than the declared sizes hold, which a compiler refuses: an
// extra row is no glyph of the array. The outer braces' elements are
// counted where each is a list of its own (a row, a structure); numbers
// without inner braces only where an element is one number.
void RefuseExcess(SourceArray &array, size_t outerLists, bool outerNumbers)
{
    if (!array.problem.empty())
        return;
    const char *what = array.rowSize > 0 ? " rows" : " entries";
    if (!outerNumbers && array.declaredElements > 0 && outerLists > array.declaredElements)
        array.problem = "it holds " + std::to_string(outerLists) + what + ", more than the " +
                        std::to_string(array.declaredElements) + " declared";
    else if (outerLists == 0 && array.declaredValues > 0 && array.values.size() > array.declaredValues &&
             IsIntegerType(array.type))
        array.problem = "it holds " + std::to_string(array.values.size()) + " numbers, more than the " +
                        std::to_string(array.declaredValues) + " declared";
}

// From just after "{" to its "}": the elements, nested braces flattened. A
// row (a list in braces holding no list) shorter than the declared row size
// is filled with zeros, as a compiler fills it; a list that holds numbers and
// lists side by side (an array of structures) is no font, and said.
void TakeBraceList(CLexer &lexer, SourceArray &array, size_t &valuesLeft)
{
    struct List {
        size_t start;         // values before it
        bool nested = false;  // holds a list
        bool numbers = false;  // holds a number of its own
    };
    constexpr size_t kMaxDepth = 64;
    std::vector<List> lists = {{array.values.size()}};
    std::vector<Token> element;
    size_t index = 0;
    int depth = 1;
    size_t outerLists = 0;  // the lists in the outer braces
    auto flush = [&] {
        if (!element.empty()) {
            TakeElement(element, ++index, array, valuesLeft);
            if (depth <= static_cast<int>(kMaxDepth))
                lists.back().numbers = true;
        }
        element.clear();
    };
    for (Token t = lexer.Next(); t.kind != Kind::End; t = lexer.Next()) {
        if (IsPunct(t, '{')) {
            flush();
            outerLists += depth == 1 ? 1 : 0;
            if (++depth <= static_cast<int>(kMaxDepth)) {
                lists.back().nested = true;
                lists.push_back({array.values.size()});
            }
        } else if (IsPunct(t, '}')) {
            flush();
            if (depth <= static_cast<int>(kMaxDepth)) {
                const List list = lists.back();
                lists.pop_back();
                const size_t count = array.values.size() - list.start;
                if (list.nested && list.numbers && array.problem.empty())
                    array.problem = "it holds numbers and lists in braces side by side, as an array of structures "
                                    "does";
                else if (depth >= 2 && !list.nested && array.rowSize > 0 && count > array.rowSize &&
                         array.problem.empty())
                    array.problem = "a row holds " + std::to_string(count) + " numbers, more than the " +
                                    std::to_string(array.rowSize) + " declared";
                else if (depth >= 2 && !list.nested && array.rowSize > 0)
                    for (size_t i = count; i < array.rowSize; ++i)
                        AddValue(array, 0, valuesLeft);
                if (depth == 2)
                    AddElementSize(array, array.values.size() - list.start, valuesLeft);
            }
            if (--depth == 0) {
                RefuseExcess(array, outerLists, lists.front().numbers);
                return;
            }
        } else if (IsPunct(t, ',')) {
            flush();
        } else if (element.size() < 16) {
            element.push_back(t);
        }
    }
    if (array.problem.empty())
        array.problem = "the file ends inside it";
}

void SkipBlock(CLexer &lexer)
{
    int depth = 1;
    for (Token t = lexer.Next(); t.kind != Kind::End && depth > 0; t = lexer.Next())
        depth += IsPunct(t, '{') ? 1 : IsPunct(t, '}') ? -1 : 0;
}

// --- Assembler -------------------------------------------------------------

bool IsDataDirective(const std::string &word)
{
    static const char *const words[] = {".byte", ".byt", "db", ".db", "defb", ".defb", "!byte", "!by", "!8", "!08",
                                        "dc.b", ".dc.b", "fcb", ".fcb", "byte", "dfb", ".dfb"};
    const std::string lower = Lower(word);
    return std::find(std::begin(words), std::end(words), lower) != std::end(words);
}

// Words that begin a line in the first column without being a label.
bool IsOtherDirective(const std::string &word)
{
    static const char *const words[] = {"section", "segment", "global", "globl", "org", "align", "include", "incbin",
                                        "export", "import", "extern", "public", "end", "equ", "bits", "cpu"};
    const std::string lower = Lower(word);
    return std::find(std::begin(words), std::end(words), lower) != std::end(words);
}

// An assembler number: decimal, 0x and $ hexadecimal, 0ffh, 0b and %
// binary, 0101b, and a quoted character.
bool ParseAsmNumber(const std::string &text, int64_t &value)
{
    if (text.size() == 3 && text[0] == '\'' && text[2] == '\'') {
        value = static_cast<unsigned char>(text[1]);
        return true;
    }
    if (text.empty())
        return false;
    const char last = static_cast<char>(std::tolower(static_cast<unsigned char>(text.back())));
    const std::string body = text.substr(0, text.size() - 1);
    if (text[0] == '$')
        return ParseDigits(text.substr(1), 16, value);
    if (text[0] == '%')
        return ParseDigits(text.substr(1), 2, value);
    if (!std::isdigit(static_cast<unsigned char>(text[0])))
        return false;
    if (last == 'h')
        return ParseDigits(body, 16, value);
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return ParseDigits(text.substr(2), 16, value);
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B') && ParseDigits(text.substr(2), 2, value))
        return true;
    if (last == 'b')
        return ParseDigits(body, 2, value);
    return ParseDigits(text, 10, value);
}

std::string Trim(const std::string &text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

// The line without its comments; `inBlock` carries a /* comment across
// lines. What it keeps is bounded whatever the line's length: code up to
// kMaxCodeLine (`cut` says more was left out), comments up to kMaxHeader.
std::string StripComments(std::string_view line, bool &inBlock, std::string &comment, bool &cut)
{
    std::string code;
    auto keepCode = [&](std::string_view part) {
        const size_t room = kMaxCodeLine - std::min(code.size(), kMaxCodeLine);
        if (part.size() > room && part.find_first_not_of(" \t\r\f\v", room) != std::string_view::npos)
            cut = true;  // blanks past the limit are no loss
        code.append(part.substr(0, room));
    };
    auto keepComment = [&](std::string_view part) {
        comment.append(part.substr(0, kMaxHeader - std::min(comment.size(), kMaxHeader))).push_back('\n');
    };
    size_t i = 0;
    while (i < line.size()) {
        if (inBlock) {
            const size_t close = line.find("*/", i);
            keepComment(line.substr(i, close == std::string_view::npos ? std::string_view::npos : close - i));
            if (close == std::string_view::npos)
                return code;
            inBlock = false;
            i = close + 2;
        } else if (line.compare(i, 2, "/*") == 0) {
            inBlock = true;
            i += 2;
        } else if (line[i] == '\'' && i + 2 < line.size() && line[i + 2] == '\'') {
            keepCode(line.substr(i, 3));  // a quoted character, perhaps ';'
            i += 3;
        } else if (line[i] == ';' || line.compare(i, 2, "//") == 0) {
            keepComment(line.substr(i + (line[i] == ';' ? 1 : 2)));
            return code;
        } else {
            // Up to the next character that may start a quote or a comment.
            const size_t next = std::min(line.find_first_of("/;'", i + 1), line.size());
            keepCode(line.substr(i, next - i));
            i = next;
        }
    }
    return code;
}

std::string FirstWord(const std::string &text, size_t &end)
{
    end = 0;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
        ++end;
    return text.substr(0, end);
}

bool IsLabelWord(const std::string &word)
{
    if (word.empty() || !(IsIdentStart(word[0]) || word[0] == '.' || word[0] == '@'))
        return false;
    return std::all_of(word.begin() + 1, word.end(), [](char c) { return IsIdentChar(c) || c == '.'; });
}

}  // namespace

bool IsSourceText(const uint8_t *data, size_t size)
{
    return std::all_of(data, data + size, [](uint8_t byte) {
        return byte >= 0x20 || (byte >= '\t' && byte <= '\r') || byte == 0x1a;
    });
}

SourceFile ScanC(const uint8_t *data, size_t size)
{
    SourceFile file;
    size_t valuesLeft = kMaxFileValues;
    CLexer lexer(data, size);
    std::vector<Token> statement;
    for (Token t = lexer.Next(); t.kind != Kind::End; t = lexer.Next()) {
        if (IsPunct(t, ';')) {
            statement.clear();
        } else if (IsPunct(t, '{')) {
            // extern "C" { and namespace NAME { hold declarations, read on;
            // any other block is a function body or a type's members.
            const bool wrapper = !statement.empty() && statement.front().kind == Kind::Ident &&
                                 (statement.front().text == "namespace" ||
                                  (statement.front().text == "extern" && statement.size() == 2 &&
                                   statement.back().kind == Kind::Text));
            if (!wrapper)
                SkipBlock(lexer);
            statement.clear();
        } else if (IsPunct(t, '}')) {
            statement.clear();  // the end of an extern "C" or namespace block
        } else if (IsPunct(t, '=') && !statement.empty() &&
                   std::any_of(statement.begin(), statement.end(), [](const Token &k) { return IsPunct(k, '*'); }) &&
                   std::none_of(statement.begin(), statement.end(), [](const Token &k) { return IsPunct(k, '['); })) {
            // A pointer ("const char *name = ..."): no array of its own.
            statement.clear();
            if (IsPunct(lexer.Next(), '{'))
                SkipBlock(lexer);
        } else if (IsPunct(t, '=') && !statement.empty()) {
            SourceArray array;
            array.header = lexer.TakeComments();
            array.line = statement.front().line;
            NameDeclaration(statement, array);
            statement.clear();
            Token value = lexer.Next();
            if (IsPunct(value, '{')) {
                array.braced = true;
                TakeBraceList(lexer, array, valuesLeft);
            } else if (value.kind == Kind::Text) {
                while (value.kind == Kind::Text) {
                    for (char c : value.bytes)
                        AddValue(array, static_cast<unsigned char>(c), valuesLeft);
                    value = lexer.Next();
                }
                if (IsPunct(value, '{'))
                    SkipBlock(lexer);
            } else {
                if (IsPunct(value, '{'))
                    SkipBlock(lexer);
                continue;  // a plain variable, no array
            }
            lexer.TakeComments();  // the glyphs' own comments
            if (file.arrays.size() < kMaxArrays && !array.name.empty())
                file.arrays.push_back(std::move(array));
        } else if (statement.size() < 64) {
            statement.push_back(t);
        }
    }
    return file;
}

SourceFile ScanAsm(const uint8_t *data, size_t size)
{
    SourceFile file;
    size_t valuesLeft = kMaxFileValues;
    const std::string_view text = WithoutMark(data, size);
    bool inBlock = false;
    bool listOpen = false;  // the last array still takes data lines
    std::string comments;   // of the lines without code since the last list began
    auto startList = [&](size_t line) {
        file.arrays.emplace_back();
        file.arrays.back().line = line;
        file.arrays.back().header = std::exchange(comments, std::string());
        listOpen = true;
    };
    size_t lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        std::string comment;
        bool cut = false;
        // A line starting "*" (6502 and 68000 assemblers) or "#" (comments
        // and the C preprocessor in .S files) holds no data.
        const bool commentLine = !inBlock && !raw.empty() && (raw[0] == '*' || raw[0] == '#');
        std::string code = commentLine ? std::string() : StripComments(raw, inBlock, comment, cut);
        if (commentLine)
            comment = std::string(raw.substr(1, kMaxHeader)) + "\n";
        if (cut) {
            // No assembler takes such a line; it ends the list it is in.
            if (listOpen && file.arrays.back().problem.empty())
                file.arrays.back().problem =
                    "line " + std::to_string(lineNumber) + " is longer than " + std::to_string(kMaxCodeLine) + " bytes";
            listOpen = false;
            continue;
        }
        if (Trim(code).empty()) {
            if (comments.size() < kMaxHeader)
                comments += comment.substr(0, kMaxHeader - comments.size());
            continue;
        }

        // A label: "name:" anywhere in front, or a bare word in the first column.
        size_t wordEnd = 0;
        std::string word = FirstWord(Trim(code), wordEnd);
        const bool firstColumn = !std::isspace(static_cast<unsigned char>(code[0]));
        std::string label;
        const bool numbered = word.size() > 1 && word.back() == ':' &&
                              std::all_of(word.begin(), word.end() - 1, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        if (numbered || (word.size() > 1 && word.back() == ':' && IsLabelWord(word.substr(0, word.size() - 1)))) {
            label = word.substr(0, word.size() - 1);
        } else if (firstColumn && IsIdentStart(word[0]) && IsLabelWord(word) && !IsDataDirective(word) &&
                   !IsOtherDirective(word)) {
            label = word;
        }
        // A local label ("@b:", ".b:", "1:") inside a byte list is a place in
        // it, not a list of its own.
        const bool local = !label.empty() && (label[0] == '@' || label[0] == '.' ||
                                              std::isdigit(static_cast<unsigned char>(label[0])));
        if (local && listOpen) {
            code = Trim(Trim(code).substr(wordEnd));
            if (code.empty())
                continue;
            word = FirstWord(code, wordEnd);
        } else if (!label.empty()) {
            code = Trim(Trim(code).substr(wordEnd));
            // A label with no bytes yet, then this one: the bytes are this one's.
            const bool reuse = listOpen && !file.arrays.empty() && file.arrays.back().values.empty() &&
                               file.arrays.back().problem.empty();
            const bool started = !reuse && file.arrays.size() < kMaxArrays;
            if (started)
                startList(lineNumber);
            if (reuse || started)
                file.arrays.back().name = label;
            else
                listOpen = false;  // past the limit: this label's bytes are not kept
            if (code.empty())
                continue;
            word = FirstWord(code, wordEnd);
        } else {
            code = Trim(code);
        }

        if (!IsDataDirective(word)) {
            listOpen = false;  // any other line ends a byte list
            continue;
        }
        if (!listOpen) {
            if (file.arrays.size() >= kMaxArrays)
                continue;
            startList(lineNumber);
        }
        SourceArray &array = file.arrays.back();
        const std::string list = code.substr(wordEnd);
        size_t from = 0;
        while (from <= list.size()) {
            size_t comma = list.find(',', from);
            if (comma == std::string::npos)
                comma = list.size();
            const std::string item = Trim(list.substr(from, comma - from));
            int64_t value = 0;
            if (ParseAsmNumber(item, value))
                AddValue(array, value, valuesLeft);
            else
                NoteProblem(array, array.values.size() + 1, item, lineNumber);
            from = comma + 1;
        }
    }
    file.arrays.erase(std::remove_if(file.arrays.begin(), file.arrays.end(),
                                     [](const SourceArray &a) { return a.values.empty() && a.problem.empty(); }),
                      file.arrays.end());
    return file;
}

const SourceArray *FindArray(const SourceFile &file, const std::string &name)
{
    for (const SourceArray &array : file.arrays)
        if (name.empty() || array.name == name)
            return &array;
    return nullptr;
}

}  // namespace rastrel
