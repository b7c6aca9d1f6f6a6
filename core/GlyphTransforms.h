#pragma once
// The nine per-glyph transforms and Clear char. Each rewrites the eight bytes
// of glyph c in FontBuf and nothing else; c is not checked against ChrCount.

#include <cstdint>

#include "core/FontDocument.h"

namespace rastrel {

void ScrollUp(FontDocument &doc, int32_t c);
void ScrollDown(FontDocument &doc, int32_t c);
void ScrollLeft(FontDocument &doc, int32_t c);
void ScrollRight(FontDocument &doc, int32_t c);
void Inverse(FontDocument &doc, int32_t c);
void RotateClockwise(FontDocument &doc, int32_t c);
void RotateCounterClockwise(FontDocument &doc, int32_t c);
void MirrorHorizontal(FontDocument &doc, int32_t c);
void MirrorVertical(FontDocument &doc, int32_t c);
void ClearGlyph(FontDocument &doc, int32_t c);

using GlyphTransform = void (*)(FontDocument &, int32_t);

// FONT mode: the transform on characters 0 .. ChrCount - 1, in ascending order.
void TransformAll(FontDocument &doc, GlyphTransform transform);
// The same on the characters of a selection.
void TransformRange(FontDocument &doc, GlyphTransform transform, GlyphRange range);

}  // namespace rastrel
