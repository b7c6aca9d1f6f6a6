#pragma once
// Numbers as the file formats store them: little-endian (PSF, BMP, PCF's
// table of contents, Windows fonts) and big-endian (TrueType and OpenType
// tables). The caller has checked that the bytes are there.

#include <cstdint>

namespace rastrel {

inline uint32_t Little16(const uint8_t *p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
inline uint32_t Little32(const uint8_t *p) { return Little16(p) | Little16(p + 2) << 16; }
inline uint32_t Big16(const uint8_t *p) { return uint32_t(p[0]) << 8 | p[1]; }
inline uint32_t Big32(const uint8_t *p) { return Big16(p) << 16 | Big16(p + 2); }

}  // namespace rastrel
