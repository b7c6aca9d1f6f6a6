// The C scanner: a lexer that splices lines and follows the preprocessor's
// conditional groups as a compiler given no -D flags does, and the arrays
// of the file's declarations as the numbers a compiler holds.

#include "formats/SourceConditions.h"
#include "formats/SourceScanner.h"
#include "formats/SourceScanning.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

namespace rastrel {

using namespace scanning;

namespace {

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

enum class Kind { Ident, Number, BadNumber, Text, Punct, End };

struct Token {
    Kind kind = Kind::End;
    std::string text;     // as written (identifier, number, punctuation)
    int64_t value = 0;    // Number
    std::string bytes;    // Text: the string's bytes
    std::string problem;  // Text: why its bytes are not what a compiler holds
    size_t line = 0;
    size_t uncertainLine = 0;  // of the #if whose group it may or may not lie in
};

// The bytes of code point `code` in UTF-8, a compiler's execution character
// set; false for one no string holds.
bool AppendUtf8(uint32_t code, std::string &bytes)
{
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return false;
    if (code < 0x80) {
        bytes.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        bytes.push_back(static_cast<char>(0xC0 | (code >> 6)));
        bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        bytes.push_back(static_cast<char>(0xE0 | (code >> 12)));
        bytes.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        bytes.push_back(static_cast<char>(0xF0 | (code >> 18)));
        bytes.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    return true;
}

// C's tokens, after its second phase: a backslash at a line's end joins the
// next line to it everywhere (comments, strings, names), and the line
// numbers said stay those of the file. Preprocessor lines are read with
// their comments removed; the groups of #if a compiler leaves out are left
// out, and what comes from a group no one can tell is marked.
class CLexer {
public:
    CLexer(const uint8_t *data, size_t size) : text_(WithoutMark(data, size)) { pos_ = PastSplices(0); }

    // The macros defined so far and the enum members declared, which the
    // sizes and values of C code may name.
    const ConditionalGroups &Groups() const { return groups_; }
    CConstants &Constants() { return constants_; }
    const CConstants &Constants() const { return constants_; }

    // The comments since the last call.
    std::string TakeComments() { return std::exchange(comments_, std::string()); }

    Token Next()
    {
        for (;;) {
            SkipSpace();
            Token token = Lex();
            if (token.kind == Kind::End || !groups_.Skipping())
                return token;
        }
    }

private:
    static constexpr size_t kMaxWord = 1024;
    static constexpr size_t kMaxDirective = 4096;

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Current() const { return AtEnd() ? '\0' : text_[pos_]; }

    // From `at`, past any backslash-newlines, counting them into `lines`.
    // As gcc, spaces and tabs between the backslash and the line's end are
    // no part of the line.
    size_t PastSplices(size_t at, size_t *lines = nullptr) const
    {
        while (at < text_.size() && text_[at] == '\\') {
            size_t next = at + 1;
            while (next < text_.size() && (text_[next] == ' ' || text_[next] == '\t'))
                ++next;
            if (next < text_.size() && text_[next] == '\r')
                ++next;
            if (next >= text_.size() || text_[next] != '\n')
                break;
            at = next + 1;
            if (lines)
                ++*lines;
        }
        return at;
    }

    // The character after the current one, across a splice.
    char Following() const
    {
        const size_t at = AtEnd() ? pos_ : PastSplices(pos_ + 1);
        return at < text_.size() ? text_[at] : '\0';
    }

    void Advance()
    {
        if (AtEnd())
            return;
        if (text_[pos_] == '\n')
            ++line_;
        pos_ = PastSplices(pos_ + 1, &line_);
    }

    void KeepComment(char c)
    {
        if (!groups_.Skipping() && comments_.size() < kMaxHeader)
            comments_.push_back(c);
    }

    Token Lex()
    {
        Token token;
        token.line = line_;
        token.uncertainLine = groups_.UncertainLine();
        if (AtEnd())
            return token;
        const char c = Current();
        if (IsIdentStart(c)) {
            token.kind = Take(IsIdentChar, token.text) ? Kind::Ident : Kind::BadNumber;
            if (Current() == '"' || Current() == '\'')
                LexPrefixed(token);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            const bool whole = Take([](char d) { return IsIdentChar(d) || d == '.'; }, token.text);
            token.kind = whole && ParseCNumber(token.text, token.value) ? Kind::Number : Kind::BadNumber;
        } else if (c == '\'') {
            const std::string body = Quoted('\'', token.problem);
            token.text = "'" + body.substr(0, 8) + "'";
            token.kind = body.size() == 1 && token.problem.empty() ? Kind::Number : Kind::BadNumber;
            token.value = body.empty() ? 0 : static_cast<unsigned char>(body[0]);
        } else if (c == '"') {
            token.kind = Kind::Text;
            token.bytes = Quoted('"', token.problem);
            token.text = "\"...\"";
        } else {
            token.kind = Kind::Punct;
            token.text = std::string(1, c);
            Advance();
        }
        return token;
    }

    // A literal after the name in `token` when the name is its prefix: u8"..."
    // holds the string's bytes, u"...", U"..." and L"..." wider characters no
    // byte array holds, R"(...)" (gcc's raw strings) its text as written.
    void LexPrefixed(Token &token)
    {
        const std::string prefix = token.text;
        const bool raw = !prefix.empty() && prefix.back() == 'R' && Current() == '"';
        const std::string kind = raw ? prefix.substr(0, prefix.size() - 1) : prefix;
        if (kind != "" && kind != "u8" && kind != "u" && kind != "U" && kind != "L")
            return;
        if (raw) {
            token.kind = Kind::Text;
            token.text = "R\"...\"";
            token.problem = "it is a raw string, which only gcc's GNU modes take";
            SkipRawString();
        } else if (Current() == '"') {
            token.kind = Kind::Text;
            token.text = prefix + "\"...\"";
            token.bytes = Quoted('"', token.problem);
        } else {
            std::string ignored;
            token.kind = Kind::BadNumber;
            token.text = prefix + "'" + Quoted('\'', ignored).substr(0, 8) + "'";
        }
        if (kind != "u8" && kind != "" && token.kind == Kind::Text)
            token.problem = "it is a string of " + kind + " characters, wider than the bytes of the array";
    }

    // Past R"delimiter( ... )delimiter", whose text no backslash joins or escapes.
    void SkipRawString()
    {
        constexpr size_t kMaxDelimiter = 16;
        const size_t open = text_.find('(', pos_ + 1);
        if (open == std::string_view::npos || open - pos_ - 1 > kMaxDelimiter) {
            Advance();
            return;
        }
        const std::string end = ")" + std::string(text_.substr(pos_ + 1, open - pos_ - 1)) + "\"";
        const size_t close = text_.find(end, open + 1);
        const size_t past = close == std::string_view::npos ? text_.size() : close + end.size();
        line_ += static_cast<size_t>(std::count(text_.begin() + pos_, text_.begin() + past, '\n'));
        pos_ = PastSplices(past);
    }

    // The characters `pred` takes, into `word`; false when there are more
    // than kMaxWord (the rest are passed over).
    template <typename Pred>
    bool Take(Pred pred, std::string &word)
    {
        bool whole = true;
        for (; !AtEnd() && pred(Current()); Advance()) {
            if (word.size() < kMaxWord)
                word.push_back(Current());
            else
                whole = false;
        }
        return whole;
    }

    // Past a comment at the current "/*" or "//", kept for the header when `keep`.
    void SkipComment(bool keep)
    {
        const bool block = Following() == '*';
        Advance();
        Advance();
        while (!AtEnd() && !(block ? Current() == '*' && Following() == '/' : Current() == '\n')) {
            if (keep)
                KeepComment(Current());
            Advance();
        }
        if (block && !AtEnd()) {
            Advance();
            Advance();
        }
        if (keep)
            KeepComment('\n');
    }

    bool AtComment() const { return Current() == '/' && (Following() == '/' || Following() == '*'); }

    // A preprocessor line from its '#' to its end, lines spliced and comments
    // (a /* comment may run on over later lines) made spaces, as a compiler
    // reads it; the groups it opens or closes are followed.
    void ReadDirective()
    {
        const size_t line = line_;
        std::string words;
        bool whole = true;
        auto put = [&](char c) {
            if (c == ' ' && (words.empty() || words.back() == ' '))
                return;
            if (words.size() < kMaxDirective)
                words.push_back(c);
            else
                whole = false;
        };
        if (Current() == '%')
            Advance();  // the digraph %: is a '#'
        Advance();
        while (!AtEnd() && Current() != '\n') {
            const char c = Current();
            if (AtComment()) {
                SkipComment(false);
                put(' ');
            } else if (c == '"' || c == '\'') {
                // A quoted name ("a//b.h") holds no comment; "\"" ends not at its escaped quote.
                put(c);
                Advance();
                while (!AtEnd() && Current() != c && Current() != '\n') {
                    const bool escape = Current() == '\\';
                    put(Current());
                    Advance();
                    if (escape && !AtEnd() && Current() != '\n') {
                        put(Current());
                        Advance();
                    }
                }
                if (Current() == c) {
                    put(c);
                    Advance();
                }
            } else {
                put(std::isspace(static_cast<unsigned char>(c)) ? ' ' : c);
                Advance();
            }
        }
        groups_.Directive(words, line, whole);
    }

    void SkipSpace()
    {
        while (!AtEnd()) {
            const char c = Current();
            if (c == '\n') {
                Advance();
                lineStart_ = true;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                Advance();
            } else if (AtComment()) {
                SkipComment(true);
            } else if ((c == '#' || (c == '%' && Following() == ':')) && lineStart_) {
                ReadDirective();
            } else {
                lineStart_ = false;
                return;
            }
        }
    }

    // The bytes of a quoted literal, escapes resolved; stops at the line's end.
    std::string Quoted(char quote, std::string &problem)
    {
        std::string bytes;
        Advance();
        while (!AtEnd() && Current() != quote && Current() != '\n') {
            const char c = Current();
            if (c == '?' && problem.empty() && pos_ + 2 < text_.size() && text_[pos_ + 1] == '?' &&
                std::string_view("=/'()!<>-").find(text_[pos_ + 2]) != std::string_view::npos)
                problem = "it holds the trigraph ??" + std::string(1, text_[pos_ + 2]) +
                          ", whose bytes depend on the C mode (-std=c11 reads it as one character, gnu11 as three)";
            Advance();
            std::string piece(1, c);
            if (c == '\\' && !AtEnd())
                piece = Escape(problem);
            if (bytes.size() <= kMaxArrayValues)
                bytes += piece;
        }
        if (Current() == quote)
            Advance();
        else if (problem.empty())
            problem = quote == '"' ? "a string is not closed on its line" : "a quote is not closed on its line";
        return bytes;
    }

    // After a backslash: the bytes the escape stands for, as gcc holds them.
    std::string Escape(std::string &problem)
    {
        const char c = Current();
        Advance();
        auto refuse = [&](const std::string &why) {
            if (problem.empty())
                problem = why;
            return std::string();
        };
        if (c >= '0' && c <= '7') {
            uint32_t value = static_cast<uint32_t>(c - '0');
            for (int n = 1; n < 3 && Current() >= '0' && Current() <= '7'; ++n, Advance())
                value = value * 8 + static_cast<uint32_t>(Current() - '0');
            if (value > 0xFF)
                return refuse("an octal escape holds " + std::to_string(value) + ", more than a byte");
            return std::string(1, static_cast<char>(value));
        }
        if (c == 'x' || c == 'u' || c == 'U') {
            // \x takes every hex digit that follows; \u four, \U eight.
            const size_t most = c == 'x' ? SIZE_MAX : c == 'u' ? 4 : 8;
            uint64_t value = 0;
            size_t digits = 0;
            for (; digits < most && std::isxdigit(static_cast<unsigned char>(Current())); ++digits, Advance())
                value = std::min<uint64_t>(value * 16 + static_cast<uint64_t>(DigitValue(Current())), 0xFFFFFFFF);
            if (digits == 0 || (c != 'x' && digits < most))
                return refuse(std::string("the escape \\") + c + " has too few hex digits");
            if (c == 'x') {
                if (value > 0xFF)
                    return refuse("a hex escape holds more than a byte");
                return std::string(1, static_cast<char>(value));
            }
            std::string bytes;
            // Below 0xA0 only $, @ and ` may be named so.
            if ((value < 0xA0 && value != 0x24 && value != 0x40 && value != 0x60) ||
                !AppendUtf8(static_cast<uint32_t>(value), bytes))
                return refuse(std::string("the escape \\") + c + " names no character a string may hold");
            return bytes;
        }
        switch (c) {
        case 'n': return "\n";
        case 't': return "\t";
        case 'r': return "\r";
        case 'a': return "\a";
        case 'b': return "\b";
        case 'f': return "\f";
        case 'v': return "\v";
        case 'e':
        case 'E': return "\x1b";  // gcc's escape character
        default: return std::string(1, c);
        }
    }

    std::string_view text_;
    std::string comments_;
    ConditionalGroups groups_;
    CConstants constants_;
    size_t pos_ = 0;
    size_t line_ = 1;
    bool lineStart_ = true;
};

bool IsPunct(const Token &t, char c) { return t.kind == Kind::Punct && t.text[0] == c; }

// The value of the tokens [from, to) as a compiler folds a constant
// expression, with the file's macros and enum members; unknown where they
// are no such expression or one Rastrel does not follow.
std::optional<int64_t> Fold(const CLexer &lexer, const std::vector<Token> &tokens, size_t from, size_t to)
{
    std::string text;
    for (size_t i = from; i < to; ++i) {
        const Token &t = tokens[i];
        if (t.kind != Kind::Number && t.kind != Kind::Ident && t.kind != Kind::Punct)
            return std::nullopt;
        // Operators of two characters ("<<") come as two tokens.
        if (i > from && !(t.kind == Kind::Punct && tokens[i - 1].kind == Kind::Punct))
            text += ' ';
        if (t.kind != Kind::Number) {
            text += t.text;
        } else if (t.text[0] == '\'') {
            // A character constant is an int of gcc's signed char: '\xff' is -1.
            text += "(" + std::to_string(t.value > 127 ? t.value - 256 : t.value) + ")";
        } else {
            const size_t digitsEnd = t.text.find_last_not_of("uUlL") + 1;
            if (t.text.find_first_of("uU", digitsEnd) != std::string::npos)
                return std::nullopt;  // unsigned arithmetic is not followed
            text += std::to_string(t.value);
        }
    }
    return lexer.Groups().ConstantValue(text, lexer.Constants());
}

bool IsQualifier(const std::string &word)
{
    static const char *const words[] = {"const",   "static",  "volatile",      "extern",
                                        "PROGMEM", "__flash", "__attribute__", "register"};
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// The type a typedef names and the sizes it adds: "typedef unsigned char
// glyph_t[8];" makes glyph_t "unsigned char" of 8.
struct TypeName {
    std::vector<std::string> words;
    std::vector<int64_t> sizes;
    size_t uncertainLine = 0;  // of the #if whose group may or may not declare it
};
using TypeNames = std::map<std::string, TypeName>;
constexpr size_t kMaxTypeNames = 256;

struct Declaration {
    std::string name;
    std::vector<std::string> words;  // of the type
    std::vector<int64_t> sizes;      // of each "[N]", 0 for "[]" or one not worked out
    std::vector<std::string> macros;
    size_t uncertainLine = 0;  // of a type name it uses that may or may not be declared so
};

// The tokens without C23 and C++ attributes ("[[maybe_unused]]"), which name nothing.
std::vector<Token> WithoutAttributes(const std::vector<Token> &tokens)
{
    std::vector<Token> kept;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (i + 1 < tokens.size() && IsPunct(tokens[i], '[') && IsPunct(tokens[i + 1], '[')) {
            size_t j = i + 2;
            while (j + 1 < tokens.size() && !(IsPunct(tokens[j], ']') && IsPunct(tokens[j + 1], ']')))
                ++j;
            i = j + 1;
            continue;
        }
        kept.push_back(tokens[i]);
    }
    return kept;
}

// The size of the "[...]" opening at `open`: a number, or an expression of
// the file's macros and enum members ("[FONT_CHARS * 8]"); 0 for "[]" or
// one not worked out.
int64_t DeclaredSize(const CLexer &lexer, const std::vector<Token> &statement, size_t open)
{
    size_t close = open + 1;
    for (int depth = 1; close < statement.size(); ++close) {
        depth += IsPunct(statement[close], '[') ? 1 : IsPunct(statement[close], ']') ? -1 : 0;
        if (depth == 0)
            break;
    }
    if (close >= statement.size() || close == open + 1)
        return 0;
    if (close == open + 2 && statement[open + 1].kind == Kind::Number)
        return statement[open + 1].value;
    return std::max<int64_t>(0, Fold(lexer, statement, open + 1, close).value_or(0));
}

// The declared name, its type words and sizes from the tokens in front of
// "=" (or of a typedef's ";"), a typedef's name read as its type.
Declaration Declare(const CLexer &lexer, const std::vector<Token> &statement, const TypeNames &typeNames)
{
    Declaration declaration;
    std::vector<std::string> words;
    bool bracket = false;  // past the first "[": the name is known, only calls follow
    int parens = 0;
    int brackets = 0;
    for (size_t i = 0; i < statement.size(); ++i) {
        const Token &t = statement[i];
        if (parens == 0 && brackets == 0 && IsPunct(t, '['))
            declaration.sizes.push_back(DeclaredSize(lexer, statement, i));
        if (parens == 0)
            brackets = std::max(0, brackets + (IsPunct(t, '[') ? 1 : IsPunct(t, ']') ? -1 : 0));
        if (IsPunct(t, '(')) {
            // A macro or attribute call: its name is no part of the declaration.
            if (parens++ == 0 && i > 0 && statement[i - 1].kind == Kind::Ident) {
                declaration.macros.push_back(statement[i - 1].text);
                if (!bracket && !words.empty() && words.back() == statement[i - 1].text)
                    words.pop_back();
            }
        } else if (IsPunct(t, ')')) {
            parens = std::max(0, parens - 1);
        } else if (parens == 0 && IsPunct(t, '[')) {
            bracket = true;  // the name is the word in front of the first bracket
        } else if (!bracket && parens == 0 && t.kind == Kind::Ident && !IsQualifier(t.text) && t.text != "typedef") {
            words.push_back(t.text);
        }
    }
    if (words.empty())
        return declaration;
    declaration.name = words.back();
    words.pop_back();
    for (const std::string &word : words) {
        const auto named = typeNames.find(word);
        if (named == typeNames.end()) {
            declaration.words.push_back(word);
            continue;
        }
        // An array of rows of the typedef's sizes, each after the array's own.
        declaration.words.insert(declaration.words.end(), named->second.words.begin(), named->second.words.end());
        declaration.sizes.insert(declaration.sizes.end(), named->second.sizes.begin(), named->second.sizes.end());
        if (named->second.uncertainLine != 0)
            declaration.uncertainLine = named->second.uncertainLine;
    }
    return declaration;
}

void RecordTypeName(const CLexer &lexer, const std::vector<Token> &statement, TypeNames &typeNames)
{
    const Declaration declaration = Declare(lexer, statement, typeNames);
    if (declaration.name.empty() || (typeNames.size() >= kMaxTypeNames && !typeNames.count(declaration.name)))
        return;
    size_t uncertainLine = declaration.uncertainLine;
    for (const Token &t : statement)
        if (t.uncertainLine != 0)
            uncertainLine = t.uncertainLine;
    typeNames[declaration.name] = {declaration.words, declaration.sizes, uncertainLine};
}

// The words in front of a declarator: "unsigned char" of "unsigned char n"
// or of "const unsigned char *p".
std::vector<Token> Specifiers(const std::vector<Token> &declaration)
{
    size_t end = 0;
    while (end < declaration.size() && !IsPunct(declaration[end], '[') && !IsPunct(declaration[end], '*'))
        ++end;
    std::vector<Token> words(declaration.begin(), declaration.begin() + static_cast<std::ptrdiff_t>(end));
    if (end < declaration.size() && IsPunct(declaration[end], '*'))
        return words;  // the name follows the '*'
    while (!words.empty() && words.back().kind != Kind::Ident)
        words.pop_back();
    if (!words.empty())
        words.pop_back();
    return words;
}

// The declaration of the last declarator of `statement` with the specifiers
// the declarators before it share: font in "unsigned char n = 0, font[8] =
// {...}" is unsigned char too. `specifiers` are those of the declarators
// already taken, empty at a declaration's start; they are kept for the next.
std::vector<Token> LastDeclarator(const std::vector<Token> &statement, std::vector<Token> &specifiers)
{
    size_t firstComma = statement.size(), lastComma = statement.size();
    int depth = 0;
    for (size_t i = 0; i < statement.size(); ++i) {
        const Token &t = statement[i];
        depth += IsPunct(t, '(') || IsPunct(t, '[') ? 1 : IsPunct(t, ')') || IsPunct(t, ']') ? -1 : 0;
        if (depth == 0 && IsPunct(t, ',')) {
            firstComma = std::min(firstComma, i);
            lastComma = i;
        }
    }
    if (lastComma == statement.size()) {
        specifiers = Specifiers(statement);
        return statement;
    }
    if (specifiers.empty())
        specifiers = Specifiers(
            std::vector<Token>(statement.begin(), statement.begin() + static_cast<std::ptrdiff_t>(firstComma)));
    std::vector<Token> declaration = specifiers;
    declaration.insert(declaration.end(), statement.begin() + static_cast<std::ptrdiff_t>(lastComma) + 1,
                       statement.end());
    return declaration;
}

// The declared name and its type words from the tokens in front of "=".
void NameDeclaration(const CLexer &lexer, const std::vector<Token> &statement, const TypeNames &typeNames,
                     SourceArray &array)
{
    const Declaration declaration = Declare(lexer, statement, typeNames);
    const std::vector<int64_t> &sizes = declaration.sizes;
    array.macros = declaration.macros;
    if (declaration.uncertainLine != 0)
        Refuse(array, "its type " + DependsOn(declaration.uncertainLine).substr(3));
    array.dimensions = sizes.size();
    for (int64_t size : sizes)
        array.sizes.push_back(size > 0 && size <= int64_t(kMaxArrayValues) ? static_cast<size_t>(size) : 0);
    if (sizes.size() >= 2 && sizes.back() > 0 && sizes.back() <= 4096)
        array.rowSize = static_cast<size_t>(sizes.back());
    // No array keeps more than kMaxArrayValues numbers: one declared larger
    // is refused, as no font of 8 x 8 glyphs is that large.
    size_t declared = sizes.empty() ? 0 : 1;
    for (int64_t size : sizes) {
        if (size <= 0) {
            declared = 0;
            break;
        }
        if (static_cast<uint64_t>(size) > kMaxArrayValues / declared) {
            declared = 0;
            Refuse(array, "it is declared to hold more than " + std::to_string(kMaxArrayValues) + " numbers");
            break;
        }
        declared *= static_cast<size_t>(size);
    }
    array.declaredValues = declared;
    array.declaredElements = declared > 0 ? static_cast<size_t>(sizes.front()) : 0;
    array.name = declaration.name;
    for (const std::string &word : declaration.words)
        array.type += (array.type.empty() ? "" : " ") + word;
}

// The byte an array of `signedBytes` stores for `value`: gcc's char, signed
// char and int8_t hold -1 as 0xff. Other values stay as they are, to be
// taken or refused as bytes.
int64_t Stored(int64_t value, bool signedBytes)
{
    return signedBytes && value >= -128 && value < 0 ? value + 256 : value;
}

// Whether a file's B8 is the binary byte macro: one it does not define (a
// header's), or one that gathers the bits of its digits ("0x##bits" masked
// and shifted). Another of the name ("0x##x" alone) is no binary number.
bool IsBinaryByteMacro(const std::optional<std::string> &body)
{
    return !body || body->find('&') != std::string::npos || body->find("HEX__") != std::string::npos;
}

// One element of a brace list. In an array of integers, a constant
// expression a compiler folds ("1 << 3", "(uint8_t)-1", "'A' + 1", a
// macro); else casts and a sign, then a number or a name.
void TakeElement(const CLexer &lexer, const std::vector<Token> &element, size_t index, bool integers,
                 SourceArray &array, size_t &valuesLeft)
{
    const bool signedBytes = integers && IsSignedByteType(array.type);
    auto binary = [](const Token &t) {
        return t.kind == Kind::Number && t.text.size() > 1 && t.text[0] == '0' &&
               (t.text[1] == 'b' || t.text[1] == 'B');
    };
    // A character constant alone is the byte it writes, as an array of bytes
    // stores it: '\xff' is 0xff, though as an int of signed char it is -1.
    if (element.size() == 1 && element[0].kind == Kind::Number && element[0].text[0] == '\'' &&
        IsByteType(array.type)) {
        AddValue(array, element[0].value, valuesLeft);
        return;
    }
    if (integers)
        if (const std::optional<int64_t> value = Fold(lexer, element, 0, element.size())) {
            if (std::any_of(element.begin(), element.end(), binary))
                array.binaryLiterals = true;
            AddValue(array, Stored(*value, signedBytes), valuesLeft);
            return;
        }
    size_t i = 0;
    while (i + 1 < element.size() && IsPunct(element[i], '(')) {
        int depth = 0;
        do {
            // A cast to bool keeps no number as it is.
            if (element[i].kind == Kind::Ident && (element[i].text == "bool" || element[i].text == "_Bool")) {
                std::string text;
                for (const Token &t : element)
                    text += t.text;
                NoteProblem(array, index, text, element.front().line);
                return;
            }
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
        if (binary(element[i]))
            array.binaryLiterals = true;
        AddValue(array, Stored(sign * element[i].value, signedBytes), valuesLeft);
        return;
    }
    int64_t bits = 0;
    if (i + 4 == element.size() && element[i].kind == Kind::Ident && element[i].text == kBinaryByteMacro &&
        IsBinaryByteMacro(lexer.Groups().MacroBody(kBinaryByteMacro)) && IsPunct(element[i + 1], '(') &&
        element[i + 2].text.size() <= 8 && IsPunct(element[i + 3], ')') && ParseDigits(element[i + 2].text, 2, bits)) {
        AddValue(array, Stored(sign * bits, signedBytes), valuesLeft);
        return;
    }
    std::string text;
    for (const Token &t : element)
        text += t.text;
    if (i + 1 == element.size() && element[i].kind == Kind::Ident && sign == 1) {
        if (array.names.size() < kMaxArrayNames)
            array.names.push_back(element[i].text);
        if (array.problem.empty())
            array.problem = NotANumber(index, text, element.front().line);
        return;
    }
    NoteProblem(array, index, text, element.front().line);
}

// The numbers a list in braces `depth` deep holds in an array of integers
// (the outer braces are 1 deep): of "[96][2][4]" 8 at 2, 4 at 3; 0 where a
// size is unknown.
size_t PartSize(const SourceArray &array, size_t depth)
{
    if (depth < 1 || depth > array.sizes.size())
        return 0;
    size_t numbers = 1;
    for (size_t i = depth - 1; i < array.sizes.size(); ++i) {
        if (array.sizes[i] == 0 || array.sizes[i] > kMaxArrayValues / numbers)
            return 0;
        numbers *= array.sizes[i];
    }
    return numbers;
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
        Refuse(array, "it holds " + std::to_string(outerLists) + what + ", more than the " +
                          std::to_string(array.declaredElements) + " declared");
    else if ((outerLists == 0 || array.dimensions == 1) && array.declaredValues > 0 &&
             array.values.size() > array.declaredValues && IsIntegerType(array.type))
        Refuse(array, "it holds " + std::to_string(array.values.size()) + " numbers, more than the " +
                          std::to_string(array.declaredValues) + " declared");
}

// The zeros a compiler puts after the numbers written into an array of
// integers: to the end of a row begun without braces of its own, and on to
// the declared size.
void FillAsDeclared(SourceArray &array, bool flatNumbers, size_t &valuesLeft)
{
    if (!array.problem.empty() || !IsIntegerType(array.type))
        return;
    size_t want = array.values.size();
    const size_t element = array.dimensions >= 2 ? PartSize(array, 2) : 0;
    if (element > 0 && flatNumbers)
        want = (want + element - 1) / element * element;
    want = std::max(want, array.declaredValues);
    while (array.values.size() < want && array.problem.empty())
        AddValue(array, 0, valuesLeft);
}

// From just after "{" to its "}": the elements, nested braces flattened. A
// row (a list in braces holding no list) shorter than the declared row size
// is filled with zeros, as a compiler fills it; a list that holds numbers and
// lists side by side (an array of structures) is no font, and said. In an
// array of integers, braces deeper than its sizes go around one number.
void TakeBraceList(CLexer &lexer, SourceArray &array, size_t &valuesLeft)
{
    struct List {
        size_t start;          // values before it
        bool nested = false;   // holds a list
        bool numbers = false;  // holds a number of its own
    };
    constexpr size_t kMaxDepth = 64;
    constexpr size_t kMaxElementTokens = 16;  // more than any number's casts and sign
    const bool integers = IsIntegerType(array.type) && array.dimensions > 0;
    std::vector<List> lists = {{array.values.size()}};
    std::vector<Token> element;
    size_t index = 0;
    int depth = 1;
    size_t outerLists = 0;  // the lists in the outer braces
    auto flush = [&] {
        if (!element.empty()) {
            TakeElement(lexer, element, ++index, integers, array, valuesLeft);
            if (depth <= static_cast<int>(kMaxDepth))
                lists.back().numbers = true;
        }
        element.clear();
    };
    for (Token t = lexer.Next(); t.kind != Kind::End; t = lexer.Next()) {
        if (t.uncertainLine != 0)
            Refuse(array, DependsOn(t.uncertainLine));
        if (IsPunct(t, '{')) {
            flush();
            outerLists += depth == 1 ? 1 : 0;
            if (++depth <= static_cast<int>(kMaxDepth)) {
                // Braces around one number hold a number, not a list.
                if (integers && static_cast<size_t>(depth) > array.dimensions)
                    lists.back().numbers = true;
                else
                    lists.back().nested = true;
                lists.push_back({array.values.size()});
            }
        } else if (IsPunct(t, '}')) {
            flush();
            if (depth <= static_cast<int>(kMaxDepth)) {
                const List list = lists.back();
                lists.pop_back();
                const size_t count = array.values.size() - list.start;
                const bool scalar = integers && static_cast<size_t>(depth) > array.dimensions;
                if (list.nested && list.numbers)
                    Refuse(array, "it holds numbers and lists in braces side by side, as an array of structures "
                                  "does");
                else if (scalar && (count != 1 || list.nested))
                    Refuse(array, "a list in braces on line " + std::to_string(t.line) + " holds " +
                                      std::to_string(count) + " numbers where the array holds one");
                else if (!scalar && depth >= 2) {
                    // A list holds the part of the array its depth names, the
                    // rest zeros; numbers without braces of their own fill it in order.
                    const size_t part = integers       ? PartSize(array, static_cast<size_t>(depth))
                                        : !list.nested ? array.rowSize
                                                       : 0;
                    if (part == 0 && integers && array.dimensions >= 3)
                        Refuse(array,
                               "a size of its " + std::to_string(array.dimensions) + " dimensions is not worked out");
                    else if (part > 0 && count > part)
                        Refuse(array, (static_cast<size_t>(depth) == array.dimensions || !integers ? "a row holds "
                                                                                                   : "a list holds ") +
                                          std::to_string(count) + " numbers, more than the " + std::to_string(part) +
                                          " declared");
                    else
                        for (size_t i = count; i < part && array.problemBesidesNames.empty(); ++i)
                            AddValue(array, 0, valuesLeft);
                }
                if (depth == 2)
                    AddElementSize(array, array.values.size() - list.start, valuesLeft);
            }
            if (--depth == 0) {
                array.elements = index;
                RefuseExcess(array, outerLists, lists.front().numbers);
                FillAsDeclared(array, outerLists == 0, valuesLeft);
                return;
            }
        } else if (IsPunct(t, ',')) {
            flush();
        } else if (element.size() < kMaxElementTokens) {
            element.push_back(t);
        } else {
            // An element longer than any number is none: said, not cut short.
            Token rest;
            rest.kind = Kind::BadNumber;
            rest.text = "...";
            rest.line = t.line;
            element.back() = rest;
        }
    }
    Refuse(array, "the file ends inside it");
}

// From just after an enum's "{" to its "}": each member's value as a
// compiler gives it (the one written, else one more than the last), kept
// for the sizes and values that name it. A member of a value not worked
// out, or in a group no one can tell, is left unknown, and so are those
// counted on from it.
void TakeEnum(CLexer &lexer)
{
    constexpr size_t kMaxConstants = 4096;
    constexpr size_t kMaxMemberTokens = 64;
    std::vector<Token> member;
    std::optional<int64_t> next = 0;
    int depth = 1;
    bool uncertain = false;
    auto flush = [&] {
        if (member.empty() || member.front().kind != Kind::Ident)
            return;
        const std::string name = member.front().text;
        std::optional<int64_t> value = next;
        if (member.size() > 1)
            value = IsPunct(member[1], '=') && member.size() <= kMaxMemberTokens ? Fold(lexer, member, 2, member.size())
                                                                                 : std::nullopt;
        CConstants &constants = lexer.Constants();
        if (value && !uncertain && (constants.size() < kMaxConstants || constants.count(name)))
            constants[name] = *value;
        else
            constants.erase(name);
        next = value && *value < INT32_MAX ? std::optional<int64_t>(*value + 1) : std::nullopt;
        member.clear();
        uncertain = false;
    };
    for (Token t = lexer.Next(); t.kind != Kind::End; t = lexer.Next()) {
        uncertain = uncertain || t.uncertainLine != 0;
        depth += IsPunct(t, '(') || IsPunct(t, '{') ? 1 : IsPunct(t, ')') || IsPunct(t, '}') ? -1 : 0;
        if (depth == 0)
            break;
        if (depth == 1 && IsPunct(t, ',')) {
            flush();
            member.clear();
        } else if (member.size() <= kMaxMemberTokens) {
            member.push_back(t);
        }
    }
    flush();
}

// Past the '}' that closes a block whose '{' was read, and no further: the
// token after it ("uint8_t" after a function's body, ',' after an
// initializer) belongs to what follows.
void SkipBlock(CLexer &lexer)
{
    for (int depth = 1; depth > 0;) {
        const Token t = lexer.Next();
        if (t.kind == Kind::End)
            return;
        depth += IsPunct(t, '{') ? 1 : IsPunct(t, '}') ? -1 : 0;
    }
}

// Past the start of an initializer the scanner does not keep (a plain
// variable's, a pointer's), or the token after one it kept (a string's):
// a block or a parenthesis is skipped whole, so a comma after it still
// separates the next declarator, which keeps the declaration's type; a
// semicolon ends the declaration.
void SkipInitializerStart(CLexer &lexer, const Token &t, std::vector<Token> &statement, std::vector<Token> &specifiers)
{
    if (IsPunct(t, '{')) {
        SkipBlock(lexer);
    } else if (IsPunct(t, '(')) {
        for (int depth = 1; depth > 0;) {
            const Token inner = lexer.Next();
            if (inner.kind == Kind::End || IsPunct(inner, ';'))
                return;  // unbalanced: what follows starts afresh
            depth += IsPunct(inner, '(') ? 1 : IsPunct(inner, ')') ? -1 : 0;
        }
    } else if (IsPunct(t, ',')) {
        statement.push_back(t);
    } else if (IsPunct(t, ';')) {
        specifiers.clear();
    }
}

}  // namespace

static SourceFile ScanCArrays(const uint8_t *data, size_t size);

// The line of the first "??/" at a line's end, which joins the next line to
// it in the C modes that read trigraphs and not in the others; 0 when none.
size_t TrigraphSpliceLine(std::string_view text)
{
    for (size_t at = text.find("?"
                               "?/");
         at != std::string_view::npos; at = text.find("?"
                                                      "?/",
                                                      at + 1)) {
        size_t end = at + 3;
        while (end < text.size() && (text[end] == ' ' || text[end] == '\t' || text[end] == '\r'))
            ++end;
        if (end >= text.size() || text[end] == '\n')
            return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + at, '\n'));
    }
    return 0;
}

SourceFile ScanC(const uint8_t *data, size_t size)
{
    SourceFile file = ScanCArrays(data, size);
    if (const size_t line = TrigraphSpliceLine(WithoutMark(data, size)))
        for (SourceArray &array : file.arrays)
            Refuse(array, "line " + std::to_string(line) +
                              " ends in the trigraph ?"
                              "?/, which joins the next line to it in some C modes and not "
                              "in others");
    return file;
}

// The arrays of ScanC, before what concerns the whole file.
static SourceFile ScanCArrays(const uint8_t *data, size_t size)
{
    SourceFile file;
    size_t valuesLeft = kMaxFileValues;
    CLexer lexer(data, size);
    TypeNames typeNames;
    std::vector<Token> statement;
    std::vector<Token> specifiers;  // of the declaration's declarators so far
    for (Token t = lexer.Next(); t.kind != Kind::End; t = lexer.Next()) {
        if (IsPunct(t, ';') || IsPunct(t, '{') || IsPunct(t, '}'))
            specifiers.clear();  // a declaration's end, or a block's (an initializer's braces are read below)
        if (IsPunct(t, ';')) {
            if (!statement.empty() && statement.front().kind == Kind::Ident && statement.front().text == "typedef")
                RecordTypeName(lexer, WithoutAttributes(statement), typeNames);
            statement.clear();
        } else if (IsPunct(t, '{')) {
            // extern "C" { and namespace NAME { hold declarations, read on;
            // any other block is a function body or a type's members.
            const bool wrapper =
                !statement.empty() && statement.front().kind == Kind::Ident &&
                (statement.front().text == "namespace" ||
                 (statement.front().text == "extern" && statement.size() == 2 && statement.back().kind == Kind::Text));
            const bool enumeration = std::any_of(statement.begin(), statement.end(), [](const Token &k) {
                return k.kind == Kind::Ident && k.text == "enum";
            });
            if (enumeration)
                TakeEnum(lexer);
            else if (!wrapper)
                SkipBlock(lexer);
            statement.clear();
        } else if (IsPunct(t, '}')) {
            statement.clear();  // the end of an extern "C" or namespace block
        } else if (IsPunct(t, '=') && !statement.empty()) {
            statement = WithoutAttributes(statement);
            if (statement.empty())
                continue;  // "[[attribute]] =": no declaration
            statement = LastDeclarator(statement, specifiers);
            if (statement.empty())
                continue;
            if (std::any_of(statement.begin(), statement.end(), [](const Token &k) { return IsPunct(k, '*'); }) &&
                std::none_of(statement.begin(), statement.end(), [](const Token &k) { return IsPunct(k, '['); })) {
                // A pointer ("const char *name = ..."): no array of its own.
                statement.clear();
                SkipInitializerStart(lexer, lexer.Next(), statement, specifiers);
                continue;
            }
            SourceArray array;
            array.header = LayoutRecord(lexer.TakeComments());
            array.line = statement.front().line;
            NameDeclaration(lexer, statement, typeNames, array);
            for (const Token &k : statement)
                if (k.uncertainLine != 0)
                    Refuse(array, DependsOn(k.uncertainLine));
            if (t.uncertainLine != 0)
                Refuse(array, DependsOn(t.uncertainLine));
            // "[]" of a string holds the zero that ends it too.
            const bool unsized = array.dimensions == 1 && statement.size() >= 2 &&
                                 IsPunct(statement[statement.size() - 2], '[') && IsPunct(statement.back(), ']');
            statement.clear();
            Token value = lexer.Next();
            if (IsPunct(value, '{')) {
                array.braced = true;
                TakeBraceList(lexer, array, valuesLeft);
            } else if (value.kind == Kind::Text) {
                while (value.kind == Kind::Text) {
                    if (!value.problem.empty())
                        Refuse(array,
                               "a string on line " + std::to_string(value.line) + " cannot be read: " + value.problem);
                    if (value.uncertainLine != 0)
                        Refuse(array, DependsOn(value.uncertainLine));
                    for (char c : value.bytes)
                        AddValue(array, static_cast<unsigned char>(c), valuesLeft);
                    value = lexer.Next();
                }
                if (unsized) {
                    AddValue(array, 0, valuesLeft);
                    array.stringEnd = true;
                } else if (array.dimensions == 1 && array.declaredValues > 0 &&
                           array.values.size() > array.declaredValues) {
                    Refuse(array, "its string holds " + std::to_string(array.values.size()) + " bytes, more than the " +
                                      std::to_string(array.declaredValues) + " declared");
                }
                FillAsDeclared(array, false, valuesLeft);
                SkipInitializerStart(lexer, value, statement, specifiers);
            } else {
                SkipInitializerStart(lexer, value, statement, specifiers);
                continue;  // a plain variable, no array
            }
            lexer.TakeComments();  // the glyphs' own comments
            if (file.arrays.size() < kMaxArrays && !array.name.empty())
                file.arrays.push_back(std::move(array));
            else if (!array.name.empty())
                file.arraysLeftOut = true;
        } else if (statement.size() < 64) {
            statement.push_back(t);
        }
    }
    return file;
}

}  // namespace rastrel
