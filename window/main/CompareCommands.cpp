// TForm1 handlers: comparing the font with a second one. Glyphs are matched
// by code, so a 96-character font compares with the codes 32-127 of a
// 256-character one; a code the other font lacks counts as a blank glyph.

#include <QAction>
#include <QFile>
#include <algorithm>

#include "core/CodeLookup.h"
#include "window/components/MessageSeam.h"
#include "window/main/EditHistory.h"
#include "window/main/MainWindow.h"

using namespace rastrel;

namespace {

// The other font's glyph of the code our character c carries; blank when it has none.
std::array<uint8_t, kGlyphBytes> OtherGlyph(const FontDocument &doc, const Font &other, int32_t c)
{
    std::array<uint8_t, kGlyphBytes> glyph{};
    const int32_t at = CodeOf(doc, c) - DefaultFirstCode(other.count);
    if (at >= 0 && at < other.count)
        std::copy_n(other.bytes.begin() + kGlyphBytes * at, kGlyphBytes, glyph.begin());
    return glyph;
}

}  // namespace

void TForm1::Comparewith1Click()
{
    std::string path;
    ReadResult read;
    if (!PickAndReadFont(QStringLiteral("Compare with font"), path, read))
        return;
    other_ = read.font;
    otherName_ = path;
    compared_ = true;
    FindDifferences();
    UpdateMarks();
    EnableCompareItems();
}

void TForm1::FindDifferences()
{
    differs_.fill(false);
    for (int32_t c = 0; c < doc_.ChrCount; ++c) {
        const auto theirs = OtherGlyph(doc_, other_, c);
        differs_[static_cast<size_t>(c)] = !std::equal(theirs.begin(), theirs.end(), Glyph(doc_, c));
    }
}

void TForm1::Nextdifference1Click()
{
    if (!compared_)
        return;
    for (int32_t step = 1; step <= doc_.ChrCount; ++step) {
        const int32_t c = (doc_.CurChr + step) % doc_.ChrCount;
        if (differs_[static_cast<size_t>(c)]) {
            doc_.CurChr = c;
            SelectOne(doc_);
            RedrawEditor();
            return;
        }
    }
    seam::Message(this,
                  QStringLiteral("No glyph differs from \"%1\".")
                      .arg(QFile::decodeName(QByteArray::fromStdString(otherName_))),
                  QStringLiteral("Information"), MsgIcon::Information, MsgButtons::Ok);
}

void TForm1::TakeFromOther(GlyphRange range)
{
    for (int32_t c = range.first; c <= range.last; ++c) {
        const auto theirs = OtherGlyph(doc_, other_, c);
        std::copy(theirs.begin(), theirs.end(), Glyph(doc_, c));
    }
}

// The other font's glyph for the current character, or for each selected one.
void TForm1::Takefromother1Click()
{
    if (!compared_)
        return;
    Edit(tr("Take from other"), StepScope::Glyph, [this] {
        TakeFromOther(Selected(doc_));
        return true;
    });
}

void TForm1::Stopcomparing1Click() { StopComparing(); }

void TForm1::StopComparing()
{
    if (!compared_)
        return;
    compared_ = false;
    other_ = Font{};
    otherName_.clear();
    differs_.fill(false);
    UpdateMarks();
    EnableCompareItems();
}

void TForm1::EnableCompareItems()
{
    for (QAction *item : {Nextdifference1, Takefromother1, Stopcomparing1})
        item->setEnabled(compared_);
}
