#pragma once
// Shared by the fuzzer and the corpus test: each reader runs on the input
// with a few option sets, and whatever it reads must write and read back to
// the same font.

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "formats/FormatRegistry.h"

namespace fuzz {

inline void Require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

// Every read answers with a font or a one-line reason, never both or neither.
inline void CheckAnswer(const rastrel::ReadResult &read)
{
    if (read.ok) {
        Require(read.error.empty(), "a read that worked carries an error");
        Require(read.font.count == 96 || read.font.count == 256, "a font of 96 or 256 characters");
        for (size_t i = 8 * static_cast<size_t>(read.font.count); i < read.font.bytes.size(); ++i)
            Require(read.font.bytes[i] == 0, "bytes past the font are 0");
    } else {
        Require(!read.error.empty(), "a failed read says why");
        Require(read.error.find('\n') == std::string::npos, "the reason is one line");
    }
}

// The option sets every input is read with: as it is, with the count and
// first code moved, and with every other read option of the format at one
// end of its range and then at the other (a text option, which may name
// something outside the input, is left alone).
inline std::vector<rastrel::OptionValues> OptionSets(const rastrel::FormatDescriptor &format)
{
    std::vector<rastrel::OptionValues> sets(6);
    sets[1].Set("count", "96");
    sets[2].Set("count", "256");
    sets[2].Set("first-code", "256");
    sets[3].Set("count", "96");
    sets[3].Set("first-code", "0");
    for (const rastrel::OptionInfo &option : format.options) {
        if (option.side != rastrel::OptionSide::Read || option.name == "count" || option.name == "first-code")
            continue;
        switch (option.kind) {
        case rastrel::OptionKind::Integer:
            sets[4].Set(option.name, std::to_string(option.low));
            sets[5].Set(option.name, std::to_string(option.high));
            break;
        case rastrel::OptionKind::Choice:
            if (!option.choices.empty()) {
                sets[4].Set(option.name, option.choices.back());
                sets[5].Set(option.name, option.choices.front());
            }
            break;
        case rastrel::OptionKind::Flag: sets[4].Set(option.name, ""); break;
        case rastrel::OptionKind::Text: break;
        }
    }
    return sets;
}

}  // namespace fuzz
