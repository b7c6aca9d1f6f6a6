/*
 * Works out which preprocessor groups of a C source are compiled when only the file's own text is
 * known, and gives the value of integer constants in its code. Directive takes the lines one at a
 * time and either updates the macro table through Define or opens, switches and closes groups
 * through Open and Next. Conditions and constants share one path: Expanded replaces macros in the
 * text, then ConditionExpression parses the result. Answers have three values, with -1 or nullopt
 * for unknown. Macros and groups describe the current place in the file, so directives must arrive
 * in source order, and a constant is valued with the macros defined by then.
 */
#include "formats/SourceConditions.h"

#include "formats/SourceScanning.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>

namespace rastrel {

using scanning::DigitValue;
using scanning::IsIdentChar;
using scanning::IsIdentStart;

namespace {

// Groups nested deeper than this are only counted, so that each #endif still finds its partner.
constexpr size_t kMaxGroupDepth = 256;
constexpr size_t kMaxMacros = 4096;
// In characters. A longer body is kept cut, and its macro counts as defined but of unknown value.
constexpr size_t kMaxMacroBody = 256;
constexpr int kMaxExpansion = 8;  // macros naming macros, as deep as a #if is followed

std::string Trimmed(const std::string &text)
{
    const size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return std::string();
    // The search from the end cannot fail here, since a character other than a space was found at
    // `begin`. Only spaces are trimmed; tabs stay.
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// The leading name of `text` ("" when it starts otherwise), and what follows.
std::string LeadingName(const std::string &text, size_t &end)
{
    // Set even when there is no name, so that callers may advance by `end` or cut the text there
    // without a check.
    end = 0;
    if (text.empty() || !IsIdentStart(text[0]))
        return std::string();
    while (end < text.size() && IsIdentChar(text[end]))
        ++end;
    return text.substr(0, end);
}

// Names the compiler defines itself, by its version, the C mode, the target
// and the options: a file alone never says their value. Reserved names of the
// file's own (a header guard such as __FONT8X8_H__) are no part of these.
bool IsCompilerName(const std::string &name)
{
    static const char *const names[] = {"__STDC__",
                                        "__STDC_VERSION__",
                                        "__STDC_HOSTED__",
                                        "__cplusplus",
                                        "__LINE__",
                                        "__FILE__",
                                        "__DATE__",
                                        "__TIME__",
                                        "__COUNTER__",
                                        "__BASE_FILE__",
                                        "__VERSION__",
                                        "__OPTIMIZE__",
                                        "__OPTIMIZE_SIZE__",
                                        "__NO_INLINE__",
                                        "__ELF__",
                                        "__APPLE__",
                                        "__MACH__",
                                        "__STRICT_ANSI__",
                                        "__ASSEMBLER__",
                                        "__OBJC__",
                                        "__CHAR_UNSIGNED__",
                                        "__BYTE_ORDER__",
                                        "__FLOAT_WORD_ORDER__",
                                        "__BIGGEST_ALIGNMENT__",
                                        "__pic__",
                                        "__PIC__",
                                        "__pie__",
                                        "__PIE__",
                                        "linux",
                                        "unix",
                                        "SDCC",
                                        "true",
                                        "false",
                                        "__TIMESTAMP__",
                                        "__REGISTER_PREFIX__",
                                        "__USER_LABEL_PREFIX__",
                                        "__SCHAR_MAX__",
                                        "__SHRT_MAX__",
                                        "__WCHAR_MAX__",
                                        "__WCHAR_MIN__",
                                        "__WINT_MAX__",
                                        "__WINT_MIN__",
                                        "__PTRDIFF_MAX__",
                                        "__EMSCRIPTEN__",
                                        "__XC8"};
    static const char *const prefixes[] = {
        "__GNUC",   "__GCC_",    "__clang",   "__STDC_",      "__has_",     "__SIZEOF_",    "__INT8",     "__INT16",
        "__INT32",  "__INT64",   "__INT_",    "__INTMAX",     "__INTPTR",   "__UINT",       "__CHAR_BIT", "__CHAR16",
        "__CHAR32", "__LONG_",   "__SIZE_",   "__ORDER_",     "__FLT",      "__DBL",        "__LDBL",     "__ATOMIC_",
        "__x86",    "__i386",    "__i486",    "__i586",       "__i686",     "__amd64",      "_M_",        "__arm",
        "__ARM",    "__aarch64", "__AVR",     "__avr",        "__riscv",    "__mips",       "__powerpc",  "__PPC",
        "__xtensa", "__XTENSA",  "__SDCC",    "__linux",      "__unix",     "__gnu_linux",  "_WIN32",     "_WIN64",
        "_MSC_",    "__MINGW",   "__CYGWIN",  "__MSP430",     "__SSE",      "__MMX",        "__AVX",      "__FreeBSD",
        "__NetBSD", "__OpenBSD", "__ANDROID", "__EXCEPTIONS", "__OPTIMIZE", "__code_model", "__SEG_"};
    // These must match in full, since short words such as "linux" or "unix" could well begin a
    // name of the file's own.
    if (std::find(std::begin(names), std::end(names), name) != std::end(names))
        return true;
    // A prefix stands for a whole family: "__GNUC" covers both __GNUC__ and __GNUC_MINOR__. A name
    // missing from both tables counts as 0 in a #if, which settles the group, while a name found
    // here leaves it uncertain.
    for (const char *prefix : prefixes)
        if (name.rfind(prefix, 0) == 0)
            return true;
    return false;
}

// Whether a name is one the standard headers define (<limits.h>,
// <stdint.h>, <stdio.h>, <stdbool.h>, <avr/pgmspace.h>), which a file that
// includes a header may take from it.
bool IsHeaderName(const std::string &name)
{
    static const char *const names[] = {"CHAR_BIT",     "EOF",          "NULL",
                                        "BUFSIZ",       "FILENAME_MAX", "EXIT_SUCCESS",
                                        "EXIT_FAILURE", "bool",         "__bool_true_false_are_defined",
                                        "PROGMEM",      "WCHAR_MAX",    "WCHAR_MIN",
                                        "MB_LEN_MAX"};
    if (std::find(std::begin(names), std::end(names), name) != std::end(names))
        return true;
    // Covers the limits by their shape, such as INT8_MAX or UINT_WIDTH. The name must be longer
    // than the suffix, so "_MAX" alone does not count. A file's own name of this shape matches
    // too, which matters only while the file has not defined it, as callers look in the macro
    // table first.
    for (const char *suffix : {"_MAX", "_MIN", "_WIDTH"})
        if (name.size() > std::string_view(suffix).size() &&
            name.compare(name.size() - std::string_view(suffix).size(), std::string_view::npos, suffix) == 0)
            return true;
    return false;
}

}  // namespace

// A #if expression as the preprocessor takes it, in three values: a number,
// or unknown (nullopt) where the file alone does not say.
class ConditionExpression {
public:
    using Value = std::optional<int64_t>;

