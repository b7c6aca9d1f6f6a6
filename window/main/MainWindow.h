// TForm1, the main window: the font document, menu, tool buttons, labels, mode switch and canvas.
#pragma once
// Its handlers are grouped by command family in the files named beside each
// group below; this declaration lists them all.

#include <QMainWindow>
#include <QImage>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/DiskStamp.h"
#include "core/FontDocument.h"
#include "core/Font.h"
#include "formats/FormatRegistry.h"
#include "core/ShiftState.h"
#include "window/components/ImageList.h"

class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QLabel;
class QMenu;
class ClientArea;
class EditHistory;
enum class StepScope : uint8_t;
struct Touched;
class TBevel;
class TBitImage;
class TClickLabel;
class TSpeedButton;
class TextPreview;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    rastrel::FontDocument &Doc() { return doc_; }
    const rastrel::FontDocument &Doc() const { return doc_; }
    ClientArea *Canvas() const { return canvas_; }
    EditHistory &History() const { return *history_; }

    // The rule: every change of the font's bytes, count or name is recorded or restored by the history,
    // whose `changed` signal alone reaches ShowChange, the one place that redraws it and emits fontChanged.
    //
    // A command: runs `command`, which returns false when it changed nothing
    // (answered No, cancelled); otherwise the change is one undo step named `name`.
    void Edit(const QString &name, StepScope scope, const std::function<bool()> &command);
    // New, Open and the file the program starts with: `load` puts a font in the
    // document, or returns false and leaves it; a loaded font starts a fresh history.
    void StartFont(const std::function<bool()> &load);
    void Undo1Click();
    void Redo1Click();

    // The text preview window (made on first use, then shown and brought forward).
    void Textpreview1Click();
    TextPreview *Preview() const { return preview_; }

    // Start-up, title, keys, mode toggle, Exit and About (MainWindow.cpp).
    void FormCreate();
    void UpdateCaption();
    void FormKeyDown(uint16_t &Key, rastrel::TShiftState Shift);
    void Label4Click();
    void Exit1Click();
    void About2Click();
    // Window-height rule: client height for ChrCount, then a full repaint.
    void ApplyWindowHeight();

    // Navigation (MainWindow.cpp): each picks one character.
    void SpeedButton1Click();  // previous character
    void SpeedButton2Click();  // next character
    void RowUp();
    void RowDown();

    // The clipboard (ClipboardCommands.cpp). One glyph goes through the
    // document's ChrClipboard as it always did, and onto the system
    // clipboard too; a selection goes onto the system clipboard only, as
    // the program's own type, a picture and hex text. Paste takes what
    // another editor or this one put there (glyphs, or a picture as glyph
    // cells) at CurChr onward, else ChrClipboard.
    void CuttoclipboardCtrlX1Click();
    void CopytoclipboardCtrlC1Click();
    void PastefromclipboardCtrlP1Click();

    // Selection and glyph information (SelectionCommands.cpp).
    void Selectall1Click();
    void Gotocode1Click();
    // A character's code, and its characters as the font's table gives them.
    QString GlyphInfo(int32_t c) const;
    // The tooltip over a client point: the glyph under it, or nothing.
    QString ToolTipAt(int32_t x, int32_t y) const;

    // Comparing with a second font (CompareCommands.cpp): the map marks the
    // glyphs that differ from the other font's glyph of the same code.
    void Comparewith1Click();
    void Nextdifference1Click();
    void Takefromother1Click();
    void Stopcomparing1Click();
    bool Comparing() const { return compared_; }
    bool Differs(int32_t c) const { return compared_ && c >= 0 && c < doc_.ChrCount && differs_[static_cast<size_t>(c)]; }

    // Glyph transforms (GlyphCommands.cpp).
    void SpeedButton3Click();   // clear char
    void SpeedButton7Click();   // rotate clockwise
    void SpeedButton8Click();   // scroll up
    void SpeedButton9Click();   // rotate counter-clockwise
    void SpeedButton10Click();  // scroll left
    void SpeedButton11Click();  // inverse
    void SpeedButton12Click();  // scroll right
    void SpeedButton13Click();  // mirror horizontal
    void SpeedButton14Click();  // scroll down
    void SpeedButton15Click();  // mirror vertical

    // Font-wide operations (FontCommands.cpp).
    bool ConfirmInconvertible();
    void Convert962561Click();
    void Doubleleftnibbletoright1Click();
    void Swapbytes1Click();
    void SwapbytesHLfor256chronly1Click();
    void ShiftL1chr1Click();
    void Shiftright1chr1Click();
    void Shiftleft32chr1Click();
    void Shiftright32chr1Click();
    void Clearleftnibble1Click();
    void Clearrightnibble1Click();
    void Bold1Click();
    void Tracecontour4pixmat1Click();
    void Traceboldcontour1Click();
    void Gridreset1Click();

    // Cut bits (CutBitsCommand.cpp).
    void Cutbits1Click();

    // File commands (FileCommands.cpp).
    enum class AfterAsking { Proceed, Stop };
    AfterAsking AskSaveChanges();
    void New1Click();
    void New256chr1Click();
    void NewFont(int32_t chrCount);  // both New items: an empty untitled font
    void Open1Click();
    void Save1Click();
    void SaveAs1Click();
    bool FormClose();  // false keeps the window open
    // `rastrel FILE`: a raw 768- or 2048-byte file opens as Open opens it, and
    // so does a font its format writes back as it is (a PSF console font read
    // whole, a C, assembler or BDF file as Rastrel wrote it): under its name,
    // saved in its format. Any other comes in untitled, with nothing to save.
    // A file that cannot be read leaves the font as it is and says why.
    void OpenFromCommandLine(const std::string &path);

    // Import, Export, the recent files and dropped files (FileCommands.cpp).
    // Import replaces the font as Open does, but leaves it untitled, so Save
    // never writes raw bytes over the file it came from; Export writes the
    // font in another format and leaves its name and "*" alone.
    void Import1Click();
    // Import of an installed typeface by its family, with no file to pick.
    void ImportTypeface1Click();
    void Export1Click();
    // Fills "Open Recent" from the settings; runs each time the File menu opens.
    void FillRecentMenu();
    void OpenRecentFile(const QByteArray &path);
    void Clear1Click();  // empties the recent files
    // A file dropped on the window, once the drop is over: the question on
    // unsaved changes, then the file opens as one named on the command line.
    void OpenDroppedFile(const std::string &path);

    // Drawing (Drawing.cpp).
    void DrawGrid(int32_t x, int32_t y, int32_t c);
    void DrawThumb(int32_t c);
    void DrawCurrentGlyph();  // the middle grid and the thumbnail of CurChr
    // The grids that show one of the glyphs first..last.
    void DrawGridsShowing(int32_t first, int32_t last);
    // After every change the history reports: what it touched is redrawn, the
    // title and the Undo and Redo items follow, and fontChanged goes out once.
    void ShowChange(const Touched &touched);
    void DrawAllThumbs();
    void RedrawEditor();
    void DrawModeIndicator();
    void SetOpMode(uint8_t mode);
    void FormPaint();
    // Erase the whole client area to the background colour, then FormPaint.
    void Repaint();

    // Mouse editing (MouseEditing.cpp).
    void FormMouseDown(rastrel::TShiftState Shift, int32_t X, int32_t Y);
    void FormMouseMove(rastrel::TShiftState Shift, int32_t X, int32_t Y);
    void MouseEdit(int32_t x, int32_t y, rastrel::TShiftState shift);
    // One pixel of glyph c under the buttons held: true when it changed, and
    // then it is part of the stroke's step and redrawn.
    bool PlotPixel(int32_t c, int32_t dx, int32_t dy, rastrel::TShiftState shift);
    void FormMouseUp();  // ends the stroke: the next press starts a new undo step

