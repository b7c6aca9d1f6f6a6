#pragma once
// BdfFormat: Glyph Bitmap Distribution Format 2.1, the X11 and embedded
// bitmap font source.

#include <cstddef>

namespace rastrel {

// No BDF line is longer than this; a longer one is refused, not buffered.
constexpr size_t kMaxBdfLine = 4096;

}  // namespace rastrel
