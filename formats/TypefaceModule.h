#pragma once
// TypefaceModule: what the typeface reader asks of FreeType and fontconfig.
//
// Those two libraries (and what they pull in: libpng, brotli, expat) are
// loaded only when a typeface is read, so the command line and the window
// start without them. They live in a small module, rastrel-typeface.so,
// which the reader loads on first use (LoadTypefaceModule). The module and
// the program are built together from one source tree, so the interface is
// plain C++; kTypefaceModuleVersion guards against a stale module.
//
// The module trusts nothing it is handed: FreeType checks the font's
// structure, the module bounds what it copies out.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rastrel::typeface {

constexpr uint32_t kTypefaceModuleVersion = 2;

// No glyph picture larger than this is copied out of FreeType; more cannot
// land in an 8 x 8 cell at any offset the reader takes.
constexpr int32_t kMaxGlyphSide = 256;

// One bitmap strike of a face: a bitmap font's only pictures, or a
// typeface's pictures drawn by hand for one size.
struct Strike {
    int32_t face = 0;    // the face in the file (a .fon or .ttc holds several)
    int32_t height = 0;  // pixels, the font's line height
    int32_t width = 0;   // pixels, the average advance
};

struct FaceSummary {
    int32_t faces = 1;
    bool scalable = false;      // face 0 has outlines
    bool unicode = false;       // face 0 can be asked by Unicode code point
    // Face 0's own codes are Unicode code points: an outline font's, or a
    // bitmap font of registry ISO10646 (FreeType also maps ISO 8859-1 fonts
    // to Unicode, whose codes 0-31 are not characters but drawings).
    bool codesAreUnicode = false;
    std::vector<Strike> strikes;  // of every face
};

enum class CharacterKind {
    Unicode,  // code points, through the face's Unicode character map
    Native,   // the face's own codes, through its first character map (Unicode when it has one)
};

struct RenderRequest {
    int32_t face = 0;
    bool strike = false;     // take the strike of `pixelSize` rows; otherwise scale the outlines
    int32_t pixelSize = 8;   // outlines: the em in pixels; strikes: the strike's height
    int32_t threshold = 0;   // 0: FreeType's monochrome rendering with its hinting; else the
                             // antialiased coverage (1-255) from which a pixel is ink
    CharacterKind kind = CharacterKind::Unicode;
    std::vector<uint32_t> characters;  // one picture is made for each
};

struct GlyphImage {
    bool present = false;      // the face has a glyph for the character
    int32_t left = 0;          // the picture's left edge, right of the pen
    int32_t top = 0;           // its top edge, above the baseline
    int32_t advance = 0;       // pixels the pen moves on
    int32_t width = 0;         // at most kMaxGlyphSide
    int32_t height = 0;        // at most kMaxGlyphSide
    bool cropped = false;      // FreeType's picture was larger and was cut to the bound
    std::vector<uint8_t> ink;  // width x height, rows top first, 1 = ink
};

struct Rendering {
    int32_t ascent = 0;   // pixels above the baseline the face reaches, FreeType's rounded size metrics
    int32_t descent = 0;  // pixels below it, positive
    int32_t advance = 0;  // the widest advance
    std::vector<GlyphImage> glyphs;  // one per requested character
};

struct FamilyMatch {
    std::string path;
    int32_t face = 0;
};

// The module's one entry point returns this table.
struct ModuleApi {
    uint32_t version;
    // What the file holds; false with a one-line reason when FreeType cannot open it.
    bool (*summarise)(const uint8_t *data, size_t size, FaceSummary &summary, std::string &error);
    bool (*render)(const uint8_t *data, size_t size, const RenderRequest &request, Rendering &out,
                   std::string &error);
    // The installed font file of this family (regular style), or false with the reason.
    bool (*findFamily)(const std::string &family, FamilyMatch &match, std::string &error);
    // Every installed family, sorted, each once.
    std::vector<std::string> (*families)();
};

}  // namespace rastrel::typeface

// The symbol the reader looks up in the module.
#define RASTREL_TYPEFACE_ENTRY "rastrel_typeface_module"
extern "C" const rastrel::typeface::ModuleApi *rastrel_typeface_module();
