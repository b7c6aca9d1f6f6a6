/*
 * Keeps undo steps for a font document as runs of changed bytes in a deque, within a memory limit.
 * A command passes Record a snapshot taken beforehand, and the step is the difference from what
 * the document holds now; stroke pixels go to RecordStrokeByte and widen the newest step. Steps
 * below index_ are done and the rest can be redone, so both recording paths cut off the undone
 * ones before they append. used_ has to stay the sum of the steps' Bytes(), so code that alters a
 * stored step corrects it as well. Changes to the history end in Settle, which sets the document's
 * Changed flag and emits the signal.
 */
#include "window/main/EditHistory.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace rastrel;

namespace {

// What the allocator adds to each block it hands out.
constexpr size_t kHeapOverhead = 16;

}  // namespace

// ---- ByteDiff ----------------------------------------------------------------

void ByteDiff::Assign(int first, const uint8_t *beforeRun, const uint8_t *afterRun, int length)
{
    // The old block has to go before length_ changes, because length_ alone tells whether the
    // union holds a pointer or local bytes. The source runs must therefore not lie in this
    // object's own storage.
    Free();
    first_ = static_cast<uint16_t>(first);
    length_ = static_cast<uint16_t>(length);
    // Up to 4 changed bytes fit inside the object, before and after taking 8 bytes together; a run
    // of 5 takes a heap block of 10.
    if (OnHeap())
        heap_ = new uint8_t[2 * length_];
    std::memcpy(Bytes(), beforeRun, length_);
    std::memcpy(Bytes() + length_, afterRun, length_);
}

void ByteDiff::Free()
{
    if (OnHeap())
        delete[] heap_;
    // A zero length also marks the union as local, so a second Free deletes nothing.
    length_ = 0;
}

void ByteDiff::Restore(uint8_t *font, bool after) const
{
    std::memcpy(font + first_, Bytes() + (after ? length_ : 0), length_);
}

// Trims the equal bytes from both ends, so equal bytes in the middle stay in the run. With 1 2 3 4
// before and 1 9 3 8 after, lo stops at 1 and hi at 4, giving first 1 and length 3. Equal buffers
// give first = size and length 0.
void ByteDiff::Between(const uint8_t *before, const uint8_t *after, int size, int &first, int &length)
{
    int lo = 0, hi = size;
    while (lo < hi && before[lo] == after[lo])
        ++lo;
    while (hi > lo && before[hi - 1] == after[hi - 1])
        --hi;
    first = lo;
    length = hi - lo;
}

void ByteDiff::Extend(const uint8_t *font, int offset, uint8_t before, uint8_t after)
{
    const int oldFirst = first_, oldEnd = first_ + length_;
    if (!Empty() && offset >= oldFirst && offset < oldEnd) {
        // Only the after byte is replaced: the before byte stays the one from the start of the
        // stroke, which is where an undo must return.
        Bytes()[length_ + offset - oldFirst] = after;  // a byte the run already holds
        return;
    }
    // The new run is the smallest that spans the old one and the offset. A run at 10 of length 2
    // extended to offset 13 covers 10 to 13, length 4, and byte 12 is copied from the font to both
    // sides.
    const int first = Empty() ? offset : std::min(oldFirst, offset);
    const int end = Empty() ? offset + 1 : std::max(oldEnd, offset + 1);
    const int length = end - first;
    // Both sides are built in buffers of their own, since Assign frees the present block before it
    // copies.
    std::vector<uint8_t> was(length), now(length);
    for (int i = first; i < end; ++i) {
        const bool inRun = !Empty() && i >= oldFirst && i < oldEnd;
        was[i - first] = inRun ? Bytes()[i - oldFirst] : (i == offset ? before : font[i]);
        now[i - first] = i == offset ? after : inRun ? Bytes()[length_ + i - oldFirst] : font[i];
    }
    Assign(first, was.data(), now.data(), length);
}

// ---- Touched -----------------------------------------------------------------

void Touched::Add(const Touched &other)
{
    if (other.firstGlyph >= 0) {
        // -1 means no glyph, so a plain minimum would let it win; the maximum below needs no such
        // test.
        firstGlyph = firstGlyph < 0 ? other.firstGlyph : std::min(firstGlyph, other.firstGlyph);
        lastGlyph = std::max(lastGlyph, other.lastGlyph);
    }
    allGlyphs |= other.allGlyphs;
    curMoved |= other.curMoved;
    wholeWindow |= other.wholeWindow;
    font |= other.font;
    steps |= other.steps;
}

// ---- FontStep ----------------------------------------------------------------

