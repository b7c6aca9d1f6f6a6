#pragma once
// SourceFormat: the font as an array in C or assembler source, for firmware
// that draws text from a table. Written only; nothing reads source back.

#include <string>

namespace rastrel {

// True for a name C and both assemblers take as an identifier.
bool IsSourceName(const std::string &name);

}  // namespace rastrel