    // `constants` null: a #if, where a name no macro gives is 0. Else C
    // code, where such a name is one of `constants` or unknown, and a cast
    // to an integer type converts as a compiler converts.
    ConditionExpression(const ConditionalGroups &groups, const std::string &text, int depth,
                        const CConstants *constants = nullptr)
        : groups_(groups), text_(text), depth_(depth), constants_(constants)
    {
    }

    // The whole expression's value; unknown also where it is not one Rastrel follows.
    Value Whole()
    {
        // Or() stops at the first thing it cannot read as an operator, so text left over, such as
        // the "?" of a conditional expression, makes the whole unknown instead of giving the value
        // of its first part.
        const Value value = Or();
        Space();
        return ok_ && pos_ == text_.size() ? value : std::nullopt;
    }

private:
    void Space()
    {
        while (pos_ < text_.size() && text_[pos_] == ' ')
            ++pos_;
    }

    // Passes over `op` if it comes next, after spaces; otherwise only the spaces are passed. The
    // parser has no separate tokens, so the character after the operator decides whether a shorter
    // operator is really the start of a longer one.
    bool Accept(const char *op)
    {
        Space();
        const std::string_view want(op);
        if (text_.compare(pos_, want.size(), want) != 0)
            return false;
        // "<" is not "<<" nor "<=", "!" not "!=", "&" not "&&".
        const char after = pos_ + want.size() < text_.size() ? text_[pos_ + want.size()] : '\0';
        // With "1 << 3", Relation() asks for "<" only after Shift() has had its turn; this check
        // also keeps "<<=" from being read as "<" followed by something else.
        if ((want == "<" || want == ">") && (after == '=' || after == want[0]))
            return false;
        if ((want == "!" || want == "<<" || want == ">>") && after == '=')
            return false;
        if ((want == "&" || want == "|") && after == want[0])
            return false;
        pos_ += want.size();
        return true;
    }

    static Value Known(bool b) { return b ? 1 : 0; }

