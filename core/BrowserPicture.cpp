/*
 * Turns font bytes, stored glyph after glyph, into the inverted picture, where a character's eight
 * rows lie 16 bytes apart.
 */
#include "core/BrowserPicture.h"

#include <cstddef>

namespace rastrel {

void ComposeBrowserPicture(const std::array<uint8_t, 2048> &previewBuf, uint8_t *picture)
{
    for (int n = 0; n < 256; ++n)
        for (int r = 0; r < 8; ++r)
            picture[BrowserPictureOffset(n, r)] = static_cast<uint8_t>(~previewBuf[static_cast<std::size_t>(8 * n + r)]);
}

}  // namespace rastrel