FontStep::FontStep(uint16_t nameIndex, StepScope scope, int32_t countBefore, int32_t countAfter, int32_t curBefore,
                   int32_t curAfter)
    : curBefore_(static_cast<uint8_t>(curBefore)), curAfter_(static_cast<uint8_t>(curAfter)),
      flags_((scope == StepScope::Font ? kFontScope : 0) | (countBefore == 256 ? kBefore256 : 0) |
             (countAfter == 256 ? kAfter256 : 0)),
      nameIndex_(nameIndex)
{
}

// Both names and both formats are stored together, so a step has either all four or none, and a
// null from FileName or Format means the step leaves them alone.
void FontStep::SetFileNames(const std::string &before, const std::string &after, const SaveFormat &formatBefore,
                            const SaveFormat &formatAfter)
{
    fileNames_ = std::make_unique<FileNames>(FileNames{before, after, formatBefore, formatAfter});
}

const SaveFormat *FontStep::Format(bool after) const
{
    if (!fileNames_)
        return nullptr;
    return after ? &fileNames_->formatAfter : &fileNames_->formatBefore;
}

const std::string *FontStep::FileName(bool after) const
{
    if (!fileNames_)
        return nullptr;
    return after ? &fileNames_->after : &fileNames_->before;
}

void FontStep::SetUnicode(std::vector<GlyphUnicode> before, std::vector<GlyphUnicode> after)
{
    tables_ = std::make_unique<Tables>(Tables{std::move(before), std::move(after)});
}

const std::vector<GlyphUnicode> *FontStep::Unicode(bool after) const
{
    if (!tables_)
        return nullptr;
    return after ? &tables_->after : &tables_->before;
}

namespace {

// Counts capacities, not sizes, since that is what is allocated. A mapping of capacity 3 or less
// is taken to lie inside the string object; one of capacity 4 adds 5 elements, the terminator
// included.
size_t TableBytes(const std::vector<GlyphUnicode> &table)
{
    size_t bytes = table.capacity() * sizeof(GlyphUnicode);
    for (const GlyphUnicode &glyph : table) {
        bytes += glyph.capacity() * sizeof(std::u32string);
        for (const std::u32string &mapping : glyph)
            bytes += mapping.capacity() > 3 ? (mapping.capacity() + 1) * sizeof(char32_t) : 0;
    }
    return bytes;
}

}  // namespace

// The new name can change what Bytes() returns, so the caller has to take the step out of the
// total before this and add it back after.
void FontStep::RenameSide(bool after, const std::string &name, const SaveFormat &format)
{
    if (!fileNames_)
        return;
    (after ? fileNames_->after : fileNames_->before) = name;
    (after ? fileNames_->formatAfter : fileNames_->formatBefore) = format;
}

size_t FontStep::Bytes() const
{
    size_t bytes = sizeof(FontStep);
    if (diff_.HeapBytes() > 0)
        bytes += diff_.HeapBytes() + kHeapOverhead;
    if (fileNames_)
        bytes += sizeof(FileNames) + kHeapOverhead + fileNames_->before.capacity() + fileNames_->after.capacity();
    if (tables_)
        bytes += sizeof(Tables) + kHeapOverhead + TableBytes(tables_->before) + TableBytes(tables_->after);
    return bytes;
}

// ---- EditHistory -------------------------------------------------------------

namespace {

// What a step wrote, for the redraw.
Touched TouchedBy(const FontStep &step, bool countChanged, bool curMoved)
{
    Touched touched;
    const ByteDiff &diff = step.Diff();
    if (!diff.Empty()) {
        touched.firstGlyph = diff.First() / kGlyphBytes;
        // The last changed byte decides, not the one past it: with 8 bytes a glyph, a run at 10 of
        // length 6 ends at byte 15 and stays in glyph 1.
        touched.lastGlyph = (diff.First() + diff.Length() - 1) / kGlyphBytes;
    }
    touched.allGlyphs = step.Scope() == StepScope::Font;
    touched.curMoved = curMoved;
    touched.wholeWindow = countChanged || step.FileName(false) != nullptr;
    touched.font = true;
    return touched;
}

}  // namespace

EditHistory::EditHistory(FontDocument &doc, QObject *parent) : QObject(parent), doc_(doc)
{
    Settle(Touched{});
}

EditHistory::Snapshot EditHistory::Take() const
{
    return {doc_.FontBuf, doc_.ChrCount, doc_.CurChr, doc_.FileName, doc_.Unicode, doc_.Format};
}

