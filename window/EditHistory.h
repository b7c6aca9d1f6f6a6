#pragma once
// The undo history of the font. Every change of the font's bytes or character
// count is one step on a QUndoStack: the bytes it changed, before and after,
// and the count and current character around it. A mouse stroke is one step
// however many pixels it touched. The stack's clean index is the state last
// saved, opened or created, and the document's Changed flag follows it.

#include <QObject>
#include <QString>
#include <QUndoCommand>
#include <QUndoStack>
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/FontDocument.h"

enum class StepScope : uint8_t {
    Glyph,  // one character, or the few a stroke touched
    Font,   // every character, or the count
};

// The run of font bytes a step changed: for each byte from `First()` on, its
// value before and after. Small runs (a stroke over one glyph row) are kept
// inside the object, so a one-pixel step costs no allocation of its own.
class ByteDiff {
public:
    ByteDiff() = default;
    ~ByteDiff() { Free(); }
    ByteDiff(const ByteDiff &) = delete;
    ByteDiff &operator=(const ByteDiff &) = delete;

    // Takes `length` bytes from each run, which start at font offset `first`.
    void Assign(int first, const uint8_t *beforeRun, const uint8_t *afterRun, int length);

    int First() const { return first_; }
    int Length() const { return length_; }
    bool Empty() const { return length_ == 0; }
    const uint8_t *BeforeRun() const { return Bytes(); }
    const uint8_t *AfterRun() const { return Bytes() + length_; }
    // Writes the run's old or new bytes back into a font buffer.
    void Restore(uint8_t *font, bool after) const;
    // Widens the run to cover `offset`, whose byte went from `before` to
    // `after`; bytes between the old run and the offset are unchanged, and
    // are read from `font`.
    void Extend(const uint8_t *font, int offset, uint8_t before, uint8_t after);
    size_t HeapBytes() const { return OnHeap() ? 2u * length_ : 0; }

    // The changed run between two whole buffers of `size` bytes.
    static void Between(const uint8_t *before, const uint8_t *after, int size, int &first, int &length);

private:
    static constexpr int kLocalRun = 4;
    bool OnHeap() const { return length_ > kLocalRun; }
    void Free();
    uint8_t *Bytes() { return OnHeap() ? heap_ : local_; }
    const uint8_t *Bytes() const { return OnHeap() ? heap_ : local_; }

    uint16_t first_ = 0;
    uint16_t length_ = 0;
    union {
        uint8_t local_[2 * kLocalRun];  // before bytes, then after bytes
        uint8_t *heap_;
    };
};

class EditHistory;

// One step. The first redo() is the command itself, which has already run.
class FontStep : public QUndoCommand {
public:
    FontStep(EditHistory &history, const QString &name, StepScope scope, int32_t countBefore, int32_t countAfter,
             int32_t curBefore, int32_t curAfter);
    ~FontStep() override;

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

    StepScope Scope() const { return flags_ & kFontScope ? StepScope::Font : StepScope::Glyph; }
    // A mouse stroke: later pixels of the same stroke merge into it.
    void MarkStroke() { flags_ |= kStroke; }
    bool IsStroke() const { return flags_ & kStroke; }
    ByteDiff &Diff() { return diff_; }
    const ByteDiff &Diff() const { return diff_; }
    int32_t Count(bool after) const { return flags_ & (after ? kAfter256 : kBefore256) ? 256 : 96; }
    int32_t Cur(bool after) const { return after ? curAfter_ : curBefore_; }
    // What the step costs in memory, its Qt parts included.
    size_t Bytes() const;

private:
    static constexpr uint8_t kFontScope = 1, kBefore256 = 2, kAfter256 = 4, kDone = 8, kStroke = 16;

    EditHistory &history_;
    ByteDiff diff_;
    uint8_t curBefore_, curAfter_;
    uint8_t flags_;
};

class EditHistory : public QObject {
    Q_OBJECT
public:
    // The font as it was before a command ran.
    struct Snapshot {
        std::array<uint8_t, rastrel::kFontBufSize> bytes;
        int32_t count;
        int32_t cur;
    };

    static constexpr size_t kDefaultMemoryLimit = 64u << 20;

    explicit EditHistory(rastrel::FontDocument &doc, QObject *parent = nullptr);

    QUndoStack &Stack() { return stack_; }
    rastrel::FontDocument &Doc() { return doc_; }

    Snapshot Take() const;
    // Records the command that took the font from `before` to what the
    // document holds now, and marks the font changed.
    void Record(const QString &name, StepScope scope, const Snapshot &before);
    // One pixel of a mouse stroke: the byte at `offset` was `before` and the
    // document holds its new value. Pixels merge into one step until EndStroke.
    void RecordStrokeByte(int32_t offset, uint8_t before);
    void EndStroke() { openStroke_ = nullptr; }

    // New and Open: an empty history whose start is the clean state.
    void Reset();
    // Save: the present state is the one on disk.
    void MarkSaved();

    void SetMemoryLimit(size_t bytes);
    size_t MemoryUsed() const { return used_; }

signals:
    // An undo or redo rewrote the font; the window redraws what it names.
    void stepApplied(StepScope scope, int32_t firstGlyph, int32_t lastGlyph, bool countChanged);

private:
    friend class FontStep;
    void Apply(const FontStep &step, bool after);
    void Push(FontStep *step);
    void OnCleanChanged(bool clean);
    void DropOldest();

    rastrel::FontDocument &doc_;
    QUndoStack stack_;
    FontStep *openStroke_ = nullptr;  // the stroke that pixels merge into
    bool replaying_ = false;          // rebuilding the stack: steps must not act
    size_t used_ = 0;
    size_t limit_ = kDefaultMemoryLimit;
};
