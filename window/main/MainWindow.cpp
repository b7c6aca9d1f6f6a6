// TForm1, the main window: building the form, the title, keys, navigation, clipboard, Exit and About.
#include "window/main/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>

#include "window/components/BitImage.h"
#include "window/main/ClientArea.h"
#include "window/components/Controls.h"
#include "window/main/EditHistory.h"
#include "window/components/FormHelpers.h"
#include "core/Geometry.h"
#include "core/KeyTable.h"
#include "window/components/QtKeys.h"
#include "window/pictures/Pictures.h"
#include "window/dialogs/AboutBox.h"
#include "window/components/MessageSeam.h"
#include "window/dialogs/TextPreview.h"

using namespace rastrel;

namespace {

struct ButtonRow {
    int n;
    QRect geometry;
    const char *hint;
    void (TForm1::*handler)();
};

const ButtonRow kButtons[] = {
    {1, {8, 144, 25, 25}, "Previos char (Left)", &TForm1::SpeedButton1Click},
    {2, {384, 144, 25, 25}, "Next char (Right)", &TForm1::SpeedButton2Click},
    {3, {432, 16, 38, 25}, "Clear char (Del)", &TForm1::SpeedButton3Click},
    {4, {472, 16, 38, 25}, "Cut char (Ctrl+X)", &TForm1::CuttoclipboardCtrlX1Click},
    {5, {512, 16, 38, 25}, "Copy char (Ctrl+C)", &TForm1::CopytoclipboardCtrlC1Click},
    {6, {552, 16, 38, 25}, "Paste char (Ctrl+V)", &TForm1::PastefromclipboardCtrlP1Click},
    {7, {440, 80, 45, 25}, "Rotate clockwise (Home)", &TForm1::SpeedButton7Click},
    {8, {488, 80, 45, 25}, "Scroll up (Ctrl+Up)", &TForm1::SpeedButton8Click},
    {9, {536, 80, 45, 25}, "Rotate counter-clockwise (End)", &TForm1::SpeedButton9Click},
    {10, {440, 112, 45, 25}, "Scroll left (Ctrl+Left)", &TForm1::SpeedButton10Click},
    {11, {488, 112, 45, 25}, "Inverse (Ins)", &TForm1::SpeedButton11Click},
    {12, {536, 112, 45, 25}, "Scroll right (Ctrl+Right)", &TForm1::SpeedButton12Click},
    {13, {440, 144, 45, 25}, "Mirror horizontal (Page Up)", &TForm1::SpeedButton13Click},
    {14, {488, 144, 45, 25}, "Scroll down (Ctrl+Down)", &TForm1::SpeedButton14Click},
    {15, {536, 144, 45, 25}, "Mirror vertical (Page Down)", &TForm1::SpeedButton15Click},
};

// The first local file among dropped URLs, as the system's bytes; empty when
// none is. The URL's own percent-encoding holds the name's bytes, so a name
// that is not valid UTF-8 keeps them.
std::string DroppedFile(const QMimeData *data)
{
    if (data == nullptr || !data->hasUrls())
        return std::string();
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
    return std::string();
}

QLabel *MakeGridLabel(QWidget *parent, const char *name, int left)
{
    auto *label = MakeChild<QLabel>(parent, name, {left, 150, 64, 13});
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    KeepMouseToItself(label);
    return label;
}

}  // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    // Fixed frame with a system menu and minimise box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(WindowIcon());
    setFont(FormFont());

    history_ = new EditHistory(doc_, this);
    canvas_ = new ClientArea(this);
    canvas_->SetClientSize(geom::kClientWidth, geom::kClientHeight96);
    setCentralWidget(canvas_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    BuildMenu();
    BuildControls();
    FormCreate();
    canvas_->setFocus();
    setAcceptDrops(true);

    connect(history_, &EditHistory::changed, this, &TForm1::ShowChange);
    UpdateUndoItems();
}

// The history is a child, destroyed after the window itself; nothing it
// says while it goes may reach the half-gone window.
TForm1::~TForm1() { history_->disconnect(this); }

QAction *TForm1::AddItem(QMenu *menu, const char *name, const char *caption,
                         void (TForm1::*handler)())
{
    QAction *action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
}