// Names are only ever appended, and Reset keeps the list, so an index stored in a step stays
// valid.
uint16_t EditHistory::NameIndex(const QString &name)
{
    // The names are the commands' own, a few dozen at most.
    const qsizetype at = names_.indexOf(name);
    if (at >= 0)
        return static_cast<uint16_t>(at);
    names_.append(name);
    return static_cast<uint16_t>(names_.size() - 1);
}

// Leaves index_ equal to Count(), which Push relies on when it counts the appended step as done.
void EditHistory::DropRedoSteps()
{
    while (Count() > index_) {
        used_ -= steps_.back().Bytes();
        steps_.pop_back();
    }
    if (cleanIndex_ > index_)
        cleanIndex_ = -1;  // the saved state was among the undone steps
}

// The newest step must be completely filled in before this call, as its size is added to the total
// here.
void EditHistory::Push(Touched touched)
{
    used_ += steps_.back().Bytes();
    ++index_;
    if (used_ > limit_)
        DropOldest();
    touched.steps = true;
    Settle(touched);
}

void EditHistory::Record(const QString &name, StepScope scope, const Snapshot &before)
{
    // Closes the stroke first, or the next pixel would be merged into this command's step.
    EndStroke();
    DropRedoSteps();
    steps_.emplace_back(NameIndex(name), scope, before.count, doc_.ChrCount, before.cur, doc_.CurChr);
    FontStep &step = steps_.back();
    int first = 0, length = 0;
    ByteDiff::Between(before.bytes.data(), doc_.FontBuf.data(), kFontBufSize, first, length);
    step.Diff().Assign(first, before.bytes.data() + first, doc_.FontBuf.data() + first, length);
    if (doc_.FileName != before.fileName || doc_.Format != before.format)
        step.SetFileNames(before.fileName, doc_.FileName, before.format, doc_.Format);
    if (doc_.Unicode != before.unicode)
        step.SetUnicode(before.unicode, doc_.Unicode);
    // A step even when the command left every byte as it was.
    Push(TouchedBy(step, before.count != doc_.ChrCount, before.cur != doc_.CurChr));
}

void EditHistory::RecordStrokeByte(int32_t offset, uint8_t before)
{
    static const QString pixels = tr("Pixels");
    const uint8_t after = doc_.FontBuf[offset];
    Touched touched;
    touched.firstGlyph = touched.lastGlyph = offset / kGlyphBytes;
    touched.font = true;
    // A pixel merges only into the newest step, with nothing undone after it. Merging into the
    // saved state would change the font without moving index_, and the document would still count
    // as clean.
    if (strokeOpen_ && index_ == Count() && index_ != cleanIndex_) {
        FontStep &stroke = steps_.back();
        const size_t was = stroke.Bytes();
        stroke.Diff().Extend(doc_.FontBuf.data(), offset, before, after);
        stroke.SetCurAfter(doc_.CurChr);
        // The run only grows, so the unsigned difference cannot wrap. Going from 4 bytes to 5 adds
        // 26: a block of 10 and the overhead of 16.
        used_ += stroke.Bytes() - was;
        if (used_ > limit_) {
            DropOldest();
            touched.steps = true;
        }
        Settle(touched);
        return;
    }
    DropRedoSteps();
    steps_.emplace_back(NameIndex(pixels), StepScope::Glyph, doc_.ChrCount, doc_.ChrCount, doc_.CurChr, doc_.CurChr);
    steps_.back().Diff().Assign(offset, &before, &after, 1);
    strokeOpen_ = true;
    Push(touched);
}

void EditHistory::Undo()
{
    if (!CanUndo())
        return;
    EndStroke();
    // index_ is lowered before the lookup: at 3, steps_[2] is undone and 2 steps remain done. Redo
    // reads first and raises afterwards, so it picks the same step again.
    Touched touched = Apply(steps_[--index_], false);
    touched.steps = true;
    Settle(touched);
}

void EditHistory::Redo()
{
    if (!CanRedo())
        return;
    EndStroke();
    Touched touched = Apply(steps_[index_++], true);
    touched.steps = true;
    Settle(touched);
}

// An index out of range is clamped, and at most one of the two loops runs. What the steps touched
// is merged into a single signal, which is sent even when the index did not move.
void EditHistory::SetIndex(int index)
{
    index = std::clamp(index, 0, Count());
    EndStroke();
    Touched touched;
    touched.steps = true;
    while (index_ > index)
        touched.Add(Apply(steps_[--index_], false));
    while (index_ < index)
        touched.Add(Apply(steps_[index_++], true));
    Settle(touched);
}

void EditHistory::Reset()
{
    EndStroke();
    steps_.clear();
    used_ = 0;
    index_ = 0;
    cleanIndex_ = 0;
    Touched touched;
    touched.allGlyphs = touched.curMoved = touched.wholeWindow = touched.font = touched.steps = true;
    Settle(touched);
}

