/*
 * Keeps the cursor, selection and glyph bytes of a document in step. Stepping moves CurChr and
 * then collapses the selection onto it, while SelectTo and SelectAll widen the selection and leave
 * the cursor alone. Cut, copy and paste act on the cursor's glyph only, whatever is selected.
 */
#include "core/FontDocument.h"

#include <algorithm>

namespace rastrel {

const char *const kUntitled = "(Untitled)";

void InitDocument(FontDocument &doc)
{
    // ResetFont leaves the clipboard alone, so a copied glyph outlives a change of font; only here
    // is it cleared.
    ResetFont(doc, 96);
    doc.ChrClipboard.fill(0);
}

void ResetFont(FontDocument &doc, int32_t chrCount)
{
    doc.FileName = kUntitled;
    doc.CurChr = 0;
    doc.MarkedChr = 1;
    doc.ChrCount = chrCount;
    doc.FontBuf.fill(0);
    doc.Unicode.clear();
    doc.Format = SaveFormat{};
    SelectOne(doc);
}

GlyphRange Selected(const FontDocument &doc)
{
    const GlyphRange range{doc.SelFirst, doc.SelLast};
    // A range that no longer fits the font or misses the cursor is ignored in favour of the
    // cursor's glyph.
    if (range.first < 0 || range.last >= doc.ChrCount || !range.Contains(doc.CurChr))
        return {doc.CurChr, doc.CurChr};
    return range;
}

void SelectOne(FontDocument &doc) { doc.SelFirst = doc.SelLast = doc.CurChr; }

void SelectTo(FontDocument &doc, int32_t c)
{
    c = std::clamp(c, 0, doc.ChrCount - 1);
    // The cursor is the fixed end: from 10, selecting to 4 gives 4..10.
    doc.SelFirst = std::min(doc.CurChr, c);
    doc.SelLast = std::max(doc.CurChr, c);
}

void SelectAll(FontDocument &doc)
{
    doc.SelFirst = 0;
    doc.SelLast = doc.ChrCount - 1;
}

int32_t PrevChr(const FontDocument &doc)
{
    const int32_t prev = doc.CurChr - 1;
    return prev < 0 ? doc.ChrCount - 1 : prev;
}

int32_t NextChr(const FontDocument &doc)
{
    const int32_t next = doc.CurChr + 1;
    return next >= doc.ChrCount ? 0 : next;
}

void StepPrev(FontDocument &doc)
{
    doc.CurChr = PrevChr(doc);
    SelectOne(doc);
}

void StepNext(FontDocument &doc)
{
    doc.CurChr = NextChr(doc);
    SelectOne(doc);
}

void StepRowUp(FontDocument &doc)
{
    // Going up from 5 in a 96-character font gives -27, then 69: the last row, same column, as
    // both counts are multiples of 32.
    doc.CurChr -= 32;
    if (doc.CurChr < 0)
        doc.CurChr += doc.ChrCount;
    SelectOne(doc);
}

void StepRowDown(FontDocument &doc)
{
    doc.CurChr += 32;
    if (doc.CurChr >= doc.ChrCount)
        doc.CurChr -= doc.ChrCount;
    SelectOne(doc);
}

void CutChr(FontDocument &doc)
{
    uint8_t *g = Glyph(doc, doc.CurChr);
    // The glyph must reach the clipboard before it is blanked, or its pixels are lost.
    std::copy(g, g + kGlyphBytes, doc.ChrClipboard.begin());
    std::fill(g, g + kGlyphBytes, 0);
}

void CopyChr(FontDocument &doc)
{
    const uint8_t *g = Glyph(doc, doc.CurChr);
    std::copy(g, g + kGlyphBytes, doc.ChrClipboard.begin());
}

void PasteChr(FontDocument &doc)
{
    std::copy(doc.ChrClipboard.begin(), doc.ChrClipboard.end(), Glyph(doc, doc.CurChr));
}

std::string TitleText(const FontDocument &doc)
{
    std::string title = doc.FileName;
    if (doc.Changed == 1)
        title += '*';
    title += " [" + std::to_string(doc.ChrCount) + "chr] - Rastrel";
    return title;
}

}  // namespace rastrel
