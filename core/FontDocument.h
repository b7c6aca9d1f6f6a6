#pragma once
// The one font the editor holds, with the editing state every command reads
// and writes. The main window owns the only instance.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace rastrel {

constexpr int kFontBufSize = 2048;
constexpr int kGlyphBytes = 8;
extern const char *const kUntitled;

// One glyph's Unicode mappings, as console fonts keep them: each entry is a
// single code point or a sequence (a base character and its combining marks).
using GlyphUnicode = std::vector<std::u32string>;  // "(Untitled)": the font has no file yet

// How Save writes the font's file: a format of the registry by name, with the
// write options it was read with (a PSF's version, gzip). No name: the raw
// dump of 768 or 2048 bytes, the editor's own files.
struct SaveFormat {
    std::string name;
    std::map<std::string, std::string> options;
};
inline bool operator==(const SaveFormat &a, const SaveFormat &b) { return a.name == b.name && a.options == b.options; }
inline bool operator!=(const SaveFormat &a, const SaveFormat &b) { return !(a == b); }

struct FontDocument {
    std::array<uint8_t, kFontBufSize> FontBuf{};  // glyph c at bytes 8c..8c+7
    int32_t ChrCount = 96;                        // 96 or 256
    int32_t CurChr = 0;                           // 0 <= CurChr < ChrCount
    int32_t MarkedChr = 1;                        // cell that carries the ring
    std::string FileName = kUntitled;             // path bytes as the system gives them
    uint8_t Changed = 0;                          // 1 when the font may differ from its file; the
                                                  // window's history derives it, nothing else writes it
    uint8_t OpMode = 0;                           // 0 = CHAR, 1 = FONT
    std::array<uint8_t, kGlyphBytes> ChrClipboard{};
    std::string OpenFileName;                     // path picked in the Open font browser
    std::array<uint8_t, kFontBufSize> PreviewBuf{};  // the browser's preview bytes
    // What the raw file cannot hold: glyph c's characters at c (empty: the
    // font has no table); commands that move glyphs move them too.
    std::vector<GlyphUnicode> Unicode;
    SaveFormat Format;  // how FileName is written back; it goes with the name
    // The selected run of the map, SelFirst..SelLast; it holds CurChr. With
    // one character picked both are CurChr (see Selected).
    int32_t SelFirst = 0;
    int32_t SelLast = 0;
};

// A run of characters, first..last.
struct GlyphRange {
    int32_t first = 0;
    int32_t last = 0;
    int32_t Count() const { return last - first + 1; }
    bool Contains(int32_t c) const { return c >= first && c <= last; }
    bool operator==(const GlyphRange &other) const { return first == other.first && last == other.last; }
    bool operator!=(const GlyphRange &other) const { return !(*this == other); }
};

// The characters a CHAR-mode command acts on: the selection, when it still
// holds CurChr and lies within the font, else CurChr alone.
GlyphRange Selected(const FontDocument &doc);
inline bool HasSelection(const FontDocument &doc) { return Selected(doc).Count() > 1; }
// One character picked again: the selection is CurChr alone.
void SelectOne(FontDocument &doc);
// The run from CurChr to c, either way round; CurChr stays where it is.
void SelectTo(FontDocument &doc, int32_t c);
void SelectAll(FontDocument &doc);

// Start state of a fresh window; OpMode is left to SetOpMode.
void InitDocument(FontDocument &doc);
// An empty untitled font of 96 or 256 characters (New); clipboard and mode kept.
void ResetFont(FontDocument &doc, int32_t chrCount);

// Neighbours of CurChr with wrap-around, as the side grids show them.
int32_t PrevChr(const FontDocument &doc);
int32_t NextChr(const FontDocument &doc);

// Navigation picks one character: the selection goes.
void StepPrev(FontDocument &doc);
void StepNext(FontDocument &doc);
void StepRowUp(FontDocument &doc);
void StepRowDown(FontDocument &doc);

// One-glyph clipboard on CurChr.
void CutChr(FontDocument &doc);
void CopyChr(FontDocument &doc);
void PasteChr(FontDocument &doc);

// "<FileName>[*] [<ChrCount>chr] - Rastrel"
std::string TitleText(const FontDocument &doc);

inline uint8_t *Glyph(FontDocument &doc, int32_t c) { return doc.FontBuf.data() + kGlyphBytes * c; }
inline const uint8_t *Glyph(const FontDocument &doc, int32_t c) { return doc.FontBuf.data() + kGlyphBytes * c; }

}  // namespace rastrel
