#pragma once
// The Open font browser's picture: all 256 character cells as 16 rows of 16,
// 8 x 8 pixels each, in a 128 x 128 one-bit block of 16-byte rows, top row
// first. Ink is colour index 0 (black), so each byte is the complemented
// glyph row.

#include <array>
#include <cstdint>

namespace rastrel {

constexpr int kBrowserPictureSide = 128;
constexpr int kBrowserPictureRowBytes = 16;
constexpr int kBrowserPictureBytes = kBrowserPictureRowBytes * kBrowserPictureSide;  // 2048

// Byte offset in the picture of row r (0..7) of character n (0..255).
constexpr int BrowserPictureOffset(int n, int r) { return 128 * (n / 16) + 16 * r + n % 16; }

// Writes every byte of `picture` from the 2048 font bytes of `previewBuf`.
void ComposeBrowserPicture(const std::array<uint8_t, 2048> &previewBuf, uint8_t *picture);

}  // namespace rastrel