// A menu closed with Escape leaves the menu bar holding the keyboard, its
// title lit for the arrows and Return to open it again. The key table's keys
// act there too, as menu shortcuts do: the key goes to the client area,
// whose taking the keyboard back ends the menu bar's hold. The bar keeps the
// plain arrows, which move between its menus.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == menuBar() && event->type() == QEvent::KeyPress && menuBar()->hasFocus()) {
        auto *key = static_cast<QKeyEvent *>(event);
        const TShiftState shift = ShiftStateOf(key->modifiers());
        const bool menuArrow = !(shift & ssCtrl) && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                                                     key->key() == Qt::Key_Up || key->key() == Qt::Key_Down);
        if (!menuArrow && LookupKey(VirtualKeyOf(key->key()), shift) != KeyCommand::None) {
            canvas_->setFocus(Qt::OtherFocusReason);
            QCoreApplication::sendEvent(canvas_, event);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::BuildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->installEventFilter(this);
    auto submenu = [&](const char *name, const char *caption) {
        QMenu *menu = bar->addMenu(QString::fromUtf8(caption));
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    auto separator = [](QMenu *menu, const char *name) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(name));
    };

    QMenu *file = File1 = submenu("File1", "&File");
    New1 = AddItem(file, "New1", "&New 96chr...", &TForm1::New1Click);
    New256chr1 = AddItem(file, "New256chr1", "N&ew 256chr...", &TForm1::New256chr1Click);
    separator(file, "N2");
    Open1 = AddItem(file, "Open1", "&Open...", &TForm1::Open1Click);
    OpenRecent1 = file->addMenu(QStringLiteral("Open &Recent"));
    OpenRecent1->setObjectName(QStringLiteral("OpenRecent1"));
    OpenRecent1->menuAction()->setObjectName(QStringLiteral("OpenRecent1"));
    separator(OpenRecent1, "N5");
    Clear1 = AddItem(OpenRecent1, "Clear1", "Clear", &TForm1::Clear1Click);
    Save1 = AddItem(file, "Save1", "&Save (Ctrl+S)", &TForm1::Save1Click);
    SaveAs1 = AddItem(file, "SaveAs1", "Save &As...", &TForm1::SaveAs1Click);
    Import1 = AddItem(file, "Import1", "&Import...", &TForm1::Import1Click);
    Export1 = AddItem(file, "Export1", "Ex&port...", &TForm1::Export1Click);
    ImportTypeface1 = AddItem(file, "ImportTypeface1", "Import &Typeface...", &TForm1::ImportTypeface1Click);
    separator(file, "N1");
    Exit1 = AddItem(file, "Exit1", "E&xit", &TForm1::Exit1Click);
    // The usual keys of the File commands the key table leaves free. Save
    // keeps its Ctrl+S in the key table (FormKeyDown), so it has none here.
    New1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Open1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveAs1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The recent files are read when the menu opens, never at start-up.
    connect(file, &QMenu::aboutToShow, this, &TForm1::FillRecentMenu);

    QMenu *font = submenu("Font1", "Fo&nt");
    Convert962561 = AddItem(font, "Convert962561", "&Convert 96chr <-> 256chr", &TForm1::Convert962561Click);
    Doubleleftnibbletoright1 = AddItem(font, "Doubleleftnibbletoright1", "&Double left nibble to right",
                                       &TForm1::Doubleleftnibbletoright1Click);
    Swapbytes1 = AddItem(font, "Swapbytes1", "&Swap bytes L->H (for 256chr only)", &TForm1::Swapbytes1Click);
    SwapbytesHLfor256chronly1 = AddItem(font, "SwapbytesHLfor256chronly1", "S&wap bytes H->L (for 256chr only)",
                                        &TForm1::SwapbytesHLfor256chronly1Click);
    ShiftL1chr1 = AddItem(font, "ShiftL1chr1", "Shift &left 1chr", &TForm1::ShiftL1chr1Click);
    Shiftright1chr1 = AddItem(font, "Shiftright1chr1", "Shift &right 1chr", &TForm1::Shiftright1chr1Click);
    Shiftleft32chr1 = AddItem(font, "Shiftleft32chr1", "Shift le&ft 32chr", &TForm1::Shiftleft32chr1Click);
    Shiftright32chr1 = AddItem(font, "Shiftright32chr1", "Shift ri&ght 32chr", &TForm1::Shiftright32chr1Click);
    Clearleftnibble1 = AddItem(font, "Clearleftnibble1", "Cl&ear left nibble", &TForm1::Clearleftnibble1Click);
    Clearrightnibble1 = AddItem(font, "Clearrightnibble1", "Cle&ar right nibble", &TForm1::Clearrightnibble1Click);
    separator(font, "N4");
    Textpreview1 = AddItem(font, "Textpreview1", "&Text preview...", &TForm1::Textpreview1Click);
    Textpreview1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    separator(font, "N6");
    Comparewith1 = AddItem(font, "Comparewith1", "Co&mpare with...", &TForm1::Comparewith1Click);
    Nextdifference1 = AddItem(font, "Nextdifference1", "Ne&xt difference", &TForm1::Nextdifference1Click);
    Nextdifference1->setShortcut(QKeySequence(Qt::Key_F3));
    Takefromother1 = AddItem(font, "Takefromother1", "Take from &other", &TForm1::Takefromother1Click);
    Stopcomparing1 = AddItem(font, "Stopcomparing1", "Stop compar&ing", &TForm1::Stopcomparing1Click);
    EnableCompareItems();

    QMenu *fx = submenu("FontFX1", "Font F&X");
    Bold1 = AddItem(fx, "Bold1", "&Bold", &TForm1::Bold1Click);
    Cutbits1 = AddItem(fx, "Cutbits1", "&Cut bits", &TForm1::Cutbits1Click);
    Tracecontour4pixmat1 = AddItem(fx, "Tracecontour4pixmat1", "Trace &thin contour ", &TForm1::Tracecontour4pixmat1Click);
    Traceboldcontour1 = AddItem(fx, "Traceboldcontour1", "Trace b&old contour", &TForm1::Traceboldcontour1Click);
    Gridreset1 = AddItem(fx, "Gridreset1", "&Grid overlay (AND)", &TForm1::Gridreset1Click);

    QMenu *chr = submenu("Char1", "&Char");
    Undo1 = AddItem(chr, "Undo1", "U&ndo", &TForm1::Undo1Click);
    Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo1 = AddItem(chr, "Redo1", "&Redo", &TForm1::Redo1Click);
    Redo1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    separator(chr, "N3");
    CuttoclipboardCtrlX1 = AddItem(chr, "CuttoclipboardCtrlX1", "C&ut to clipboard (Ctrl+X)",
                                   &TForm1::CuttoclipboardCtrlX1Click);
    CopytoclipboardCtrlC1 = AddItem(chr, "CopytoclipboardCtrlC1", "&Copy to clipboard (Ctrl+C)",
                                    &TForm1::CopytoclipboardCtrlC1Click);
    PastefromclipboardCtrlP1 = AddItem(chr, "PastefromclipboardCtrlP1", "&Paste from clipboard (Ctrl+V)",
                                       &TForm1::PastefromclipboardCtrlP1Click);
    separator(chr, "N7");
    Selectall1 = AddItem(chr, "Selectall1", "Select &All", &TForm1::Selectall1Click);
    Selectall1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    Gotocode1 = AddItem(chr, "Gotocode1", "&Go to code...", &TForm1::Gotocode1Click);
    Gotocode1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));

    QMenu *help = submenu("About1", "&Help");
    About2 = AddItem(help, "About2", "&About", &TForm1::About2Click);
}

