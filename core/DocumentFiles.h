#pragma once
// Loading a font file into the document and writing the document's font out,
// the byte-moving halves of Open, Save and Save As.

#include <cstdint>
#include <string>

#include "core/FontDocument.h"

namespace rastrel {

// Loads a file already probed at `size` (768 or 2048 bytes): the font, its
// count and name replace the document's, with CurChr 0 and MarkedChr 1. When the file cannot be read the document stays as it was and
// false comes back with the reason. Mode and clipboard are never touched.
bool LoadFontDocument(FontDocument &doc, const std::string &path, int32_t size, std::string *reason);

// Writes the font's 8 x ChrCount bytes to FileName.
bool WriteFontDocument(const FontDocument &doc, std::string *reason);

}  // namespace rastrel
