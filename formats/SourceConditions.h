#pragma once
// SourceConditions: which groups of #if, #ifdef, #elif and #else a C file's
// arrays come from, as a compiler given no -D flags takes them: a name the
// file #defines before is defined, any other is not. A condition that
// cannot be worked out from the file alone (a call such as __has_include, a
// macro whose value is no number) leaves its groups uncertain: they are
// read, and what comes from them is marked with the condition's line, so
// the scanner refuses an array that depends on it instead of guessing.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rastrel {

// The integer constants a C file declares besides its macros: enum members.
using CConstants = std::map<std::string, int64_t>;

class ConditionalGroups {
public:
    // One directive, after its '#', lines spliced and comments removed:
    // "ifdef X", "if defined(A) && B > 1", "define B 2", "endif". `whole`
    // false: the directive went on past what was kept, so a condition it
    // holds is unknown and a name it cuts short is none the file settles.
    void Directive(const std::string &words, size_t line, bool whole = true);

    // A C constant expression's value as a compiler folds it, in int, with
    // the macros defined so far and `constants`: numbers, names, casts to
    // integer types, and C's arithmetic, shifts, bitwise and logical
    // operators. Unknown where a name is neither, a number is unsigned, or
    // a step leaves int.
    std::optional<int64_t> ConstantValue(const std::string &expression, const CConstants &constants) const;

    // The body of the macro `name` as the file defines it, after its name
    // ("(bits) ..." for a macro of arguments), of a long one its start;
    // nothing when it defines none.
    std::optional<std::string> MacroBody(const std::string &name) const
    {
        const auto macro = macros_.find(name);
        return macro == macros_.end() ? std::nullopt : std::optional<std::string>(macro->second.body);
    }

    // Whether the code here lies in a group the compiler leaves out.
    bool Skipping() const { return !groups_.empty() && groups_.back().state == State::Skip; }

    // The line of the innermost condition that could not be worked out and
    // whose group the code here lies in; 0 when every condition is known.
    size_t UncertainLine() const
    {
        if (deepGroups_ > 0 && !Skipping())
            return deepLine_;
        return groups_.empty() ? 0 : groups_.back().uncertainLine;
    }

private:
    enum class State { Take, Maybe, Skip };
    struct Group {
        State state = State::Take;
        bool taken = false;        // an earlier group of this #if is surely taken
        bool maybeTaken = false;   // an earlier group may be
        bool parentSkips = false;  // the whole #if lies in a group left out
        size_t parentUncertain = 0;
        size_t uncertainLine = 0;
    };
    struct Macro {
        std::string body;
        bool function = false;   // NAME(...): a value no #if takes
        bool uncertain = false;  // defined or undefined in an uncertain group
    };

    void Open(int known, size_t line);  // known: 1 true, 0 false, -1 unknown
    void Next(int known, size_t line);
    void Define(const std::string &rest, bool define);
    int Evaluate(const std::string &expression) const;
    std::optional<std::string> Expanded(const std::string &expression) const;
    int IsDefined(const std::string &name) const;
    // Whether a name the file does not define may still be defined, by the
    // compiler or a header the file includes.
    bool OutsideTheFile(const std::string &name) const;

    std::vector<Group> groups_;
    // #ifs nested past the depth kept: left out inside a group left out,
    // else read as uncertain from the line of the first.
    size_t deepGroups_ = 0;
    size_t deepLine_ = 0;
    std::map<std::string, Macro> macros_;
    bool tooManyMacros_ = false;
    // What replacing macros may still write in the whole file: each use of
    // nested macros costs their whole expansion, so a short file of many
    // uses could otherwise take minutes. Past it, expressions are unknown.
    mutable size_t expansionLeft_ = size_t(1) << 24;
    bool included_ = false;
    // The starts of names a directive cut short defines or undefines: any
    // name so beginning may be one of them.
    std::vector<std::string> cutNames_;  // the file #includes a header, which may define names

    friend class ConditionExpression;
};

}  // namespace rastrel
