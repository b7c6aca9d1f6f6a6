#pragma once
// The fonts of display libraries and retro machines, beside plain C and
// assembler arrays: u8g2's u8x8 fonts, Adafruit GFX fonts and Commodore
// program files.

#include "core/Font.h"
#include "formats/FormatRegistry.h"
#include "formats/SourceScanner.h"

namespace rastrel {

const FormatDescriptor &U8x8Format();
const FormatDescriptor &GfxFormat();
const FormatDescriptor &PrgFormat();

// The library fonts in scanned C, for the C reader too: a u8x8 font is an
// array declared with U8X8_FONT_SECTION, a GFX font a GFXfont.
bool IsU8x8Array(const SourceArray &array);
bool IsGfxFont(const SourceArray &array);
ReadResult ReadU8x8Array(const SourceArray &array, const OptionValues &options);
ReadResult ReadGfxFont(const SourceFile &file, const SourceArray &font, const OptionValues &options);
// The GFXfont `--name` names, or the first; null with the reason if none.
const SourceArray *FindGfxFont(const SourceFile &file, const OptionValues &options, std::string &error);

// The row the baseline sits under in a GFX font Rastrel writes, and reads
// unless the font's ink fits the cell only elsewhere: row 6, as BDF has 7
// rows above the baseline and 1 below.
constexpr int kGfxBaselineRow = 6;
// The load address a program file gets unless told: $3000.
constexpr int64_t kDefaultLoadAddress = 0x3000;

}  // namespace rastrel