    // Lowest level of the grammar. Each level calls the next tighter one for its operands and
    // loops over its own operators, which makes them group from the left. The right side is always
    // parsed, even when the left settles the result, because the position must move past it.
    Value Or()
    {
        Value left = And();
        while (Accept("||")) {
            const Value right = And();
            // One true side is enough: with X unknown, "X || 1" is 1, but "X || 0" stays unknown.
            left = (left && *left) || (right && *right) ? Value(1) : left && right ? Value(0) : std::nullopt;
        }
        return left;
    }

    Value And()
    {
        Value left = BitOr();
        while (Accept("&&")) {
            const Value right = BitOr();
            // The mirror of Or(): "X && 0" is 0 whatever X is, and "0 && 1 / 0" is 0 as well,
            // since a division by zero is merely unknown.
            left = (left && !*left) || (right && !*right) ? Value(0) : left && right ? Value(1) : std::nullopt;
        }
        return left;
    }

    // |, ^ and & of known values; the three share one shape.
    template <Value (ConditionExpression::*Operand)()>
    Value Bitwise(const char *op, Value (*combine)(int64_t, int64_t))
    {
        // `Operand` is the next tighter level, so the template argument alone sets the precedence.
        // Unlike in && and ||, one unknown side makes the result unknown, even in "0 & X".
        Value left = (this->*Operand)();
        while (Accept(op)) {
            const Value right = (this->*Operand)();
            left = left && right ? InRange(combine(*left, *right)) : std::nullopt;
        }
        return left;
    }
    Value BitOr() { return Bitwise<&ConditionExpression::BitXor>("|", [](int64_t a, int64_t b) -> Value { return a | b; }); }
    Value BitXor() { return Bitwise<&ConditionExpression::BitAnd>("^", [](int64_t a, int64_t b) -> Value { return a ^ b; }); }
    Value BitAnd() { return Bitwise<&ConditionExpression::Equality>("&", [](int64_t a, int64_t b) -> Value { return a & b; }); }

    // Binds looser than Relation(), so "1 < 2 == 1" compares the result of "1 < 2" with 1 and
    // gives 1.
    Value Equality()
    {
        Value left = Relation();
        for (;;) {
            if (Accept("==")) {
                const Value right = Relation();
                left = left && right ? Known(*left == *right) : std::nullopt;
            } else if (Accept("!=")) {
                const Value right = Relation();
                left = left && right ? Known(*left != *right) : std::nullopt;
            } else {
                return left;
            }
        }
    }

    Value Relation()
    {
        Value left = Shift();
        for (;;) {
            int op = 0;
            // The two-character operators are tried first; Accept() would refuse "<" before "=" in
            // any case.
            if (Accept("<="))
                op = 1;
            else if (Accept(">="))
                op = 2;
            else if (Accept("<"))
                op = 3;
            else if (Accept(">"))
                op = 4;
            else
                return left;
            const Value right = Shift();
            if (!left || !right)
                left = std::nullopt;
            else
                left = Known(op == 1 ? *left <= *right : op == 2 ? *left >= *right : op == 3 ? *left < *right
                                                                                           : *left > *right);
        }
    }

    // Sums and products of small numbers; anything larger is not followed.
    static Value Bounded(Value v)
    {
        // Both ends are excluded: 1 << 39 is kept, while 1 << 40 becomes unknown.
        return v && *v > -(int64_t(1) << 40) && *v < (int64_t(1) << 40) ? v : std::nullopt;
    }

    // C code reckons in int: a value past it would be another type's, or
    // undefined, so it is not followed.
    Value InRange(Value v) const
    {
        // Depends on the mode: 1 << 31 is 2147483648, a known number in a #if but unknown in C
        // code, where it does not fit an int.
        if (constants_ && v && (*v < INT32_MIN || *v > INT32_MAX))
            return std::nullopt;
        return Bounded(v);
    }

    Value Shift()
    {
        Value left = Sum();
        for (;;) {
            const bool leftShift = Accept("<<");
            if (!leftShift && !Accept(">>"))
                return left;
            const Value right = Sum();
            // A negative count, a count above 40 or a left shift of a negative number gives
            // unknown. A right shift of a negative number is followed.
            if (!left || !right || *right < 0 || *right > 40 || (leftShift && *left < 0))
                left = std::nullopt;
            else
                left = InRange(leftShift ? *left * (int64_t(1) << *right) : *left >> *right);
        }
    }

    Value Sum()
    {
        Value left = Product();
        for (;;) {
            const bool plus = Accept("+");
            if (!plus && !Accept("-"))
                return left;
            const Value right = Product();
            left = left && right ? InRange(plus ? *left + *right : *left - *right) : std::nullopt;
        }
    }