void TForm1::BuildControls()
{
    Bevel1 = new TBevel(canvas_, QStringLiteral("Bevel1"), {0, 0, 595, 9}, TBevel::TopLine);
    Bevel2 = new TBevel(canvas_, QStringLiteral("Bevel2"), {0, 176, 593, 9}, TBevel::TopLine);
    Bevel3 = new TBevel(canvas_, QStringLiteral("Bevel3"), {416, 0, 9, 177}, TBevel::LeftLine);
    Label1 = MakeGridLabel(canvas_, "Label1", 40);
    Label2 = MakeGridLabel(canvas_, "Label2", 176);
    Label3 = MakeGridLabel(canvas_, "Label3", 312);
    for (const ButtonRow &row : kButtons) {
        auto *button = new TSpeedButton(canvas_, QStringLiteral("SpeedButton%1").arg(row.n), row.geometry,
                                        QString::fromLatin1(row.hint), SpeedButtonPicture(row.n));
        connect(button, &QToolButton::clicked, this, row.handler);
        SpeedButton[row.n] = button;
    }
    Label4 = new TClickLabel(canvas_, QStringLiteral("Label4"),
                             {geom::kModeSwitchX, geom::kModeSwitchY, geom::kModeSwitchWidth,
                              geom::kModeSwitchHeight},
                             QStringLiteral("Change operations mode (Ctrl+M)"));
    connect(Label4, &TClickLabel::clicked, this, &TForm1::Label4Click);
    ImageList1 = TImageList({ModeSwitchPicture(0), ModeSwitchPicture(1)},
                            [](size_t index, QSize size) { return ModeSwitchPicture(static_cast<int>(index), size); });
    canvas_->SetSharpPictures(&ImageList1, {geom::kModeSwitchX, geom::kModeSwitchY});
    // Hidden scratch picture every thumbnail passes through: 1 bit per pixel,
    // index 0 black and 1 white, all white as stored.
    BitImage1 = new TBitImage(canvas_);
    BitImage1->setObjectName(QStringLiteral("BitImage1"));
    BitImage1->setGeometry(560, 224, 8, 8);
    BitImage1->setAttribute(Qt::WA_TransparentForMouseEvents);
    BitImage1->hide();
    QImage scratch(8, 8, QImage::Format_Mono);
    scratch.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    scratch.fill(1);
    BitImage1->Picture() = scratch;
}

