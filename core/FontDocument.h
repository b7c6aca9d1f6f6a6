#pragma once
// The one font the editor holds, with the editing state every command reads
// and writes. The main window owns the only instance.

#include <array>
#include <cstdint>
#include <string>

namespace rastrel {

constexpr int kFontBufSize = 2048;
constexpr int kGlyphBytes = 8;
extern const char *const kUntitled;  // "(Untitled)": the font has no file yet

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
};

// Start state of a fresh window; OpMode is left to SetOpMode.
void InitDocument(FontDocument &doc);
// An empty untitled font of 96 or 256 characters (New); clipboard and mode kept.
void ResetFont(FontDocument &doc, int32_t chrCount);

// Neighbours of CurChr with wrap-around, as the side grids show them.
int32_t PrevChr(const FontDocument &doc);
int32_t NextChr(const FontDocument &doc);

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