    Value Product()
    {
        Value left = Unary();
        for (;;) {
            int op = Accept("*") ? 1 : Accept("/") ? 2 : Accept("%") ? 3 : 0;
            if (op == 0)
                return left;
            const Value right = Unary();
            // A zero divisor gives unknown and leaves ok_ alone, so a && or || around it can still
            // settle the condition.
            if (!left || !right || (op != 1 && *right == 0))
                left = std::nullopt;
            else
                left = InRange(op == 1 ? *left * *right : op == 2 ? *left / *right : *left % *right);
        }
    }

    // The operators call Unary() again, so they apply from the inside out: "!-1" negates 1 first,
    // then gives 0. A cast is read here too and takes only the operand next to it: "(uint8_t)200 +
    // 100" is 300, not 44.
    Value Unary()
    {
        if (Accept("!")) {
            const Value v = Unary();
            return v ? Known(!*v) : std::nullopt;
        }
        // The sign is no part of the number. In C code "-2147483648" is therefore unknown:
        // 2147483648 is read first and is already past an int.
        if (Accept("-")) {
            const Value v = Unary();
            return v ? InRange(-*v) : std::nullopt;
        }
        if (Accept("~")) {
            const Value v = Unary();
            return v ? InRange(~*v) : std::nullopt;
        }
        if (Accept("+"))
            return Unary();
        // Casts exist only in C code; in a #if, "(int)" is just a name in parentheses.
        if (constants_) {
            const size_t open = pos_;
            if (Accept("(")) {
                if (const auto cast = CastType()) {
                    const Value v = Unary();
                    return v ? Value(Converted(*v, *cast)) : std::nullopt;
                }
                // Not a cast, so the "(" is given back for Primary() to read as ordinary grouping.
                pos_ = open;
            }
        }
        return Primary();
    }

    // Each type in the table of CastType() has values that fit an int, so a converted value needs
    // no further range check.
    struct IntegerType {
        int bits;
        bool isSigned;
    };

    // After "(": the integer type a cast names up to its ")", passed over;
    // nothing when the parentheses hold anything else.
    std::optional<IntegerType> CastType()
    {
        const size_t close = text_.find(')', pos_);
        if (close == std::string::npos)
            return std::nullopt;
        // The spaces at both ends let each word be searched for as a whole word, the first and
        // last included.
        std::string words = " " + Trimmed(text_.substr(pos_, close - pos_)) + " ";
        // The last space of the match is left in place, as it also begins the next word: " const
        // char " becomes " char ". A qualifier may stand before or after the type.
        for (const char *qualifier : {" const ", " volatile "})
            for (size_t at; (at = words.find(qualifier)) != std::string::npos;)
                words.replace(at, std::string_view(qualifier).size() - 1, "");
        static const std::pair<const char *, IntegerType> types[] = {
            {" char ", {8, true}},  // gcc's char is signed on the machines it is most built for
            {" signed char ", {8, true}}, {" int8_t ", {8, true}}, {" unsigned char ", {8, false}},
            {" uint8_t ", {8, false}}, {" u8 ", {8, false}}, {" BYTE ", {8, false}}, {" byte ", {8, false}},
            {" uint_least8_t ", {8, false}}, {" uint_fast8_t ", {8, false}}, {" short ", {16, true}},
            {" int16_t ", {16, true}}, {" unsigned short ", {16, false}}, {" uint16_t ", {16, false}},
            {" int ", {32, true}}, {" signed ", {32, true}}, {" int32_t ", {32, true}}};
        // The spelling must match exactly, with single spaces. Types such as "unsigned int" or
        // "long" are absent from the table and so are not read as casts.
        for (const auto &type : types)
            if (words == type.first) {
                // Moved only on a match; Unary() relies on that when it tries the parentheses
                // again.
                pos_ = close + 1;
                return type.second;
            }
        return std::nullopt;
    }

    // `v` as a value of `type`: kept modulo its size, as C converts.
    static int64_t Converted(int64_t v, IntegerType type)
    {
        const int64_t span = int64_t(1) << type.bits;
        // The remainder of a negative number is negative in C++, so the span is added and the
        // remainder taken again. -1 as uint8_t: -1 + 256 = 255. 200 as int8_t: 200 is at least
        // 128, so 256 is taken off and -56 is left.
        int64_t kept = ((v % span) + span) % span;
        if (type.isSigned && kept >= span / 2)
            kept -= span;
        return kept;
    }