void TForm1::FormCreate()
{
    InitDocument(doc_);
    UpdateCaption();
    SetOpMode(0);
}

void TForm1::UpdateCaption()
{
    // File names keep the bytes the system gave them; show them as Qt decodes paths.
    const std::string title = TitleText(doc_);
    setWindowTitle(QFile::decodeName(QByteArray::fromStdString(title)));
    captionChanged_ = doc_.Changed;
    const bool is256 = doc_.ChrCount == 256;
    Swapbytes1->setEnabled(is256);
    SwapbytesHLfor256chronly1->setEnabled(is256);
}

void TForm1::FormKeyDown(uint16_t &Key, TShiftState Shift)
{
    switch (LookupKey(Key, Shift)) {
    case KeyCommand::None: break;
    case KeyCommand::Save: Save1Click(); break;
    case KeyCommand::Copy: CopytoclipboardCtrlC1Click(); break;
    case KeyCommand::Paste: PastefromclipboardCtrlP1Click(); break;
    case KeyCommand::Cut: CuttoclipboardCtrlX1Click(); break;
    case KeyCommand::ToggleMode: Label4Click(); break;
    case KeyCommand::ScrollUp: SpeedButton8Click(); break;
    case KeyCommand::ScrollDown: SpeedButton14Click(); break;
    case KeyCommand::ScrollLeft: SpeedButton10Click(); break;
    case KeyCommand::ScrollRight: SpeedButton12Click(); break;
    case KeyCommand::ClearChr: SpeedButton3Click(); break;
    case KeyCommand::PrevChr: SpeedButton1Click(); break;
    case KeyCommand::NextChr: SpeedButton2Click(); break;
    case KeyCommand::RowUp: RowUp(); break;
    case KeyCommand::RowDown: RowDown(); break;
    case KeyCommand::RotateCW: SpeedButton7Click(); break;
    case KeyCommand::RotateCCW: SpeedButton9Click(); break;
    case KeyCommand::MirrorH: SpeedButton13Click(); break;
    case KeyCommand::MirrorV: SpeedButton15Click(); break;
    case KeyCommand::Inverse: SpeedButton11Click(); break;
    }
}

void TForm1::Label4Click() { SetOpMode(doc_.OpMode == 1 ? 0 : 1); }

void TForm1::Exit1Click() { close(); }

void TForm1::About2Click()
{
    TForm2 about(this);
    seam::Exec(about);
}

void TForm1::ApplyWindowHeight()
{
    canvas_->SetClientSize(geom::kClientWidth, geom::ClientHeightFor(doc_.ChrCount));
    Repaint();
}

