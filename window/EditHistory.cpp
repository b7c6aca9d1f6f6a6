/*
 * Keeps undo steps as runs of changed bytes. The document is edited first; Record or
 * RecordStrokeByte then builds a step, and Push hands it to the QUndoStack, which owns it from
 * then on. Later undo and redo go through Apply, which rewrites the document and emits
 * stepApplied. The memory total used_ grows in Push and mergeWith and shrinks in a step's
 * destructor; past the limit, the stack is rebuilt with replaying_ set.
 */
#include "window/EditHistory.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace rastrel;

namespace {

// Merging is decided by the history (only the open stroke takes pixels), so
// every stroke step carries the same id.
constexpr int kStrokeId = 1;
// What Qt keeps per command besides the command object: its private part
// (child list, text, action text, id) and the stack's pointer to it.
constexpr size_t kQtPartBytes = 96 + sizeof(void *);

}  // namespace

// ---- ByteDiff ----------------------------------------------------------------

void ByteDiff::Assign(int first, const uint8_t *beforeRun, const uint8_t *afterRun, int length)
{
    // Free() must run while length_ still has its old value, which tells whether heap_ or local_
    // is live. The source runs must not point into this object's old block, which is gone before
    // the copy.
    Free();
    first_ = static_cast<uint16_t>(first);
    length_ = static_cast<uint16_t>(length);
    // Five changed bytes take a 10-byte block, old values at 0 to 4 and new ones at 5 to 9.
    if (OnHeap())
        heap_ = new uint8_t[2 * length_];
    std::memcpy(Bytes(), beforeRun, length_);
    std::memcpy(Bytes() + length_, afterRun, length_);
}

void ByteDiff::Free()
{
    if (OnHeap())
        delete[] heap_;
    length_ = 0;
}

void ByteDiff::Restore(uint8_t *font, bool after) const
{
    std::memcpy(font + first_, Bytes() + (after ? length_ : 0), length_);
}

// Trims equal bytes from both ends: changes at 3 and 9 give first 3 and length 7, unchanged bytes
// between included. Equal buffers give length 0.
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
        Bytes()[length_ + offset - oldFirst] = after;  // a byte the run already holds
        return;
    }
    // A run at 10 of length 1 extended to offset 13 becomes 10 to 13; bytes 11 and 12 enter with
    // equal old and new values.
    const int first = Empty() ? offset : std::min(oldFirst, offset);
    const int end = Empty() ? offset + 1 : std::max(oldEnd, offset + 1);
    const int length = end - first;
    std::vector<uint8_t> was(length), now(length);
    for (int i = first; i < end; ++i) {
        const bool inRun = !Empty() && i >= oldFirst && i < oldEnd;
        was[i - first] = inRun ? Bytes()[i - oldFirst] : (i == offset ? before : font[i]);
        now[i - first] = i == offset ? after : inRun ? Bytes()[length_ + i - oldFirst] : font[i];
    }
    Assign(first, was.data(), now.data(), length);
}

// ---- FontStep ----------------------------------------------------------------

FontStep::FontStep(EditHistory &history, const QString &name, StepScope scope, int32_t countBefore, int32_t countAfter,
                   int32_t curBefore, int32_t curAfter)
    : history_(history), curBefore_(static_cast<uint8_t>(curBefore)), curAfter_(static_cast<uint8_t>(curAfter)),
      flags_((scope == StepScope::Font ? kFontScope : 0) | (countBefore == 256 ? kBefore256 : 0) |
             (countAfter == 256 ? kAfter256 : 0))
{
    setText(name);
}

FontStep::~FontStep() { history_.used_ -= Bytes(); }

size_t FontStep::Bytes() const { return sizeof(FontStep) + kQtPartBytes + diff_.HeapBytes(); }

void FontStep::undo()
{
    history_.EndStroke();
    if (!history_.replaying_)
        history_.Apply(*this, false);
}

void FontStep::redo()
{
    if (!(flags_ & kDone)) {  // the command itself already did the work
        flags_ |= kDone;
        return;
    }
    history_.EndStroke();
    if (!history_.replaying_)
        history_.Apply(*this, true);
}

int FontStep::id() const { return IsStroke() ? kStrokeId : -1; }

bool FontStep::mergeWith(const QUndoCommand *other)
{
    if (history_.openStroke_ != this)
        return false;  // a finished stroke, or one saved in between, stays whole
    const auto &pixel = static_cast<const FontStep *>(other)->diff_;
    const size_t before = Bytes();
    const uint8_t *font = history_.doc_.FontBuf.data();
    const int offset = pixel.First();
    diff_.Extend(font, offset, pixel.BeforeRun()[0], font[offset]);
    curAfter_ = static_cast<uint8_t>(history_.doc_.CurChr);
    // Only the growth is added; the stack deletes the merged step, whose destructor takes off its
    // own cost.
    history_.used_ += Bytes() - before;
    return true;
}

// ---- EditHistory -------------------------------------------------------------

EditHistory::EditHistory(FontDocument &doc, QObject *parent) : QObject(parent), doc_(doc)
{
    stack_.setObjectName(QStringLiteral("UndoStack"));
    connect(&stack_, &QUndoStack::cleanChanged, this, &EditHistory::OnCleanChanged);
}

EditHistory::Snapshot EditHistory::Take() const { return {doc_.FontBuf, doc_.ChrCount, doc_.CurChr}; }

void EditHistory::Push(FontStep *step)
{
    // Counted before the push, because a merge deletes the step and its destructor subtracts this
    // amount.
    used_ += step->Bytes();
    stack_.push(step);  // may merge `step` into the open stroke and delete it
    if (!replaying_ && used_ > limit_)
        DropOldest();
}

