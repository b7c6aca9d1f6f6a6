#pragma once
// The undo history of the font. Every change of the font's bytes, character
// count or name is one step: the bytes it changed, before and after, the count
// and current character around it, and the file name when the step replaced
// it. A mouse stroke is one step however many pixels it touched. The history
// keeps its steps itself, oldest first, so that dropping the oldest ones when
// memory runs short frees them where they are: Qt's undo stack can drop its
// oldest commands only by rebuilding itself (bench/undo_bench.cpp measures
// both). Its clean index is the state last saved, opened or created, and the
// document's Changed flag is derived from it here and nowhere else.

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/FontDocument.h"

enum class StepScope : uint8_t {
    Glyph,  // one character, or the few a stroke touched
    Font,   // every character, or the count
};

// What a change touched, so the window redraws that much and no more.
struct Touched {
    int32_t firstGlyph = -1;  // the glyphs whose bytes a step wrote; -1 when none
    int32_t lastGlyph = -1;
    bool allGlyphs = false;    // a font-wide step: every grid and thumbnail
    bool curMoved = false;     // the current character moved with the step
    bool wholeWindow = false;  // a new count, or a new font and name: new height, full repaint
    bool font = false;         // the bytes, count or name may differ: the previews follow
    bool steps = false;        // the steps or their position changed: the Undo and Redo items follow

    void Add(const Touched &other);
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

// One step. Its name is an index into the history's list of step names, so
// a hundred thousand "Pixels" steps hold one string between them.
class FontStep {
public:
    FontStep(uint16_t nameIndex, StepScope scope, int32_t countBefore, int32_t countAfter, int32_t curBefore,
             int32_t curAfter);
    FontStep(const FontStep &) = delete;
    FontStep &operator=(const FontStep &) = delete;

    StepScope Scope() const { return flags_ & kFontScope ? StepScope::Font : StepScope::Glyph; }
    uint16_t NameIndex() const { return nameIndex_; }
    ByteDiff &Diff() { return diff_; }
    const ByteDiff &Diff() const { return diff_; }
    int32_t Count(bool after) const { return flags_ & (after ? kAfter256 : kBefore256) ? 256 : 96; }
    int32_t Cur(bool after) const { return after ? curAfter_ : curBefore_; }
    void SetCurAfter(int32_t cur) { curAfter_ = static_cast<uint8_t>(cur); }
    // The file names, and the formats Save writes them in, around a step
    // that replaced the font's name (Import).
    void SetFileNames(const std::string &before, const std::string &after, const rastrel::SaveFormat &formatBefore,
                      const rastrel::SaveFormat &formatAfter);
    const std::string *FileName(bool after) const;
    const rastrel::SaveFormat *Format(bool after) const;
    // The glyphs' Unicode characters around a step that changed them (Import,
    // a shift of the whole font); null when it did not.
    void SetUnicode(std::vector<rastrel::GlyphUnicode> before, std::vector<rastrel::GlyphUnicode> after);
    const std::vector<rastrel::GlyphUnicode> *Unicode(bool after) const;
    // A step that carries file names takes `name` and `format` as the ones on its side.
    void RenameSide(bool after, const std::string &name, const rastrel::SaveFormat &format);
    // What the step costs in memory.
    size_t Bytes() const;

private:
    static constexpr uint8_t kFontScope = 1, kBefore256 = 2, kAfter256 = 4;
    struct FileNames {
        std::string before, after;
        rastrel::SaveFormat formatBefore, formatAfter;
    };
    struct Tables {
        std::vector<rastrel::GlyphUnicode> before, after;
    };

    ByteDiff diff_;
    std::unique_ptr<FileNames> fileNames_;
    std::unique_ptr<Tables> tables_;
    uint8_t curBefore_, curAfter_;
    uint8_t flags_;
    uint16_t nameIndex_;
};

class EditHistory : public QObject {
    Q_OBJECT
public:
    // The font as it was before a command ran.
    struct Snapshot {
        std::array<uint8_t, rastrel::kFontBufSize> bytes;
        int32_t count;
        int32_t cur;
        std::string fileName;
        std::vector<rastrel::GlyphUnicode> unicode;
        rastrel::SaveFormat format;
    };

    static constexpr size_t kDefaultMemoryLimit = 64u << 20;

    explicit EditHistory(rastrel::FontDocument &doc, QObject *parent = nullptr);

    rastrel::FontDocument &Doc() { return doc_; }

    Snapshot Take() const;
    // Records the command that took the font from `before` to what the
    // document holds now as one step named `name`; a step that changed the
    // file name gives it back when undone.
    void Record(const QString &name, StepScope scope, const Snapshot &before);
    // One pixel of a mouse stroke: the byte at `offset` was `before` and the
    // document holds its new value. Pixels merge into one step until EndStroke.
    void RecordStrokeByte(int32_t offset, uint8_t before);
    void EndStroke() { strokeOpen_ = false; }

    void Undo();
    void Redo();
    // Undoes or redoes until `index` steps are done; one change is reported.
    void SetIndex(int index);

    // New and Open: an empty history whose start is the clean state, for the
    // font the document now holds.
    void Reset();
    // Save: the present state is the one on disk, under the document's name;
    // the steps on either side of it that replace the name give that one back.
    void MarkSaved();

    int Count() const { return static_cast<int>(steps_.size()); }
    int Index() const { return index_; }
    int CleanIndex() const { return cleanIndex_; }  // -1 when the saved state was dropped
    bool IsClean() const { return index_ == cleanIndex_; }
    bool CanUndo() const { return index_ > 0; }
    bool CanRedo() const { return index_ < Count(); }
    QString UndoText() const { return CanUndo() ? names_[steps_[index_ - 1].NameIndex()] : QString(); }
    QString RedoText() const { return CanRedo() ? names_[steps_[index_].NameIndex()] : QString(); }

    void SetMemoryLimit(size_t bytes);
    size_t MemoryUsed() const { return used_; }

signals:
    // Every change of the font or of the history, once it is complete: the
    // document's bytes, count, name and Changed flag are final.
    void changed(const Touched &touched);

private:
    uint16_t NameIndex(const QString &name);
    void DropRedoSteps();
    void Push(Touched touched);
    Touched Apply(const FontStep &step, bool after);
    // The one place that writes the document's Changed flag.
    void Settle(const Touched &touched);
    void DropOldest();

    rastrel::FontDocument &doc_;
    std::deque<FontStep> steps_;
    QStringList names_;  // the distinct step names, found by NameIndex
    int index_ = 0;       // steps done: the present state
    int cleanIndex_ = 0;  // the state on disk, -1 when it is gone
    bool strokeOpen_ = false;  // the newest step is a stroke that pixels merge into
    size_t used_ = 0;
    size_t limit_ = kDefaultMemoryLimit;
};
