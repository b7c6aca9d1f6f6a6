// The assembler scanner: each label's byte lists in the dialects of the
// 6502, Z80, 68000, AVR and x86 assemblers, with their conditional groups.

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

bool IsDataDirective(const std::string &word)
{
    static const char *const words[] = {".byte", ".byt", "db",    ".db", "defb", ".defb", "!byte", "!by", "!8",
                                        "!08",   "dc.b", ".dc.b", "fcb", ".fcb", "byte",  "dfb",   ".dfb"};
    const std::string lower = Lower(word);
    return std::find(std::begin(words), std::end(words), lower) != std::end(words);
}

// Words that begin a line in the first column without being a label.
bool IsOtherDirective(const std::string &word)
{
    static const char *const words[] = {"section", "segment", "global", "globl",  "org", "align", "include", "incbin",
                                        "export",  "import",  "extern", "public", "end", "equ",   "bits",    "cpu"};
    const std::string lower = Lower(word);
    return std::find(std::begin(words), std::end(words), lower) != std::end(words);
}

// An assembler number: decimal, 0x and $ hexadecimal, 0ffh, 0b and %
// binary, 0101b, and a quoted character.
// How an assembler file writes a number with a leading zero ("010"): octal
// in the GNU assembler, decimal in most others; unknown when the file
// shows neither.
enum class LeadingZero { Octal, Decimal, Unknown };

// The GNU assembler's directives: a file using one is read as that assembler reads it.
bool LooksLikeGas(std::string_view text)
{
    static const char *const words[] = {".section", ".data",   ".text", ".globl", ".global", ".p2align",
                                        ".balign",  ".rodata", ".type", ".size",  ".long",   ".quad"};
    for (const char *word : words)
        for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
            const size_t after = at + std::string_view(word).size();
            if ((at == 0 || std::isspace(static_cast<unsigned char>(text[at - 1]))) &&
                (after == text.size() || std::isspace(static_cast<unsigned char>(text[after]))))
                return true;
        }
    return false;
}

// Whether the file is written for the C preprocessor (a .S file): one of
// its lines #defines or #includes. Only then are its #if lines conditions;
// to the assembler alone they are comments, and what they enclose is read.
bool LooksPreprocessed(std::string_view text)
{
    for (size_t at = text.find('#'); at != std::string_view::npos; at = text.find('#', at + 1)) {
        if (at > 0 && text[at - 1] != '\n')
            continue;
        size_t word = at + 1;
        while (word < text.size() && (text[word] == ' ' || text[word] == '\t'))
            ++word;
        const std::string_view rest = text.substr(word, 8);
        if (rest.substr(0, 6) == "define" || rest.substr(0, 7) == "include")
            return true;
    }
    return false;
}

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
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B') &&
        ParseDigits(text.substr(2), 2, value))
        return true;
    if (last == 'b')
        return ParseDigits(body, 2, value);
    return ParseDigits(text, 10, value);
}

std::string Trim(const std::string &text);

// Directives that put bytes of their own where they stand: fills, reserved
// space, repeats, wider numbers, text, included files.
bool PutsBytes(const std::string &word)
{
    static const char *const words[] = {
        ".fill",   ".zero",  ".skip", ".space", ".res",   "ds",     ".ds",     "defs",  "ds.b",  ".ds.b",  "times",
        ".incbin", "incbin", ".rept", "rept",   ".word",  "dw",     ".dw",     "defw",  "dc.w",  ".short", ".hword",
        ".2byte",  ".4byte", ".long", "dd",     ".ascii", ".asciz", ".string", "!fill", "!skip", ".dsb",   "fill"};
    const std::string lower = Lower(word);
    return std::find(std::begin(words), std::end(words), lower) != std::end(words);
}