    // The innermost level: parentheses, a number, a character or a name. It either moves past what
    // it read or clears ok_, so whatever cannot be read makes the whole expression unknown.
    Value Primary()
    {
        Space();
        if (Accept("(")) {
            const Value v = Or();
            if (!Accept(")"))
                ok_ = false;
            return v;
        }
        if (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
            return Number();
        if (pos_ < text_.size() && text_[pos_] == '\'')
            return Character();
        size_t end = 0;
        const std::string name = LeadingName(text_.substr(pos_, 256), end);
        if (name.empty()) {
            ok_ = false;
            return std::nullopt;
        }
        pos_ += end;
        // Handled ahead of the macro lookup, because the name after it is asked about and not
        // valued. Both "defined X" and "defined(X)" are read.
        if (name == "defined") {
            const bool paren = Accept("(");
            Space();
            const std::string asked = LeadingName(text_.substr(pos_, 256), end);
            pos_ += end;
            if (asked.empty() || (paren && !Accept(")"))) {
                ok_ = false;
                return std::nullopt;
            }
            // A macro with an empty body or with arguments is still defined, though its value is
            // unknown.
            const int known = groups_.IsDefined(asked);
            return known < 0 ? std::nullopt : Known(known == 1);
        }
        Space();
        if (pos_ < text_.size() && text_[pos_] == '(') {
            ok_ = false;  // a call (__has_include, a macro of arguments): not followed
            return std::nullopt;
        }
        const auto macro = groups_.macros_.find(name);
        if (macro == groups_.macros_.end()) {
            // An enumerator or similar name must be in the caller's table; unlike in a #if, an
            // unlisted name is never 0.
            if (constants_) {
                const auto constant = constants_->find(name);
                return constant == constants_->end() ? std::nullopt : Value(constant->second);
            }
            // The preprocessor's rule that an undefined name is 0 applies only where nothing
            // beyond the file could have defined it.
            return groups_.OutsideTheFile(name) ? std::nullopt : Value(0);
        }
        // Expanded() leaves such macros in the text, so they are recognised here. An empty body
        // counts as unknown, not as 0.
        if (macro->second.uncertain || macro->second.function || depth_ >= kMaxExpansion ||
            Trimmed(macro->second.body).empty())
            return std::nullopt;
        return ConditionExpression(groups_, macro->second.body, depth_ + 1, constants_).Whole();
    }

    // A character constant of one byte ('A', '\n', '\x41', '\101'), an int
    // of gcc's signed char: '\xff' is -1. Any other is not followed.
    Value Character()
    {
        // Pairs: the letter after the backslash, then the byte it stands for.
        static const char kSimple[] = "n\nt\tr\ra\ab\bf\fv\ve\x1b\\\\''\"\"??";
        size_t at = pos_ + 1;
        int64_t byte = -1;
        if (at < text_.size() && text_[at] != '\\' && text_[at] != '\'') {
            byte = static_cast<unsigned char>(text_[at++]);
        } else if (at + 1 < text_.size() && text_[at] == '\\') {
            const char e = text_[++at];
            if (e == 'x' || (e >= '0' && e <= '7')) {
                const int base = e == 'x' ? 16 : 8;
                const size_t most = e == 'x' ? 8 : 3;
                // Hex digits start after the "x", while an octal escape starts at the digit
                // already reached. So '\x41' gives 4 * 16 + 1 = 65, and '\101' gives 64 + 0 + 1 =
                // 65.
                size_t from = e == 'x' ? ++at : at;
                int64_t v = 0;
                while (at < text_.size() && at - from < most && DigitValue(text_[at]) < base)
                    v = v * base + DigitValue(text_[at++]);
                // An "\x" without digits, or a value past one byte such as '\400' (256), is
                // refused.
                byte = at > from && v <= 0xff ? v : -1;
            } else {
                for (size_t i = 0; kSimple[i] != '\0' && byte < 0; i += 2)
                    if (kSimple[i] == e)
                        byte = static_cast<unsigned char>(kSimple[i + 1]);
                ++at;
            }
        }
        // The closing quote must follow at once, which also turns away constants of several
        // characters such as 'AB'.
        if (byte < 0 || at >= text_.size() || text_[at] != '\'') {
            ok_ = false;
            return std::nullopt;
        }
        pos_ = at + 1;
        return Value(byte > 127 ? byte - 256 : byte);
    }

    // Takes the whole run of letters and digits first, then sorts out suffix and base. In "1.5"
    // the run ends at the dot, and the rest then fails the check in Whole().
    Value Number()
    {
        size_t end = pos_;
        while (end < text_.size() && IsIdentChar(text_[end]))
            ++end;
        std::string digits = text_.substr(pos_, end - pos_);
        pos_ = end;
        // Neither u nor l is a hex digit, so no digit is lost: "0x1FL" leaves "0x1F". The first
        // character is a digit, so the string cannot become empty.
        while (!digits.empty() && (digits.back() == 'u' || digits.back() == 'U' || digits.back() == 'l' ||
                                   digits.back() == 'L')) {
            // Unsigned numbers reckon modulo their size ("-1u > 0"), which is not followed.
            if (digits.back() == 'u' || digits.back() == 'U')
                ok_ = false;
            digits.pop_back();
        }
        int base = 10;
        size_t from = 0;
        if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
            base = 16;
            // "0x1F" is read from its third character, "010" from its second as octal 8. A lone
            // "0" stays decimal.
            from = 2;
        } else if (digits.size() > 1 && digits[0] == '0') {
            base = 8;
            from = 1;
        }
        // Twelve digits fit easily in 64 bits in each base, so the loop below cannot overflow.
        if (digits.size() - from > 12)
            return std::nullopt;
        int64_t value = 0;
        for (size_t i = from; i < digits.size(); ++i) {
            const int d = DigitValue(digits[i]);
            // For example "08", where 8 is no octal digit.
            if (d >= base) {
                ok_ = false;
                return std::nullopt;
            }
            value = value * base + d;
        }
        return InRange(value);
    }

