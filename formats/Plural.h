#pragma once
// A count with its noun for a message: "1 glyph", "5 glyphs".

#include <cstdint>
#include <string>

namespace rastrel {

inline std::string Plural(uint64_t n, const char *one, const char *many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace rastrel
