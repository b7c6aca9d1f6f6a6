#pragma once
// Our own BDF reader, for the formats tests that compare a font read another
// way with its BDF.

#include <string>

#include "core/Font.h"

namespace testsupport {

// All 256 codes of the BDF text, glyph i at code i.
rastrel::ReadResult ReadBdfCodes0To255(const std::string &bdf);

}  // namespace testsupport