    const ConditionalGroups &groups_;
    // A reference: the string must outlive the parser. Callers keep it in a local variable or in
    // the macro table.
    const std::string &text_;
    int depth_;
    const CConstants *constants_;
    // Never goes past the end of the text, which compare() and substr() would answer with an
    // exception.
    size_t pos_ = 0;
    // Once cleared it stays so and overrules any value. A plain unknown can be absorbed, so "1 ||
    // X" is 1, but "1 || X(2)" is unknown because the call was not read.
    bool ok_ = true;
};

// Gives 1 for defined, 0 for not defined and -1 for unknown. The file's own macros are looked up
// first, so a reserved name that the file defines itself is settled.
int ConditionalGroups::IsDefined(const std::string &name) const
{
    const auto macro = macros_.find(name);
    if (macro == macros_.end())
        return OutsideTheFile(name) ? -1 : 0;
    return macro->second.uncertain ? -1 : 1;
}

bool ConditionalGroups::OutsideTheFile(const std::string &name) const
{
    if (tooManyMacros_ || IsCompilerName(name) || (included_ && IsHeaderName(name)))
        return true;
    // A #define or #undef cut off within its name could have meant any longer name: after a cut at
    // "FONT_W", both FONT_W and FONT_WIDTH are unsettled.
    return std::any_of(cutNames_.begin(), cutNames_.end(),
                       [&](const std::string &start) { return name.rfind(start, 0) == 0; });
}

// The expression with each macro of a plain value replaced by its body as
// written, as the preprocessor replaces it: "#define A 1 + 1" makes "A * 2"
// 1 + 1 * 2, not 4. A name after "defined" stays; a macro of arguments or one
// of an uncertain group stays too, to be taken as unknown. Nothing when the
// replacing does not end within kMaxExpansion rounds, grows too long, or
// would pass what the file may still expand.
std::optional<std::string> ConditionalGroups::Expanded(const std::string &expression) const
{
    constexpr size_t kMaxExpanded = 1u << 14;
    std::string text = expression;
    // Each round replaces every name once, and a round that finds nothing to replace ends the
    // work. Up to eight rounds may therefore replace and the ninth must find nothing; "#define A
    // A" never gets there and gives nothing.
    for (int round = 0; round <= kMaxExpansion; ++round) {
        std::string out;
        bool replaced = false;
        bool afterDefined = false;
        for (size_t i = 0; i < text.size();) {
            const char c = text[i];
            // Taken in one piece, so that a macro named "u" or "x1F" does not change the number it
            // appears in.
            if (std::isdigit(static_cast<unsigned char>(c))) {
                // A number with its suffix ("1u", "0x1F") holds no name.
                size_t end = i;
                while (end < text.size() && (IsIdentChar(text[end]) || text[end] == '.'))
                    ++end;
                out.append(text, i, end - i);
                i = end;
            } else if (c == '\'' || c == '"') {
                size_t end = i + 1;
                // A backslash takes the next character with it, so an escaped quote does not end
                // the literal. The step of two may pass the end of the text, hence the min()
                // below.
                while (end < text.size() && text[end] != c)
                    end += text[end] == '\\' ? 2 : 1;
                end = std::min(end + 1, text.size());
                out.append(text, i, end - i);
                i = end;
            } else if (IsIdentStart(c)) {
                size_t end = i;
                while (end < text.size() && IsIdentChar(text[end]))
                    ++end;
                const std::string name = text.substr(i, end - i);
                i = end;
                const auto macro = macros_.find(name);
                if (!afterDefined && name != "defined" && macro != macros_.end() && !macro->second.uncertain &&
                    !macro->second.function && !Trimmed(macro->second.body).empty()) {
                    // The spaces keep the body from joining its neighbours: with A as "-1", "-A"
                    // becomes "- -1" and not "--1".
                    out += ' ' + Trimmed(macro->second.body) + ' ';
                    replaced = true;
                    // Checked after each replacement, so a body that names other macros many times
                    // is stopped early, within the round.
                    if (out.size() > kMaxExpanded || out.size() > expansionLeft_) {
                        expansionLeft_ -= std::min(out.size(), expansionLeft_);
                        return std::nullopt;
                    }
                } else {
                    out += name;
                }
                afterDefined = name == "defined";
                continue;
            } else {
                out.push_back(c);
                ++i;
                // Spaces and "(" may stand between "defined" and its name; any other character
                // ends the wait for it.
                if (c != ' ' && c != '(')
                    afterDefined = false;
                continue;
            }
            afterDefined = false;
        }
        if (out.size() > kMaxExpanded)
            return std::nullopt;
        if (!replaced)
            return out;
        // Each replacing round is charged by the length of its result. The allowance is a member
        // and carries over from one expression to the next; once it is spent, expressions with
        // macros to replace become unknown, while those without still work.
        expansionLeft_ -= std::min(out.size(), expansionLeft_);
        text = std::move(out);
    }
    return std::nullopt;
}

int ConditionalGroups::Evaluate(const std::string &expression) const
{
    const auto text = Expanded(expression);
    const auto value = text ? ConditionExpression(*this, *text, 0).Whole() : std::nullopt;
    // Any nonzero number is true, so the result is 1, 0 or -1 for unknown, the form Open() and
    // Next() take.
    return value ? *value != 0 : -1;
}

std::optional<int64_t> ConditionalGroups::ConstantValue(const std::string &expression,
                                                      const CConstants &constants) const
{
    const auto text = Expanded(expression);
    return text ? ConditionExpression(*this, *text, 0, &constants).Whole() : std::nullopt;
}

void ConditionalGroups::Open(int known, size_t line)
{
    // Once one group is too deep, those inside it must be counted as well, even though groups_
    // does not grow. Lines in them keep the state of the deepest group that is tracked.
    if (groups_.size() >= kMaxGroupDepth || deepGroups_ > 0) {
        if (deepGroups_++ == 0)
            deepLine_ = line;
        return;
    }
    Group group;
    // Both are read before the push, while the enclosing group is still the innermost.
    group.parentSkips = Skipping();
    group.parentUncertain = UncertainLine();
    groups_.push_back(group);
    // The first branch follows the same rules as an #elif, so Next() decides it too.
    Next(known, line);
}

// Starts the next branch of the innermost group. `taken` means a branch was surely reached and the
// rest are skipped; `maybeTaken` means an earlier branch may have been. With X unknown, "#if X" is
// Maybe, a following "#elif 1" is Maybe too, since X may have won, and an "#else" after that is
// skipped.
void ConditionalGroups::Next(int known, size_t line)
{
    if (deepGroups_ > 0 || groups_.empty())
        return;
    Group &group = groups_.back();
    if (group.parentSkips || group.taken || known == 0) {
        group.state = State::Skip;
    } else if (known == 1) {
        group.state = group.maybeTaken ? State::Maybe : State::Take;
        // A sure branch after an unknown one is as doubtful as that one and keeps its line.
        // Without one, it is as certain as the group around it.
        group.uncertainLine = group.maybeTaken ? group.uncertainLine : group.parentUncertain;
        group.taken = true;
    } else {
        group.state = State::Maybe;
        // The first condition that could not be settled is the one remembered.
        if (!group.maybeTaken)
            group.uncertainLine = line;
        group.maybeTaken = true;
    }
}

void ConditionalGroups::Define(const std::string &rest, bool define)
{
    size_t end = 0;
    const std::string name = LeadingName(rest, end);
    if (name.empty())
        return;
    const bool uncertain = UncertainLine() != 0;
    // Only a certain #undef removes the entry. In an uncertain group the name is recorded as
    // uncertain instead, because it may or may not still be defined.
    if (!define && !uncertain) {
        macros_.erase(name);
        return;
    }
    auto found = macros_.find(name);
    if (found == macros_.end()) {
        // Only new names are refused; those already in the table can still change. From then on
        // each name that is not in the table counts as unknown.
        if (macros_.size() >= kMaxMacros) {
            tooManyMacros_ = true;
            return;
        }
        found = macros_.emplace(name, Macro()).first;
    }
    Macro &macro = found->second;
    // Overwritten by each definition: a later one in a certain place settles the name again, and
    // one in an uncertain group unsettles it.
    macro.uncertain = uncertain;
    // Arguments only if the "(" touches the name: "#define A (1)" is a plain value.
    macro.function = end < rest.size() && rest[end] == '(';
    const std::string body = rest.substr(end);
    macro.body = body.substr(0, kMaxMacroBody);  // its start still tells what a macro of arguments does
    if (body.size() > kMaxMacroBody)
        macro.function = true;  // defined, of a value not followed
}

// `words` starts at the keyword, and `whole` is false when the directive was cut short. A cut one
// may still shape the groups or define a name, but a value that was not fully read is never used.
void ConditionalGroups::Directive(const std::string &words, size_t line, bool whole)
{
    const std::string text = Trimmed(words);
    size_t end = 0;
    const std::string keyword = LeadingName(text, end);
    const std::string rest = Trimmed(text.substr(end));
    size_t nameEnd = 0;
    const std::string name = LeadingName(rest, nameEnd);
    // A name that runs to the very end of a cut text may have gone on.
    const bool nameCut = !whole && nameEnd >= rest.size();
    if (!whole && !Skipping() && (keyword == "define" || keyword == "undef")) {
        constexpr size_t kMaxCutNames = 16;
        if (nameCut && cutNames_.size() < kMaxCutNames)
            cutNames_.push_back(name);
        else if (nameCut)
            tooManyMacros_ = true;  // past what is kept, no name is settled
        if (nameCut || keyword == "undef")
            return;
        Define(rest, true);
        const auto macro = macros_.find(name);
        // The name is whole but its value is not: marking it this way keeps it defined for an
        // #ifdef and unknown in an expression.
        if (macro != macros_.end())
            macro->second.function = true;  // defined, of a value cut short
        return;
    }
    if (!whole && (keyword == "if" || keyword == "elif" || nameCut)) {
        const bool open = !groups_.empty() && !groups_.back().parentSkips && !groups_.back().taken;
        // The group is opened although its condition cannot be read, as its #endif will come and
        // must not close the group outside it.
        if (keyword == "if" || keyword == "ifdef" || keyword == "ifndef")
            Open(Skipping() ? 0 : -1, line);
        else if (keyword == "elif" || keyword == "elifdef" || keyword == "elifndef")
            Next(open ? -1 : 0, line);
        return;
    }
    const int defined = name.empty() ? -1 : IsDefined(name);
    const int notDefined = defined < 0 ? -1 : !defined;
    // An #elif is worked out only where its group may be taken.
    const bool open = !groups_.empty() && !groups_.back().parentSkips && !groups_.back().taken;
    // A nested #if in skipped text is not evaluated, which spares the expansion allowance. The
    // #ifdef forms need no such test, since Next() skips them through parentSkips.
    if (keyword == "if")
        Open(Skipping() ? 0 : Evaluate(rest), line);
    else if (keyword == "ifdef")
        Open(defined, line);
    else if (keyword == "ifndef")
        Open(notDefined, line);
    else if (keyword == "elif")
        Next(open ? Evaluate(rest) : 0, line);
    else if (keyword == "elifdef")
        Next(defined, line);
    else if (keyword == "elifndef")
        Next(notDefined, line);
    else if (keyword == "else")
        Next(1, line);
    else if (keyword == "endif") {
        // The counted groups are the innermost and so close first. An #endif with no open group is
        // ignored.
        if (deepGroups_ > 0)
            --deepGroups_;
        else if (!groups_.empty())
            groups_.pop_back();
    } else if (!Skipping() && (keyword == "include" || keyword == "include_next" || keyword == "import")) {
        // Set in uncertain groups too: a header that may be included is enough to leave its names
        // unknown.
        included_ = true;
    } else if (!Skipping() && (keyword == "define" || keyword == "undef"))
        Define(rest, keyword == "define");
}

}  // namespace rastrel
