#pragma once
// TypefaceFormat: fonts read through FreeType, read only. Outline typefaces
// (TrueType, OpenType, collections, WOFF) are rasterised at a pixel size;
// bitmap fonts (X11 PCF, plain or gzip, and Windows FON / FNT) give the
// strike of the asked size as it is. An installed typeface can be named by
// family instead of a file (fontconfig).
//
// FreeType and fontconfig sit in a module loaded on the first read
// (TypefaceModule.h); this file is the reader's own side: the options, the
// choice of strike, the code page and the placement of each glyph in its
// 8 x 8 cell.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/TextLayout.h"
#include "formats/FormatRegistry.h"
#include "formats/TypefaceModule.h"

namespace rastrel {

const FormatDescriptor &TypefaceFormat();     // "typeface": .ttf .otf .ttc .otb .woff .woff2
const FormatDescriptor &PcfFormat();          // "pcf": .pcf .pcf.gz
const FormatDescriptor &WindowsFontFormat();  // "fon": .fon, and a bare .fnt by content or --from

// The installed typeface families, sorted, for a list to pick from; empty
// when the module cannot be loaded.
std::vector<std::string> TypefaceFamilies();

namespace typeface {

// The module, loaded once: beside the running program first (the build
// tree), then in the installed library folder. Null with the reason.
const ModuleApi *LoadModule(std::string &error);

// The character code `code` stands for (the text preview's code pages), or nothing where the page has no
// character (ISO 8859-1's controls, codes past 255 in the PC's set).
std::optional<uint32_t> CharacterFor(uint32_t code, CodePage page);

// A bitmap font's strike for the asked height: exactly that height when one
// is asked; otherwise 8, else the tallest below 8. False with a reason that
// lists the strikes there are.
bool ChooseStrike(const std::vector<Strike> &strikes, std::optional<int32_t> height, Strike &chosen,
                  std::string &error);

struct Placement {
    int32_t baseline = 6;  // the row the glyphs stand on, 0 top to 7 bottom
    bool centred = false;  // each glyph's advance centred in the cell, else its pen at column 0
    int32_t xOffset = 0;   // right
    int32_t yOffset = 0;   // down
};

// The glyph on an 8 x 8 cell, leftmost pixel in bit 7; true when ink fell
// outside the cell and was cut.
bool PlaceGlyph(const GlyphImage &glyph, const Placement &placement, std::array<uint8_t, 8> &cell);

}  // namespace typeface

}  // namespace rastrel