void TForm1::SpeedButton1Click()
{
    StepPrev(doc_);
    RedrawEditor();
}

void TForm1::SpeedButton2Click()
{
    StepNext(doc_);
    RedrawEditor();
}

void TForm1::RowUp()
{
    StepRowUp(doc_);
    RedrawEditor();
}

void TForm1::RowDown()
{
    StepRowDown(doc_);
    RedrawEditor();
}

void TForm1::Edit(const QString &name, StepScope scope, const std::function<bool()> &command)
{
    const EditHistory::Snapshot before = history_->Take();
    if (command())
        history_->Record(name, scope, before);
}

void TForm1::StartFont(const std::function<bool()> &load)
{
    if (!load())
        return;
    StopComparing();  // the marks go with the font they were made for
    history_->Reset();
}

void TForm1::ShowChange(const Touched &touched)
{
    if (touched.font && compared_)
        FindDifferences();
    if (touched.wholeWindow) {
        ApplyWindowHeight();  // a full repaint, title included
    } else {
        if (touched.allGlyphs || touched.curMoved)
            RedrawEditor();
        else
            DrawGridsShowing(touched.firstGlyph, touched.lastGlyph);
        if (touched.allGlyphs) {
            DrawAllThumbs();
        } else {
            for (int32_t c = std::max(touched.firstGlyph, 0); c <= touched.lastGlyph; ++c)
                DrawThumb(c);
        }
        UpdateMarks();  // a glyph that now differs, or a selection a step moved away from
        // A save names the font or takes its "*"; a change may add the "*".
        if (!touched.font || doc_.Changed != captionChanged_)
            UpdateCaption();
    }
    if (touched.steps)
        UpdateUndoItems();
    if (touched.font)
        emit fontChanged();
}

void TForm1::Undo1Click() { history_->Undo(); }
void TForm1::Redo1Click() { history_->Redo(); }

void TForm1::Textpreview1Click()
{
    if (preview_ == nullptr) {
        preview_ = new TextPreview(doc_, this);
        connect(this, &TForm1::fontChanged, preview_, &TextPreview::FontChanged);
        connect(preview_, &TextPreview::glyphPicked, this, [this](int32_t glyph) {
            doc_.CurChr = glyph;  // as a pick in the character map
            SelectOne(doc_);
            RedrawEditor();
        });
    }
    preview_->ShowBeside(this);
}

void TForm1::UpdateUndoItems()
{
    // "U&ndo Bold", "&Redo Pixels"; the bare caption when there is no step.
    // Kept here rather than made by QUndoStack::createUndoAction: the steps
    // live in EditHistory, which frees its oldest where they lie.
    const EditHistory &history = *history_;
    auto caption = [](const char *verb, const QString &step) {
        return step.isEmpty() ? QString::fromLatin1(verb) : QString::fromLatin1(verb) + ' ' + step;
    };
    Undo1->setText(caption("U&ndo", history.UndoText()));
    Undo1->setEnabled(history.CanUndo());
    Redo1->setText(caption("&Redo", history.RedoText()));
    Redo1->setEnabled(history.CanRedo());
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();  // the edits are not saved: the window stays
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    if (!DroppedFile(event->mimeData()).empty())
        event->acceptProposedAction();
}

void TForm1::dragMoveEvent(QDragMoveEvent *event)
{
    if (!DroppedFile(event->mimeData()).empty())
        event->acceptProposedAction();
}

// Of several files dropped at once the first opens: one window holds one font.
void TForm1::dropEvent(QDropEvent *event)
{
    const std::string path = DroppedFile(event->mimeData());
    if (path.empty())
        return;
    event->acceptProposedAction();
    // Opened once the drop is over, so the question and any box do not hold
    // up the program the file was dragged from.
    QTimer::singleShot(0, this, [this, path] { OpenDroppedFile(path); });
}

// The first show sizes and centres the window before its native window is
// made: made at its final place and size, it is neither moved nor resized
// once mapped, which the X server would answer and the toolkit would follow
// with a round of questions about the frame before the first paint.
void TForm1::setVisible(bool visible)
{
    if (visible && !placed_) {
        placed_ = true;
        layout()->activate();
        CentreOnScreen(this);
    }
    QMainWindow::setVisible(visible);
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    Repaint();
}