void EditHistory::MarkSaved()
{
    // The next pixel then starts a new step, so the saved state keeps an index of its own.
    EndStroke();
    cleanIndex_ = index_;
    auto rename = [this](FontStep &step, bool after) {
        used_ -= step.Bytes();
        step.RenameSide(after, doc_.FileName, doc_.Format);
        used_ += step.Bytes();
    };
    // The states between the nearest steps that replaced the name (Imports)
    // share the name just saved under: undo or redo within them keeps it, and
    // crossing such a step gives this name back on its side.
    for (int i = index_ - 1; i >= 0; --i)
        if (steps_[i].FileName(true) != nullptr) {
            rename(steps_[i], true);
            break;
        }
    // Looks ahead for the before side, as the loop above looked back for the after side. With
    // index_ at 3 and names carried by steps 1 and 5, step 1 gets its after name and step 5 its
    // before name replaced.
    for (int i = index_; i < Count(); ++i)
        if (steps_[i].FileName(false) != nullptr) {
            rename(steps_[i], false);
            break;
        }
    Settle(Touched{});
}

// Only done steps can be dropped, so usage may stay above a small limit while undone steps fill
// it.
void EditHistory::SetMemoryLimit(size_t bytes)
{
    limit_ = bytes;
    if (used_ > limit_) {
        DropOldest();
        Touched touched;
        touched.steps = true;
        Settle(touched);
    }
}

// Has to come after index_ and cleanIndex_ have their final values, since the flag is worked out
// from the two.
void EditHistory::Settle(const Touched &touched)
{
    doc_.Changed = IsClean() ? 0 : 1;
    emit changed(touched);
}

// Puts one side of a step into the document; moving index_ and calling Settle are left to the
// caller, which lets SetIndex run many steps under one signal.
Touched EditHistory::Apply(const FontStep &step, bool after)
{
    const ByteDiff &diff = step.Diff();
    diff.Restore(doc_.FontBuf.data(), after);
    const int32_t oldCount = doc_.ChrCount, oldCur = doc_.CurChr;
    doc_.ChrCount = step.Count(after);
    const bool countChanged = doc_.ChrCount != oldCount;
    const int32_t firstGlyph = diff.Empty() ? -1 : diff.First() / kGlyphBytes;
    const int32_t lastGlyph = diff.Empty() ? -1 : (diff.First() + diff.Length() - 1) / kGlyphBytes;

    // A change within a single glyph selects that glyph, whatever the step stored; one that spans
    // several, or none, goes back to the stored character.
    if (step.Scope() == StepScope::Glyph)
        doc_.CurChr = firstGlyph >= 0 && firstGlyph == lastGlyph ? firstGlyph : step.Cur(after);
    else if (step.Cur(false) != step.Cur(true) || countChanged)
        doc_.CurChr = step.Cur(after);  // a conversion takes the current character back with it
    // Needs the count set above: with 96 characters the highest one that can be current is 95.
    doc_.CurChr = std::min(doc_.CurChr, doc_.ChrCount - 1);
    if (const std::string *name = step.FileName(after))
        doc_.FileName = *name;
    if (const SaveFormat *format = step.Format(after))
        doc_.Format = *format;
    if (const std::vector<GlyphUnicode> *unicode = step.Unicode(after))
        doc_.Unicode = *unicode;
    return TouchedBy(step, countChanged, doc_.CurChr != oldCur);
}

// Memory is over the limit: the oldest steps go, down to seven eighths of
// the limit, each freed where it lies. The margin keeps drops rare, and
// small enough that even one-pixel steps go in a few milliseconds. Only steps behind the present state
// are dropped; the clean state goes with them when it was among them.
void EditHistory::DropOldest()
{
    int drop = 0;
    // Dividing first keeps a very large limit from overflowing. A limit of 800 drops steps until
    // at most 700 is in use.
    while (drop < index_ && used_ > limit_ / 8 * 7) {
        used_ -= steps_.front().Bytes();
        steps_.pop_front();
        ++drop;
    }
    index_ -= drop;
    // The state right after the last dropped step survives as index 0: with 3 dropped, a clean
    // index of 3 becomes 0, while 2 becomes -1.
    if (cleanIndex_ >= 0)
        cleanIndex_ = cleanIndex_ < drop ? -1 : cleanIndex_ - drop;
    // The open stroke's own step may have been dropped; left open, the next pixel could try to
    // extend a step that no longer exists.
    if (steps_.empty())
        EndStroke();
}
