#pragma once
// SourceFormat: the font as an array in C or assembler source, for firmware
// that draws text from a table. Written only; nothing reads source back.

#include "core/FontFormat.h"

namespace rastrel {

// True for a name C and both assemblers take as an identifier.
bool IsSourceName(const std::string &name);

// const unsigned char NAME[COUNT][8], one initialiser line per glyph with a
// comment giving its index and, where printable, its character.
WriteResult WriteCSource(const Font &font, const WriteOptions &options);

// A label and one .byte (GNU as) or db (NASM and friends) line per glyph,
// with the same comments.
WriteResult WriteAsmSource(const Font &font, const WriteOptions &options);

}  // namespace rastrel