signals:
    // The font's bytes, count or name changed: an edit, a pixel, an undo or
    // redo, or a new font. Emitted by ShowChange only.
    void fontChanged();

public:
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A file named outside the Open browser (command line, recent files, a
    // drop): see OpenFromCommandLine.
    // How a font that is not a raw file comes in: as one undoable step, or,
    // for the file the program was started with, as the start of the history.
    enum class ImportAs { Step, Start };
    void OpenNamedFile(const std::string &path, ImportAs as = ImportAs::Step);
    void LoadRawFont(const std::string &path, int32_t size);
    // Save and Save As once the name and format are chosen (see FileCommands.cpp).
    void SaveTo(const std::string &path, const rastrel::SaveFormat &format);
    void TellWhatIsLeftOut(const std::string &path, const std::string &lost);
    // A font read from `path`, which its format writes back as it is: see OpenNamedFile.
    void OpenInOwnFormat(const std::string &path, const rastrel::SaveFormat &format, const rastrel::ReadResult &read);
    // The file a font was opened from, remembered for Save and Open Recent.
    void RememberOpened(const std::string &path, const rastrel::DiskStamp &stamp);
    // A file picked in the open dialog, its bytes and the format to read it
    // in; a font picked and read with its format's suggested options. Both
    // false when cancelled, or once the "Error" box has said why.
    bool PickFontFile(const QString &title, std::string &path, std::vector<uint8_t> &bytes,
                      const rastrel::FormatDescriptor *&format);
    bool PickAndReadFont(const QString &title, std::string &path, rastrel::ReadResult &read);
    // What the reader noted, in an "Information" box.
    void ShowReadNotes(const std::string &path, const rastrel::ReadResult &read);
    // A font read from `path` becomes the untitled document; what the reader
    // noted is shown.
    void TakeImportedFont(const std::string &path, const rastrel::ReadResult &read, ImportAs as);
    // Where Import and Export dialogs open: where the last one went, else the
    // font's own folder, else (empty) the current folder.
    QByteArray FileDialogFolder(const std::string &lastUsed) const;
    void BuildMenu();
    void BuildControls();
    // The marks in the gaps around thumbnails (Drawing.cpp): what each
    // cell's frame shows, painting one, and repainting those that changed.
    static constexpr uint8_t kMarkSelected = 1, kMarkDiffers = 2;
    uint8_t MarksOf(int32_t c) const;
    void PaintFrame(int32_t c);
    void UpdateMarks();
    // The glyphs of `range` onto the system clipboard (ClipboardCommands.cpp).
    void PutOnClipboard(rastrel::GlyphRange range);
    // Compare (CompareCommands.cpp): which glyphs differ, and the end of it.
    void FindDifferences();
    void StopComparing();
    void EnableCompareItems();
    // The glyphs of the other font for codes of this font's range.
    void TakeFromOther(rastrel::GlyphRange range);
    void UpdateUndoItems();
    void PaintThumb(int32_t c);  // DrawThumb without the update request
    // Asks the canvas to show a painted rectangle, unless FormPaint is running.
    void RequestUpdate(int x, int y, int width, int height);
    QAction *AddItem(QMenu *menu, const char *name, const char *caption, void (TForm1::*handler)());

    rastrel::FontDocument doc_;
    ClientArea *canvas_ = nullptr;
    EditHistory *history_ = nullptr;
    TextPreview *preview_ = nullptr;
    bool placed_ = false;  // sized and centred for its first show
    bool shown_ = false;
    uint8_t captionChanged_ = 0;  // the Changed flag the title shows
    std::string stampedFile_;  // the file last opened or saved here, and how it looked then
    rastrel::DiskStamp stamp_;
    std::string importFolder_;  // the folder of the last file imported or compared with
    std::string exportFolder_;  // the folder of the last export
    std::pair<std::string, std::string> toldLeftOut_;              // the file and what it could not hold, said last
    const rastrel::FormatDescriptor *lastExportFormat_ = nullptr;  // null: none exported yet
    rastrel::OptionValues exportOptions_;  // as last chosen, for the next export (every format's, by name)
    const rastrel::FormatDescriptor &LastExportFormat() const;
    // Set while FormPaint runs: it asks once for the whole area it painted,
    // so the drawing routines it calls leave their own requests out.
    bool batchUpdates_ = false;
    std::array<uint8_t, rastrel::kFontBufSize / rastrel::kGlyphBytes> shownMarks_{};  // as painted
    int32_t markedCells_ = 0;  // how many of them show a mark
    bool compared_ = false;
    rastrel::Font other_;    // the font compared with
    std::string otherName_;  // its file
    std::array<bool, rastrel::kFontBufSize / rastrel::kGlyphBytes> differs_{};
    // Marks what this window puts on the system clipboard, so that a paste of
    // its own one glyph takes ChrClipboard as the one-glyph clipboard always did.
    std::string clipOrigin_;
    std::string lastClipId_;
    int clipCount_ = 0;

public:
    // Controls, named as the form names them; tests find them with findChild too.
    QAction *New1 = nullptr, *New256chr1 = nullptr, *Open1 = nullptr, *Save1 = nullptr;
    QAction *SaveAs1 = nullptr, *Exit1 = nullptr;
    QAction *Import1 = nullptr, *Export1 = nullptr, *Clear1 = nullptr, *ImportTypeface1 = nullptr;
    QMenu *File1 = nullptr, *OpenRecent1 = nullptr;  // OpenRecent1 holds RecentFile1.., N5, Clear1
    QAction *Convert962561 = nullptr, *Doubleleftnibbletoright1 = nullptr;
    QAction *Swapbytes1 = nullptr, *SwapbytesHLfor256chronly1 = nullptr;
    QAction *ShiftL1chr1 = nullptr, *Shiftright1chr1 = nullptr;
    QAction *Shiftleft32chr1 = nullptr, *Shiftright32chr1 = nullptr;
    QAction *Clearleftnibble1 = nullptr, *Clearrightnibble1 = nullptr;
    QAction *Bold1 = nullptr, *Cutbits1 = nullptr, *Tracecontour4pixmat1 = nullptr;
    QAction *Traceboldcontour1 = nullptr, *Gridreset1 = nullptr;
    QAction *Undo1 = nullptr, *Redo1 = nullptr;
    QAction *Textpreview1 = nullptr;
    QAction *CuttoclipboardCtrlX1 = nullptr, *CopytoclipboardCtrlC1 = nullptr;
    QAction *PastefromclipboardCtrlP1 = nullptr, *About2 = nullptr;
    QAction *Selectall1 = nullptr, *Gotocode1 = nullptr;
    QAction *Comparewith1 = nullptr, *Nextdifference1 = nullptr, *Takefromother1 = nullptr;
    QAction *Stopcomparing1 = nullptr;
    std::array<TSpeedButton *, 16> SpeedButton{};  // SpeedButton[1] .. SpeedButton[15]
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    TClickLabel *Label4 = nullptr;
    TBevel *Bevel1 = nullptr, *Bevel2 = nullptr, *Bevel3 = nullptr;
    TBitImage *BitImage1 = nullptr;     // hidden 8 x 8 scratch picture for thumbnails
    TImageList ImageList1;              // mode switch: 0 = CHAR selected, 1 = FONT
};