// An assembler's conditional line as the C preprocessor's words ConditionalGroups
// follows: ".if 0" and "%if 0" as "if 0", ".endif" as "endif". Only a
// condition of numbers is known; a symbol's value is the assembler's.
bool AsmCondition(const std::string &code, std::string &words)
{
    std::string line = Trim(code);
    if (line.empty() || (line[0] != '.' && line[0] != '%'))
        return false;
    size_t end = 1;
    while (end < line.size() && IsIdentChar(line[end]))
        ++end;
    const std::string keyword = Lower(line.substr(1, end - 1));
    const std::string rest = Trim(line.substr(end));
    const bool numbers = !rest.empty() && std::none_of(rest.begin(), rest.end(), [](char c) {
        return IsIdentStart(c) || c == '$' || c == '\'' || c == '"' || c == '.';
    });
    const std::string condition = numbers ? "(" + rest + ")" : "UNKNOWN()";
    if (keyword == "if" || keyword == "ifdef" || keyword == "ifndef" || keyword == "ifeq" || keyword == "ifne" ||
        keyword == "ifc" || keyword == "ifnc" || keyword == "ifb" || keyword == "ifnb" || keyword == "ifidn")
        words = keyword == "if" ? "if " + condition : "if UNKNOWN()";
    else if (keyword == "elseif" || keyword == "elif")
        words = "elif " + condition;
    else if (keyword == "else")
        words = "else";
    else if (keyword == "endif" || keyword == "endc")
        words = "endif";
    else
        return false;
    return true;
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
std::string StripComments(std::string_view line, bool &inBlock, std::string &comment, bool &cut,
                          std::string *afterSemicolon = nullptr)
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
            if (line[i] == ';' && afterSemicolon != nullptr)
                *afterSemicolon = std::string(line.substr(i + 1, 64));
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

SourceFile ScanAsm(const uint8_t *data, size_t size)
{
    SourceFile file;
    size_t valuesLeft = kMaxFileValues;
    const std::string_view text = WithoutMark(data, size);
    bool inBlock = false;
    bool listOpen = false;  // the last array still takes data lines
    const bool gas = LooksLikeGas(text);
    const bool preprocessed = LooksPreprocessed(text);
    ConditionalGroups groups;
    std::string interrupted;  // the line that ended the last list, while no label follows
    size_t interruptedLine = 0, interruptedArray = 0;
    std::string comments;  // of the lines without code since the last list began
    auto startList = [&](size_t line) {
        file.arrays.emplace_back();
        file.arrays.back().line = line;
        file.arrays.back().header = LayoutRecord(std::exchange(comments, std::string()));
        listOpen = true;
    };
    // A directive after ';' in a GNU assembler file is a statement of its own
    // to the assembler of a PC and a comment to the AVR's: the list it falls
    // in, open after that line, holds bytes that depend on the machine.
    std::string afterSemicolon;
    size_t semicolonLine = 0;
    auto refuseAmbiguousBytes = [&] {
        if (!afterSemicolon.empty() && listOpen && !file.arrays.empty())
            Refuse(file.arrays.back(), "line " + std::to_string(semicolonLine) + " holds \"; " +
                                           Quotable(afterSemicolon) +
                                           "\", a statement to the GNU assembler of most machines and a comment "
                                           "to the AVR's");
        afterSemicolon.clear();
    };
    size_t lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        refuseAmbiguousBytes();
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
        if (!inBlock && !raw.empty() && raw[0] == '#') {
            // The C preprocessor's conditionals in a .S file.
            const std::string words = Trim(std::string(raw.substr(1, 4096)));
            size_t keyEnd = 0;
            while (keyEnd < words.size() && IsIdentChar(words[keyEnd]))
                ++keyEnd;
            static const char *const keys[] = {"if",       "ifdef", "ifndef", "elif",   "elifdef",
                                               "elifndef", "else",  "endif",  "define", "undef"};
            if (std::find(std::begin(keys), std::end(keys), words.substr(0, keyEnd)) != std::end(keys)) {
                std::string directive = words;
                bool block = false;
                std::string ignored;
                bool longLine = false;
                directive = StripComments(directive, block, ignored, longLine);
                // Whether the preprocessor runs at all is the file name's
                // (.S or .s), which the reader is not told: without a sign of
                // it, what such a group encloses is uncertain.
                const std::string key = words.substr(0, keyEnd);
                if (!preprocessed && (key == "if" || key == "ifdef" || key == "ifndef"))
                    directive = "if UNKNOWN()";
                else if (!preprocessed && key.rfind("elif", 0) == 0)
                    directive = "elif UNKNOWN()";
                groups.Directive(directive, lineNumber);
                continue;
            }
        }
        if (groups.Skipping()) {
            // Only the group's own end matters in a group left out, but not
            // one inside a comment, which may span lines here too.
            std::string ignored;
            bool longLine = false;
            std::string words;
            if (AsmCondition(StripComments(raw, inBlock, ignored, longLine), words))
                groups.Directive(words, lineNumber);
            continue;
        }
        const bool commentLine = !inBlock && !raw.empty() && (raw[0] == '*' || raw[0] == '#');
        std::string semicolon;
        std::string code = commentLine ? std::string() : StripComments(raw, inBlock, comment, cut, &semicolon);
        // Only a directive that lays down bytes: pixel pictures ("..##..")
        // and words are a comment to every assembler that takes the file.
        if (gas && !semicolon.empty()) {
            size_t wordEnd = 0;
            const std::string first = FirstWord(Trim(semicolon), wordEnd);
            if (first.size() > 1 && first[0] == '.' && (IsDataDirective(first) || PutsBytes(first))) {
                afterSemicolon = Trim(semicolon);
                semicolonLine = lineNumber;
            }
        }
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
        std::string condition;
        if (AsmCondition(code, condition)) {
            groups.Directive(condition, lineNumber);
            continue;  // no line of its own in the list
        }

        // A label: "name:" anywhere in front, or a bare word in the first column.
        size_t wordEnd = 0;
        std::string word = FirstWord(Trim(code), wordEnd);
        const bool firstColumn = !std::isspace(static_cast<unsigned char>(code[0]));
        std::string label;
        const bool numbered = word.size() > 1 && word.back() == ':' &&
                              std::all_of(word.begin(), word.end() - 1,
                                          [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        if (numbered || (word.size() > 1 && word.back() == ':' && IsLabelWord(word.substr(0, word.size() - 1)))) {
            label = word.substr(0, word.size() - 1);
        } else if (firstColumn && IsIdentStart(word[0]) && IsLabelWord(word) && !IsDataDirective(word) &&
                   !IsOtherDirective(word)) {
            label = word;
        }
        // A local label ("@b:", ".b:", "1:") inside a byte list is a place in
        // it, not a list of its own.
        const bool local = !label.empty() &&
                           (label[0] == '@' || label[0] == '.' || std::isdigit(static_cast<unsigned char>(label[0])));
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
            file.arraysLeftOut = file.arraysLeftOut || (!reuse && !started);
            if (started)
                startList(lineNumber);
            interrupted = std::string();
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
            // Any other line ends a byte list; one that puts bytes of its own
            // into it makes it one Rastrel does not read whole.
            if (listOpen && PutsBytes(word))
                Refuse(file.arrays.back(), "line " + std::to_string(lineNumber) + " puts bytes into it with \"" +
                                               word.substr(0, 32) + "\", which Rastrel does not read");
            if (listOpen) {
                interrupted = word.substr(0, 32);
                interruptedLine = lineNumber;
                interruptedArray = file.arrays.size() - 1;
            }
            listOpen = false;
            continue;
        }
        if (!listOpen) {
            // Bytes after another line and no label are still the last label's.
            if (!interrupted.empty())
                Refuse(file.arrays[interruptedArray],
                       "its bytes go on at line " + std::to_string(lineNumber) + " after \"" + interrupted +
                           "\" on line " + std::to_string(interruptedLine) + ", which Rastrel does not read");
            interrupted = std::string();
            if (file.arrays.size() >= kMaxArrays) {
                file.arraysLeftOut = true;
                continue;
            }
            startList(lineNumber);
        }
        SourceArray &array = file.arrays.back();
        if (groups.UncertainLine() != 0)
            Refuse(array, DependsOn(groups.UncertainLine()));
        const LeadingZero zero = gas                      ? LeadingZero::Octal
                                 : Lower(word) == ".byte" ? LeadingZero::Unknown
                                                          : LeadingZero::Decimal;
        const std::string list = code.substr(wordEnd);
        size_t from = 0;
        while (from <= list.size()) {
            size_t comma = list.find(',', from);
            if (comma == std::string::npos)
                comma = list.size();
            const std::string item = Trim(list.substr(from, comma - from));
            ++array.elements;
            int64_t value = 0;
            const bool negative = gas && item.size() > 1 && item[0] == '-';
            const std::string number = negative ? Trim(item.substr(1)) : item;
            const bool leadingZero = number.size() > 1 && number[0] == '0' &&
                                     std::all_of(number.begin(), number.end(),
                                                 [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
            if (leadingZero && zero == LeadingZero::Unknown && number.find_first_not_of('0') != std::string::npos) {
                Refuse(array, "element " + std::to_string(array.values.size() + 1) + " (line " +
                                  std::to_string(lineNumber) + "), \"" + Quotable(number) +
                                  "\", is octal to some assemblers and decimal to others");
            } else if (leadingZero && zero == LeadingZero::Octal ? ParseDigits(number.substr(1), 8, value)
                                                                 : ParseAsmNumber(number, value)) {
                // The GNU assembler keeps a byte of -1 as 0xff.
                if (negative)
                    value = value == 0 ? 0 : value <= 128 ? 256 - value : -value;
                AddValue(array, value, valuesLeft);
            } else {
                NoteProblem(array, array.values.size() + 1, item, lineNumber);
            }
            from = comma + 1;
        }
    }
    refuseAmbiguousBytes();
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