void EditHistory::Record(const QString &name, StepScope scope, const Snapshot &before)
{
    EndStroke();
    auto *step = new FontStep(*this, name, scope, before.count, doc_.ChrCount, before.cur, doc_.CurChr);
    int first = 0, length = 0;
    ByteDiff::Between(before.bytes.data(), doc_.FontBuf.data(), kFontBufSize, first, length);
    step->Diff().Assign(first, before.bytes.data() + first, doc_.FontBuf.data() + first, length);
    Push(step);
    doc_.Changed = 1;  // also when the command left every byte as it was
}

void EditHistory::RecordStrokeByte(int32_t offset, uint8_t before)
{
    static const QString pixels = tr("Pixels");
    auto *step = new FontStep(*this, pixels, StepScope::Glyph, doc_.ChrCount, doc_.ChrCount, doc_.CurChr, doc_.CurChr);
    step->MarkStroke();
    step->Diff().Assign(offset, &before, doc_.FontBuf.data() + offset, 1);
    Push(step);
    // Read back from the stack, since Push may have merged the new step into the open one, or
    // DropOldest may have replaced it with a copy.
    openStroke_ = static_cast<FontStep *>(const_cast<QUndoCommand *>(stack_.command(stack_.count() - 1)));
    doc_.Changed = 1;
}

void EditHistory::Reset()
{
    EndStroke();
    stack_.clear();
    // clear() emits cleanChanged only if the stack was not clean, so the flag is also set here.
    doc_.Changed = 0;
}

void EditHistory::MarkSaved()
{
    // The next pixel must start a new step; merged into the old one, it would leave no step
    // boundary at the saved state.
    EndStroke();
    stack_.setClean();
}

void EditHistory::SetMemoryLimit(size_t bytes)
{
    limit_ = bytes;
    if (used_ > limit_)
        DropOldest();
}

void EditHistory::OnCleanChanged(bool clean)
{
    if (!replaying_)
        doc_.Changed = clean ? 0 : 1;
}

void EditHistory::Apply(const FontStep &step, bool after)
{
    const ByteDiff &diff = step.Diff();
    diff.Restore(doc_.FontBuf.data(), after);
    const int32_t oldCount = doc_.ChrCount;
    doc_.ChrCount = step.Count(after);
    const bool countChanged = doc_.ChrCount != oldCount;
    const int32_t firstGlyph = diff.Empty() ? -1 : diff.First() / kGlyphBytes;
    const int32_t lastGlyph = diff.Empty() ? -1 : (diff.First() + diff.Length() - 1) / kGlyphBytes;

    // A change within one character selects that character, wherever the user is now. A Font step
    // that moved neither the current character nor the count leaves the selection alone.
    if (step.Scope() == StepScope::Glyph)
        doc_.CurChr = firstGlyph >= 0 && firstGlyph == lastGlyph ? firstGlyph : step.Cur(after);
    else if (step.Cur(false) != step.Cur(true) || countChanged)
        doc_.CurChr = step.Cur(after);  // a conversion takes the current character back with it
    doc_.CurChr = std::min(doc_.CurChr, doc_.ChrCount - 1);
    emit stepApplied(step.Scope(), firstGlyph, lastGlyph, countChanged);
}

// Memory is over the limit: rebuild the stack without its oldest steps, down
// to three quarters of the limit, keeping the present state and the clean one
// where it survives. Only steps behind the present state are dropped.
void EditHistory::DropOldest()
{
    const int count = stack_.count(), index = stack_.index(), clean = stack_.cleanIndex();
    auto stepAt = [&](int i) { return static_cast<const FontStep *>(stack_.command(i)); };
    int drop = 0;
    size_t remaining = used_;
    // With the default limit of 64 MiB this aims for 48 MiB, which leaves room before the next
    // rebuild. If undone steps hold the memory, it ends at index with more remaining.
    while (drop < index && remaining > limit_ / 4 * 3)
        remaining -= stepAt(drop++)->Bytes();
    if (drop == 0)
        return;

    std::vector<FontStep *> kept;
    for (int i = drop; i < count; ++i) {
        const FontStep *old = stepAt(i);
        auto *copy = new FontStep(*this, old->text(), old->Scope(), old->Count(false), old->Count(true),
                                  old->Cur(false), old->Cur(true));
        if (old->IsStroke())
            copy->MarkStroke();
        const ByteDiff &d = old->Diff();
        copy->Diff().Assign(d.First(), d.BeforeRun(), d.AfterRun(), d.Length());
        kept.push_back(copy);
    }

    // While this is set, the undo() calls made by setIndex leave the font alone, Push starts no
    // further drop and the Changed flag keeps its value. With no open stroke, neighbouring stroke
    // copies do not merge.
    replaying_ = true;
    EndStroke();
    stack_.clear();
    for (size_t j = 0; j < kept.size(); ++j) {
        // The mark is set before copy j is pushed. With clean 5 and drop 3 it falls once two
        // copies are on the stack; an index of 8 then becomes 5.
        if (clean - drop == static_cast<int>(j))
            stack_.setClean();
        Push(kept[j]);
    }
    // A clean state after the last step has no following copy, so the loop cannot mark it.
    if (clean - drop == static_cast<int>(kept.size()))
        stack_.setClean();
    else if (clean < drop)
        stack_.resetClean();  // the saved state was among the dropped steps
    stack_.setIndex(index - drop);
    replaying_ = false;
}
