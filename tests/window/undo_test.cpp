// Undo and redo: every font-changing command is one step that undo takes back
// exactly (bytes, count, current character, title, canvas) and redo replays.

#include <QAction>
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <functional>

#include "GuiTestSupport.h"
#include "support/FileBytes.h"
#include "formats/FormatRegistry.h"
#include "support/FontSamples.h"
#include "support/RandomFont.h"
#include "window/main/ClientArea.h"
#include "window/components/Controls.h"
#include "window/dialogs/CutBitsDialog.h"
#include "window/main/EditHistory.h"
#include "window/main/MainWindow.h"
#include "window/components/MessageSeam.h"

using namespace rastrel;

using Command = std::function<void(TForm1 &)>;
// QFETCH and QTest::addColumn carry values through Qt's meta-type system, so the function type has
// to be declared to it before it can be a column of test data.
Q_DECLARE_METATYPE(Command)

namespace {

// What undo must give back, taken at one moment so two moments can be compared. The tests that
// need the file name, the format or the Unicode table look at the document for them.
struct State {
    std::array<uint8_t, kFontBufSize> bytes;
    int32_t count;
    int32_t cur;
    QString title;
    QImage canvas;
};

// The braces fill State by position, so the order here must follow the order of its members.
// copy() gives the snapshot pixels of its own, which later painting cannot touch.
State Capture(const TForm1 &form)
{
    return {form.Doc().FontBuf, form.Doc().ChrCount, form.Doc().CurChr, form.windowTitle(),
            form.Canvas()->Image().copy()};
}

// Delivers one mouse event to the canvas and returns when its handler has run, so a caller can
// check the result at once. `button` is the one that caused the event and `buttons` those held
// after it: a release must pass NoButton there, because ClientArea ends a stroke only when no
// button is left down.
void Send(TForm1 &form, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    ClientArea *canvas = form.Canvas();
    QMouseEvent event(type, at, canvas->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &event);
}

// Press on the middle grid, drag across two cells and on into the right grid
// (the next character), release.
void Stroke(TForm1 &form, Qt::MouseButton button, int row)
{
    // The middle of a cell in the given row, with cells 16 pixels high from y = 10: row 0 gives 18
    // and row 7 gives 130.
    const int y = 10 + 16 * row + 8;
    Send(form, QEvent::MouseButtonPress, {150, y}, button, button);
    // 150, 166 and 182 are one cell apart, so the drag covers three neighbouring pixels of the
    // current character. 290 then lands on the next one, and the same stroke changes two glyphs.
    for (int x : {166, 182, 290})
        Send(form, QEvent::MouseMove, {x, y}, Qt::NoButton, button);
    Send(form, QEvent::MouseButtonRelease, {290, y}, button, Qt::NoButton);
}

// Looks the menu action up by its object name, which must be that of an existing action, and runs
// its command before returning.
void Trigger(TForm1 &form, const char *action) { form.findChild<QAction *>(QLatin1String(action))->trigger(); }

// A font of random glyphs at `count`, shown, with a fresh history: the clean start.
void Start(TForm1 &form, int32_t count, int32_t cur, uint8_t mode = 0)
{
    // The seed depends on the count alone, so a test gets the same glyphs on every run.
    testsupport::FillRandomFont(form.Doc().FontBuf, count, 20261215u + static_cast<unsigned>(count));
    form.Doc().ChrCount = count;
    form.Doc().CurChr = cur;
    form.SetOpMode(mode);
    // The lines above write the document directly, past the history. Resetting it afterwards makes
    // this font the clean state that undo leads back to.
    form.History().Reset();
    form.ApplyWindowHeight();
}

// A command that asks for confirmation. The answer is left ready before the action is triggered,
// because the question comes up inside that call. The pointer is kept, not the text, so pass a
// string literal.
Command Yes(const char *action)
{
    return [action](TForm1 &form) {
        seam::setNextAnswer(MsgAnswer::Yes);
        Trigger(form, action);
    };
}

// Presses a tool button by its index in the form's SpeedButton array; the table of buttons below
// pairs these indexes with step names.
Command Click(int button)
{
    return [button](TForm1 &form) { form.SpeedButton[button]->click(); };
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot of the same name. Each test that needs a window makes its own, so no test depends
// on the history another one left.
class UndoTest : public QObject {
    Q_OBJECT

private slots:
    void undoRestoresRedoReplays_data();
    void undoRestoresRedoReplays();
    void refusedCommandsRecordNothing_data();
    void refusedCommandsRecordNothing();
    void cleanStateFollowsSaveAndHistory();
    void newAndOpenStartAfresh();
    void strokesAreOneStepEach();
    void keysUndoAndRedo();
    void replacingStepsGiveTheNameBack();
    void saveAsNamesTheStatesUpToTheNearestImport();
    void unicodeTableComesBackWithItsSteps();
    void undoneImportGivesBackTheFormatSaveWrites();
    void memoryLimitDropsOldestSteps();
    void diffKeepsOnlyTheChangedRun();
};

// One row per command: the font size, current character and mode to start from, the command
// itself, and the name its step must show in the Undo menu. A row's values must match the column
// types exactly, which is why bare lambdas are wrapped in Command.
void UndoTest::undoRestoresRedoReplays_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("cur");
    QTest::addColumn<int>("mode");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("stepName");

    const struct {
        int button;
        const char *name;
    } buttons[] = {{7, "Rotate clockwise"},   {8, "Scroll up"},    {9, "Rotate counter-clockwise"},
                   {10, "Scroll left"},       {11, "Inverse"},     {12, "Scroll right"},
                   {13, "Mirror horizontal"}, {14, "Scroll down"}, {15, "Mirror vertical"}};
    // Nine buttons in two modes make 18 rows. The mode appears only in the row's tag, such as
    // "Scroll up FONT": the step has the same name in both.
    for (const auto &b : buttons)
        for (int mode : {0, 1})
            QTest::addRow("%s %s", b.name, mode ? "FONT" : "CHAR") << 256 << 40 << mode << Click(b.button) << b.name;
    QTest::newRow("Clear char") << 96 << 40 << 0 << Click(3) << "Clear char";
    QTest::newRow("Cut") << 96 << 40 << 0 << Click(4) << "Cut char";
    QTest::newRow("Paste") << 96 << 40 << 0 << Command([](TForm1 &form) {
        // A known glyph is put on the clipboard first, so the paste does not depend on an earlier
        // copy.
        form.Doc().ChrClipboard = {1, 2, 3, 4, 5, 6, 7, 8};
        Trigger(form, "PastefromclipboardCtrlP1");
    }) << "Paste char";
    QTest::newRow("Convert up") << 96 << 40 << 0 << Command([](TForm1 &f) { Trigger(f, "Convert962561"); })
                                << "Convert 96chr <-> 256chr";
    // Going down from 256 characters to 96 asks first, while going up does not, hence Yes here and
    // a plain trigger in the row above.
    QTest::newRow("Convert down") << 256 << 40 << 0 << Yes("Convert962561") << "Convert 96chr <-> 256chr";
    QTest::newRow("Double left nibble") << 96 << 40 << 0 << Yes("Doubleleftnibbletoright1")
                                        << "Double left nibble to right";
    QTest::newRow("Swap L->H") << 256 << 40 << 0 << Command([](TForm1 &f) { Trigger(f, "Swapbytes1"); })
                               << "Swap bytes L->H";
    QTest::newRow("Swap H->L") << 256 << 40 << 0 << Command([](TForm1 &f) { Trigger(f, "SwapbytesHLfor256chronly1"); })
                               << "Swap bytes H->L";
    // The empty name tells the test to leave the menu text of these four unchecked; everything
    // else is still compared.
    for (const char *shift : {"ShiftL1chr1", "Shiftright1chr1", "Shiftleft32chr1", "Shiftright32chr1"})
        QTest::newRow(shift) << 256 << 40 << 0 << Command([shift](TForm1 &f) { Trigger(f, shift); }) << QString();
    QTest::newRow("Clear left nibble") << 96 << 40 << 0 << Yes("Clearleftnibble1") << "Clear left nibble";
    QTest::newRow("Clear right nibble") << 96 << 40 << 0 << Yes("Clearrightnibble1") << "Clear right nibble";
    QTest::newRow("Bold") << 256 << 40 << 1 << Yes("Bold1") << "Bold";
    QTest::newRow("Thin contour") << 96 << 40 << 0 << Yes("Tracecontour4pixmat1") << "Trace thin contour";
    QTest::newRow("Bold contour") << 96 << 40 << 0 << Yes("Traceboldcontour1") << "Trace bold contour";
    QTest::newRow("Grid overlay") << 96 << 40 << 0 << Yes("Gridreset1") << "Grid overlay";
    QTest::newRow("Cut bits") << 256 << 40 << 0 << Command([](TForm1 &form) {
        // The driver stands in for the user while the dialog is open: it sets the mask, presses
        // the button that accepts, and hands back the result. The command records a step only if
        // that result is Accepted.
        seam::setDialogDriver([](QDialog &dialog) {
            auto &cut = static_cast<TForm3 &>(dialog);
            // 0x81 has bits 7 and 0 set, so the mask reaches both ends of a row.
            cut.CutMask = 0x81;
            cut.Button1Click();
            return dialog.result();
        });
        Trigger(form, "Cutbits1");
    }) << "Cut bits";
    QTest::newRow("Stroke") << 96 << 40 << 0 << Command([](TForm1 &f) { Stroke(f, Qt::LeftButton, 3); }) << "Pixels";
    // With 96 characters the one after 95 is 0, so this stroke changes the last and the first
    // glyph of the font in a single step.
    QTest::newRow("Erasing stroke at the last char")
        << 96 << 95 << 0 << Command([](TForm1 &f) { Stroke(f, Qt::RightButton, 5); })  // right grid: char 0
        << "Pixels";
}

// Takes three snapshots, before the command, after it and after undo, then compares undo with the
// first and redo with the second. The starting state must be clean, or the checks of the title's
// asterisk would prove nothing.
void UndoTest::undoRestoresRedoReplays()
{
    QFETCH(int, count);
    QFETCH(int, cur);
    QFETCH(int, mode);
    QFETCH(Command, command);
    QFETCH(QString, stepName);
    auto form = MakeForm();
    Start(*form, count, cur, static_cast<uint8_t>(mode));
    const State start = Capture(*form);
    QVERIFY(!form->Undo1->isEnabled());
    QVERIFY(!start.title.contains('*'));

    command(*form);
    const State done = Capture(*form);
    // A command that changed nothing would pass all the undo checks below, so each row must first
    // show a real change. Converting may alter only the count, which is why either difference will
    // do.
    QVERIFY(done.bytes != start.bytes || done.count != start.count);
    QVERIFY(done.title.contains('*'));
    QVERIFY(form->Undo1->isEnabled());
    if (!stepName.isEmpty())
        QCOMPARE(form->Undo1->text(), "U&ndo " + stepName);

    form->Undo1->trigger();
    State undone = Capture(*form);
    QVERIFY(undone.bytes == start.bytes);
    QCOMPARE(undone.count, start.count);
    QCOMPARE(undone.cur, start.cur);
    QCOMPARE(undone.title, start.title);
    // Undo has returned to the state the history was reset in, so the document counts as unchanged
    // again and not merely as equal in bytes.
    QCOMPARE(form->Doc().Changed, uint8_t(0));
    QVERIFY(!form->Undo1->isEnabled());
    QVERIFY(form->Redo1->isEnabled());
    // The canvas is what a fresh paint of the restored document gives.
    const QImage afterUndo = undone.canvas;
    // Repaint erases the canvas and draws everything anew. Whatever undo left stale, such as a
    // blue ring around the wrong thumbnail, then shows up as a difference from the image taken
    // before.
    form->Repaint();
    QCOMPARE(afterUndo, form->Canvas()->Image());

    form->Redo1->trigger();
    const State redone = Capture(*form);
    QVERIFY(redone.bytes == done.bytes);
    QCOMPARE(redone.count, done.count);
    QCOMPARE(redone.cur, done.cur);
    QCOMPARE(redone.title, done.title);
    QCOMPARE(form->Doc().Changed, uint8_t(1));
    const QImage afterRedo = redone.canvas;
    form->Repaint();
    QCOMPARE(afterRedo, form->Canvas()->Image());
}

// Commands that are declined, or that never touch the font, and so must leave the history empty.
void UndoTest::refusedCommandsRecordNothing_data()
{
    QTest::addColumn<Command>("command");
    QTest::newRow("Bold answered No") << Command([](TForm1 &f) {
        seam::setNextAnswer(MsgAnswer::No);
        Trigger(f, "Bold1");
    });
    QTest::newRow("Convert down answered No") << Command([](TForm1 &f) {
        // The question comes only when going down from 256 characters, and the test starts with
        // 96. The count is set directly, which records no step of its own.
        f.Doc().ChrCount = 256;
        f.ApplyWindowHeight();
        seam::setNextAnswer(MsgAnswer::No);
        Trigger(f, "Convert962561");
    });
    QTest::newRow("Cut bits cancelled") << Command([](TForm1 &f) {
        seam::setDialogDriver([](QDialog &dialog) {
            // Button2Click closes the dialog without accepting it, so the callback in
            // Cutbits1Click returns false and there is no step to record.
            static_cast<TForm3 &>(dialog).Button2Click();
            return dialog.result();
        });
        Trigger(f, "Cutbits1");
    });
    QTest::newRow("navigation, mode, copy") << Command([](TForm1 &f) {
        f.SpeedButton[2]->click();
        f.Label4Click();
        Trigger(f, "CopytoclipboardCtrlC1");
    });
    QTest::newRow("press outside every glyph") << Command([](TForm1 &f) {
        // The grids start at y = 10, so (5, 5) lies above them and the press hits no pixel of a
        // glyph.
        Send(f, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
        Send(f, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    });
}

void UndoTest::refusedCommandsRecordNothing()
{
    QFETCH(Command, command);
    auto form = MakeForm();
    Start(*form, 96, 3);
    command(*form);
    QCOMPARE(form->History().Count(), 0);
    QVERIFY(!form->Undo1->isEnabled());
    // With no step to take back, the menu item shows the bare word without a step name.
    QCOMPARE(form->Undo1->text(), QStringLiteral("U&ndo"));
}

// Which state is clean depends on the position in the history at the last save, not on a
// comparison of bytes.
void UndoTest::cleanStateFollowsSaveAndHistory()
{
    auto form = MakeForm();
    Start(*form, 96, 3);
    const QString clean = form->windowTitle();
    form->SpeedButton[7]->click();
    form->SpeedButton[11]->click();
    // Saved here: the state after both steps is now the clean one.
    form->History().MarkSaved();
    const QString saved = form->windowTitle();
    QVERIFY(!saved.contains('*'));
    // The save was made at position 2. The two undos go to 1 and 0, both starred, and the two
    // redos return to 2, where the title is exactly the one seen after saving.
    form->Undo1->trigger();
    QVERIFY(form->windowTitle().contains('*'));
    form->Undo1->trigger();
    QVERIFY(form->windowTitle().contains('*'));  // the opened state is no longer the saved one
    form->Redo1->trigger();
    form->Redo1->trigger();
    QCOMPARE(form->windowTitle(), saved);
    QCOMPARE(form->Doc().Changed, uint8_t(0));
    // A transform that leaves every byte as it was is still a change.
    std::fill_n(Glyph(form->Doc(), 3), kGlyphBytes, uint8_t(0));
    // The glyph was cleared behind the history's back, so it is reset to make the empty glyph the
    // clean state at position 0.
    form->History().Reset();
    // The rows go from 0x00 to 0xFF and back to 0x00. The bytes end as they began, yet the history
    // stands at position 2 and not at 0, so the title keeps its asterisk.
    form->SpeedButton[11]->click();
    form->SpeedButton[11]->click();  // inverse twice: the same bytes again
    QVERIFY(form->windowTitle().contains('*'));
    QCOMPARE(form->History().Count(), 2);
    Q_UNUSED(clean);
}

void UndoTest::newAndOpenStartAfresh()
{
    auto form = MakeForm();
    Start(*form, 96, 3);
    form->SpeedButton[7]->click();
    // The step just made is unsaved, so New asks about it. With the answer No it still goes ahead,
    // as the empty history below shows.
    seam::setNextAnswer(MsgAnswer::No);
    form->New256chr1Click();
    QCOMPARE(form->History().Count(), 0);
    QVERIFY(!form->Undo1->isEnabled());
    QVERIFY(!form->windowTitle().contains('*'));
}

void UndoTest::strokesAreOneStepEach()
{
    auto form = MakeForm();
    Start(*form, 96, 10);
    const State start = Capture(*form);
    Stroke(*form, Qt::LeftButton, 0);
    // Row 7 has no pixel in common with row 0, so the second stroke inks new pixels and becomes a
    // step of its own.
    Stroke(*form, Qt::LeftButton, 7);
    QCOMPARE(form->History().Count(), 2);
    QCOMPARE(form->Undo1->text(), QStringLiteral("U&ndo Pixels"));
    form->Undo1->trigger();
    form->Undo1->trigger();
    QVERIFY(form->Doc().FontBuf == start.bytes);
    QCOMPARE(form->Doc().CurChr, 10);  // the strokes spanned two characters
    // A stroke that inks only pixels already inked records nothing.
    form->Redo1->trigger();
    // One of the two steps is undone at this point. A new step would take the place of the
    // redoable one and leave the count at 2, so the index is checked too: it would move from 1 to
    // 2.
    const int steps = form->History().Count();
    const int index = form->History().Index();
    Send(*form, QEvent::MouseButtonPress, {150, 18}, Qt::LeftButton, Qt::LeftButton);
    Send(*form, QEvent::MouseButtonRelease, {150, 18}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(form->History().Count(), steps);
    QCOMPARE(form->History().Index(), index);

    // A stroke on one glyph only: undoing it makes that glyph current.
    Send(*form, QEvent::MouseButtonPress, {290, 20}, Qt::RightButton, Qt::RightButton);
    Send(*form, QEvent::MouseMove, {290, 40}, Qt::NoButton, Qt::RightButton);
    Send(*form, QEvent::MouseButtonRelease, {290, 40}, Qt::RightButton, Qt::NoButton);
    form->SpeedButton[2]->click();
    form->SpeedButton[2]->click();
    QCOMPARE(form->Doc().CurChr, 12);
    form->Undo1->trigger();
    QCOMPARE(form->Doc().CurChr, 11);
}

void UndoTest::keysUndoAndRedo()
{
    auto form = MakeForm();
    Start(*form, 96, 3);
    form->activateWindow();
    // Qt delivers shortcuts only to the active window, so the keys below must wait until the form
    // is active.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    const State start = Capture(*form);
    form->SpeedButton[7]->click();
    const State done = Capture(*form);
    QTest::keyClick(form->Canvas(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(form->Doc().FontBuf == start.bytes);
    QTest::keyClick(form->Canvas(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(form->Doc().FontBuf == done.bytes);
    QTest::keyClick(form->Canvas(), Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z is a second key for redo. The Ctrl+Z just before it gives it a step to redo.
    QTest::keyClick(form->Canvas(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(form->Doc().FontBuf == done.bytes);
}

// An import replaces the font and its name: undone, it gives back the file
// it replaced, unchanged; redone, the untitled import, or the name it was
// saved under since.
void UndoTest::replacingStepsGiveTheNameBack()
{
    FolderPerTest folders("rastrel-undo");
    QVERIFY(folders.Enter());
    const std::string opened = folders.Dir() + "/a.fnt";
    const std::string savedAs = folders.Dir() + "/c.fnt";
    WriteFontAs(opened, testsupport::RandomFont(96, 1));
    // The import has 256 characters and the opened file 96, so the title alone tells which of the
    // two is shown.
    const std::string imported = WriteForeignBdf(folders.Dir() + "/b.bdf", testsupport::RandomFont(256, 2));
    auto form = MakeForm();
    form->OpenFromCommandLine(opened);
    const State start = Capture(*form);

    form->OpenDroppedFile(imported);
    QCOMPARE(form->windowTitle(), QStringLiteral("(Untitled)* [256chr] - Rastrel"));
    form->Undo1->trigger();
    const State undone = Capture(*form);
    QVERIFY(undone.bytes == start.bytes);
    QCOMPARE(undone.title, start.title);
    QCOMPARE(form->Doc().FileName, opened);
    form->Redo1->trigger();
    QCOMPARE(form->windowTitle(), QStringLiteral("(Untitled)* [256chr] - Rastrel"));

    // The name is left ready for the Save As dialog, which takes it without a user. The save
    // happens on the imported font, so only that side of the import gets the new name.
    seam::setNextFileName(QFile::decodeName(QByteArray::fromStdString(savedAs)));
    form->SaveAs1Click();
    form->Undo1->trigger();
    QCOMPARE(form->Doc().FileName, opened);
    form->Redo1->trigger();
    QCOMPARE(form->Doc().FileName, savedAs);
    QVERIFY(!form->windowTitle().contains('*'));
}

// A Save As names the document: every state reached without crossing an
// import (over steps of drawing, too) keeps the new name, so a later Ctrl+S
// cannot write the old file. Each case is a run of steps, "o" open a.fnt,
// "d" draw, "i" import, "s" Save As c.fnt, "u" undo, "r" redo, and the
// name and clean state it ends in.
void UndoTest::saveAsNamesTheStatesUpToTheNearestImport()
{
    FolderPerTest folders("rastrel-undo");
    QVERIFY(folders.Enter());
    const std::string opened = folders.Dir() + "/a.fnt";
    const std::string savedAs = folders.Dir() + "/c.fnt";
    const std::string imported = WriteForeignBdf(folders.Dir() + "/b.bdf", testsupport::RandomFont(256, 2));
    // To trace the first case: a.fnt is opened, drawn on and replaced by the import; two undos
    // lead back to the opened state, which is saved as c.fnt. Two redos and an undo then end at
    // the drawing, on the same side of the import as the save, so it is named c.fnt. It is not
    // clean, because the saved state is one step earlier.
    const struct {
        const char *steps;
        std::string name;
        bool clean;
    } cases[] = {
        {"odiuusrru", savedAs, false},                            // saved before the drawing and the import it redoes
        {"oidsuurr", savedAs, true},                              // saved after drawing on the import
        {"oisu", opened, false},                                  // the import undone gives the opened file back
        {"oidsuu", opened, false},     {"odsu", savedAs, false},  // no import: the name holds all the way back
    };
    for (const auto &c : cases) {
        // Each case starts from the same a.fnt and without a c.fnt, whatever the case before it
        // wrote.
        WriteFontAs(opened, testsupport::RandomFont(96, 1));
        QFile::remove(QString::fromStdString(savedAs));
        auto form = MakeForm();
        int row = 0;
        for (const char *step = c.steps; *step != 0; ++step) {
            switch (*step) {
            case 'o': form->OpenFromCommandLine(opened); break;
            // Each drawing takes another row, because a stroke over pixels already inked records
            // no step and would shift the meaning of the undos after it.
            case 'd': Stroke(*form, Qt::LeftButton, row++ % 8); break;
            case 'i': form->OpenDroppedFile(imported); break;
            case 's':
                seam::setNextFileName(QFile::decodeName(QByteArray::fromStdString(savedAs)));
                form->SaveAs1Click();
                break;
            case 'u': form->Undo1->trigger(); break;
            case 'r': form->Redo1->trigger(); break;
            }
        }
        // The step string is the failure message, so a failing case can be told from the others in
        // the loop.
        QVERIFY2(form->Doc().FileName == c.name, c.steps);
        QVERIFY2(form->windowTitle().contains('*') == !c.clean, c.steps);
    }
}

// A font's Unicode table changes with the steps that bring it or move its
// glyphs, and undo and redo take it with them.
void UndoTest::unicodeTableComesBackWithItsSteps()
{
    FolderPerTest folders("rastrel-undo");
    QVERIFY(folders.Enter());
    const std::string opened = folders.Dir() + "/a.fnt";
    WriteFontAs(opened, testsupport::RandomFont(256, 1));
    Font withTable = testsupport::RandomFont(256, 2);
    withTable.unicode.assign(256, {});
    // Character i stands for the single code point U+0400 + i, so each entry is different and a
    // shifted table cannot pass for the original.
    for (size_t i = 0; i < 256; ++i)
        withTable.unicode[i] = {std::u32string(1, static_cast<char32_t>(0x400 + i))};
    const std::string imported = WriteFontAs(folders.Dir() + "/b.psf", withTable);
    auto form = MakeForm();
    form->OpenFromCommandLine(opened);
    QVERIFY(form->Doc().Unicode.empty());

    seam::setNextOpenFile(QByteArray::fromStdString(imported));
    // The import dialog is accepted as it opens, with its settings untouched.
    seam::setDialogDriver([](QDialog &) { return int(QDialog::Accepted); });
    form->Import1Click();
    QCOMPARE(form->Doc().Unicode, withTable.unicode);
    Trigger(*form, "ShiftL1chr1");
    // Shifting left by one moves character 1 into place 0, and its code point U+0401 must come
    // along with it.
    QCOMPARE(form->Doc().Unicode.front(), GlyphUnicode{U"\u0401"});
    form->Undo1->trigger();
    QCOMPARE(form->Doc().Unicode, withTable.unicode);
    // The first undo took back the shift and this one the import. The opened file had no table, so
    // the document must again have none, not an old one left behind.
    form->Undo1->trigger();
    QVERIFY(form->Doc().Unicode.empty());
    form->Redo1->trigger();
    QCOMPARE(form->Doc().Unicode, withTable.unicode);
}

// Undone, an import gives back the opened console font's format with its
// name, so Save writes PSF over the PSF file, never raw bytes.
void UndoTest::undoneImportGivesBackTheFormatSaveWrites()
{
    FolderPerTest folders("rastrel-undo");
    QVERIFY(folders.Enter());
    const Font console = testsupport::RandomFont(256, 4);
    const std::string opened = WriteFontAs(folders.Dir() + "/a.psf", console);
    const std::string imported = WriteForeignBdf(folders.Dir() + "/b.bdf", testsupport::RandomFont(96, 5));
    auto form = MakeForm();
    form->OpenFromCommandLine(opened);
    QCOMPARE(form->Doc().Format.name, std::string("psf"));
    form->OpenDroppedFile(imported);
    // After an import the document has no format to save in, shown by the empty name. Undo has to
    // bring back the format as well as the file name.
    QCOMPARE(form->Doc().Format.name, std::string());
    form->Undo1->trigger();
    QCOMPARE(form->Doc().FileName, opened);
    QCOMPARE(form->Doc().Format.name, std::string("psf"));
    // A further step before saving makes the document differ from the file on disk, so reading the
    // file back shows that Save really wrote it.
    form->SpeedButton11Click();
    seam::setNextAnswer(MsgAnswer::Yes);
    form->Save1Click();
    const testsupport::Bytes saved = testsupport::FileBytes(opened);
    // The file is read explicitly as PSF, so the test fails if Save wrote the glyphs in some other
    // form.
    const ReadResult back = ReadFont(*FormatByName("psf"), saved.data(), saved.size(), {});
    QVERIFY2(back.ok, back.error.c_str());
    QVERIFY(back.font == FontOf(form->Doc()));
}

// Makes more font-wide steps than the limit can hold, then checks that the oldest are dropped, the
// rest still undo correctly, and the saved state is forgotten with the steps that led to it.
void UndoTest::memoryLimitDropsOldestSteps()
{
    auto form = MakeForm();
    Start(*form, 256, 3, 1);
    EditHistory &history = form->History();
    form->SpeedButton[11]->click();  // a font-wide step, the size of the whole font
    // The first step serves as the measure: ten times its size leaves room for only some of the 30
    // steps that follow.
    const size_t oneStep = history.MemoryUsed();
    history.MarkSaved();
    history.SetMemoryLimit(oneStep * 10);
    // Entry 0 is the font as saved, and entry i + 1 the font after scroll number i, 31 entries in
    // the end.
    std::vector<std::array<uint8_t, kFontBufSize>> states{form->Doc().FontBuf};
    for (int i = 0; i < 30; ++i) {
        form->SpeedButton[i % 2 ? 8 : 10]->click();
        states.push_back(form->Doc().FontBuf);
        QVERIFY(history.MemoryUsed() <= oneStep * 10);
    }
    const int kept = history.Count();
    // Fewer than 30 kept steps means that undo cannot get back to entry 0, the saved state, which
    // the title check below relies on.
    QVERIFY(kept >= 5 && kept < 30);
    QCOMPARE(history.Index(), kept);
    // The newest steps are the ones kept, and each still undoes to its state.
    for (int i = 0; i < kept; ++i) {
        form->Undo1->trigger();
        // The last entry is the current font, so the first undo must give the one before it: with
        // 31 entries, i = 0 compares with entry 29.
        QVERIFY(form->Doc().FontBuf == states[states.size() - 2 - i]);
    }
    QVERIFY(!form->Undo1->isEnabled());
    // The saved state went with the dropped steps: no state is clean now.
    QVERIFY(form->windowTitle().contains('*'));
    // Jumps over all the kept steps in one call, which must end in the same font as redoing them
    // one by one.
    history.SetIndex(kept);
    QVERIFY(form->Doc().FontBuf == states.back());
}

// A step keeps only the bytes between the first and the last that changed.
void UndoTest::diffKeepsOnlyTheChangedRun()
{
    std::array<uint8_t, 16> before{}, after{};
    after[3] = 1;
    after[9] = 2;
    int first = -1, length = -1;
    // Bytes 3 and 9 differ, so the run goes from 3 to 9 and is 9 - 3 + 1 = 7 long, with the equal
    // bytes between them included.
    ByteDiff::Between(before.data(), after.data(), 16, first, length);
    QCOMPARE(first, 3);
    QCOMPARE(length, 7);
    ByteDiff::Between(before.data(), before.data(), 16, first, length);
    QCOMPARE(length, 0);

    ByteDiff diff;
    diff.Assign(5, after.data() + 5, after.data() + 5, 1);  // unchanged so far
    after[12] = 7;  // a pixel further on: bytes 6..11 come from the font as they are
    // Byte 12 changed from 0 to 7. The run grows from byte 5 alone to bytes 5 to 12, which makes
    // 8.
    diff.Extend(after.data(), 12, 0, 7);
    QCOMPARE(diff.First(), 5);
    QCOMPARE(diff.Length(), 8);
    std::array<uint8_t, 16> font = after;
    // False writes the old bytes of the run and true the new ones. Byte 9 lies in the run but was
    // the same before and after this change, so it stays 2 while byte 12 goes back to 0.
    diff.Restore(font.data(), false);
    QCOMPARE(int(font[12]), 0);
    QCOMPARE(int(font[9]), 2);
    diff.Restore(font.data(), true);
    QVERIFY(font == after);
}

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
