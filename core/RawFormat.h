#pragma once
// RawFormat: fonts as bare glyph bytes, 8 per glyph, no header: the editor's
// own 768- and 2048-byte files, and fonts inside ROM or program dumps.

#include "core/FontFormat.h"

namespace rastrel {

// Without an offset the file must be 768 bytes (96 characters, codes 32-127)
// or 2048 (256 characters). With one, the font starts there: 256 characters
// when 2048 bytes remain, else 96 when 768 do, unless the count is given.
ReadResult ReadRaw(const uint8_t *data, size_t size, const ReadOptions &options);

// 8 x count bytes, as Save writes them.
WriteResult WriteRaw(const Font &font, const WriteOptions &options);

}  // namespace rastrel
