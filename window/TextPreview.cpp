// TextPreview, the text preview window: any text set in the font being edited, redrawn on every change.

#include "window/TextPreview.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <functional>

#include "core/FontDocument.h"
#include "core/FontFile.h"
#include "core/TextPicture.h"
#include "window/MessageSeam.h"

using namespace rastrel;

namespace {

const char kDefaultText[] =
    "The quick brown fox jumps over the lazy dog.\n"
    "0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
constexpr int32_t kDefaultScale = 2;
constexpr QRgb kInk = 0xFF000000u;  // as in the editing grids
constexpr QRgb kPaper = 0xFFFFFFFFu;

// The code page box lists the pages in this order.
constexpr CodePage kPages[] = {CodePage::Pc437, CodePage::Latin1, CodePage::CharacterCodes};

const char kSettingsOrganisation[] = "Rastrel";
const char kSettingsApplication[] = "Rastrel";
const char kGeometryKey[] = "TextPreview/geometry";

constexpr QSize kPreferredSize(600, 420);
constexpr int kGapToMainWindow = 8;

}  // namespace

// The picture: the 1-bit image, copied to the screen as it is, and clicks.
class PreviewPicture : public QWidget {
public:
    explicit PreviewPicture(QWidget *parent) : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);  // Ctrl+C copies the picture once it has the focus
        // Qt builds the context menu from the widget's own actions, which BuildControls adds.
        setContextMenuPolicy(Qt::ActionsContextMenu);
    }

    // Whoever changes the image through this must also fit the widget's size to it and call
    // update(), as Redraw does.
    QImage &Image() { return image_; }
    const QImage &Image() const { return image_; }
    // Called with the place of a left click in picture pixels. These equal widget pixels, as the
    // widget has the image's size.
    std::function<void(QPoint)> pressed;

protected:
    // Only the part asked for is turned into screen pixels, by a byte table:
    // the picture may be far larger than the window, and Qt's own conversion
    // of a 1-bit image costs several times a plain copy.
    void paintEvent(QPaintEvent *event) override
    {
        // Before the first layout the image is null and its rectangle empty, so painting ends
        // here.
        const QRect area = event->rect() & image_.rect();
        if (area.isEmpty())
            return;
        const QRgb colours[2] = {image_.color(0), image_.color(1)};
        if (colours[0] != tableColours_[0] || colours[1] != tableColours_[1]) {
            // The highest bit is the leftmost pixel, as in Format_Mono: byte 0x81 gives colours[1]
            // at pixels 0 and 7 and colours[0] between. The table is rebuilt only when the two
            // colours change.
            for (int value = 0; value < 256; ++value)
                for (int bit = 0; bit < 8; ++bit)
                    byteTable_[value][bit] = colours[(value >> (7 - bit)) & 1];
            tableColours_[0] = colours[0];
            tableColours_[1] = colours[1];
        }
        QImage screen(area.size(), QImage::Format_RGB32);
        const int left = area.left(), right = area.right() + 1;
        // With left = 5 and right = 30 these are 1 and 3: pixels 5 to 7 go singly, bytes 1 and 2
        // give pixels 8 to 23, and 24 to 29 go singly again.
        const int firstWhole = (left + 7) / 8, endWhole = right / 8;  // bytes wholly inside
        for (int y = 0; y < area.height(); ++y) {
            const uchar *bits = image_.constScanLine(area.top() + y);
            // Shifted back by left, so that out is indexed by the picture's x, just like bits.
            QRgb *out = reinterpret_cast<QRgb *>(screen.scanLine(y)) - left;
            auto single = [&](int x) { out[x] = colours[(bits[x >> 3] >> (7 - (x & 7))) & 1]; };
            // No whole byte lies inside. For left = 3 and right = 7 the values are 1 and 0, and
            // the loop up to 8 * firstWhole would write past the end of the row.
            if (firstWhole >= endWhole) {
                for (int x = left; x < right; ++x)
                    single(x);
                continue;
            }
            for (int x = left; x < 8 * firstWhole; ++x)
                single(x);
            for (int b = firstWhole; b < endWhole; ++b)
                std::memcpy(out + 8 * b, byteTable_[bits[b]], sizeof byteTable_[0]);
            for (int x = 8 * endWhole; x < right; ++x)
                single(x);
        }
        QPainter(this).drawImage(area.topLeft(), screen);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && pressed)
            pressed(event->position().toPoint());
    }

private:
    QImage image_;
    QRgb byteTable_[256][8] = {};  // the 8 screen pixels of each picture byte
    QRgb tableColours_[2] = {0, 0};  // the colours the table was built for (never both 0)
};

TextPreview::TextPreview(const FontDocument &doc, QWidget *parent) : QWidget(parent, Qt::Tool), doc_(doc)
{
    setObjectName(QStringLiteral("TextPreview"));
    setWindowTitle(tr("Text preview"));
    BuildControls();
    // The first text was set before the signals were connected, so it is taken over by hand. The
    // window is still hidden, so this only fills text_; the layout waits for showEvent.
    TextEdited();
}

TextPreview::~TextPreview()
{
    // A hidden window has saved its place in hideEvent. One destroyed while visible must do it
    // here, because the base class destructor no longer reaches this class's hideEvent.
    if (isVisible())
        SaveGeometry();
}

// Creates the widgets with their starting values first and connects the signals last, so that
// setting those values triggers no layout.
void TextPreview::BuildControls()
{
    textEdit_ = new QPlainTextEdit(QString::fromUtf8(kDefaultText));
    textEdit_->setObjectName(QStringLiteral("PreviewText"));
    textEdit_->setLineWrapMode(QPlainTextEdit::NoWrap);

    scale_ = new QSpinBox;
    scale_->setObjectName(QStringLiteral("PreviewScale"));
    scale_->setRange(kMinPreviewScale, kMaxPreviewScale);
    scale_->setValue(kDefaultScale);
    scale_->setSuffix(QStringLiteral(" \u00D7"));

    page_ = new QComboBox;
    page_->setObjectName(QStringLiteral("PreviewCodePage"));
    page_->addItems({tr("CP437 (PC)"), tr("ISO 8859-1"), tr("Character codes")});
    page_->setToolTip(tr("How typed characters find the glyphs of a 256-character font.\n"
                         "A 96-character font shows the codes 32-127."));

    inverse_ = new QCheckBox(tr("Inverse"));
    inverse_->setObjectName(QStringLiteral("PreviewInverse"));

    auto *save = new QPushButton(tr("Save as PNG..."));
    save->setObjectName(QStringLiteral("PreviewSavePng"));

    // One row of controls under the text: scale, code page, inverse, save.
    auto *controls = new QHBoxLayout;
    auto labelled = [&](const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption);
        label->setBuddy(field);
        controls->addWidget(label);
        controls->addWidget(field);
        controls->addSpacing(8);
    };
    labelled(tr("&Scale:"), scale_);
    labelled(tr("Code &page:"), page_);
    controls->addWidget(inverse_);
    controls->addStretch(1);
    controls->addWidget(save);

    auto *top = new QWidget;
    top->setObjectName(QStringLiteral("PreviewTop"));
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(textEdit_, 1);
    topLayout->addLayout(controls);

    picture_ = new PreviewPicture(this);
    picture_->setObjectName(QStringLiteral("PreviewPicture"));
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("PreviewScroll"));
    // The scroll area takes over the picture as its child. It is not told to resize its widget, so
    // the picture keeps the fixed size Redraw gives it.
    scroll_->setWidget(picture_);
    scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The viewport is watched rather than this window, since its width also changes when a
    // vertical scroll bar comes or goes.
    scroll_->viewport()->installEventFilter(this);

    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("PreviewSplitter"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(top);
    splitter->addWidget(scroll_);
    // Extra height goes to the picture; the text part has stretch 0.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({120, 280});

    cutNote_ = new QLabel;
    cutNote_->setObjectName(QStringLiteral("PreviewCutNote"));
    cutNote_->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(cutNote_);

    auto *copy = new QAction(tr("&Copy picture"), picture_);
    copy->setObjectName(QStringLiteral("PreviewCopy"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);  // in the text, Ctrl+C copies text
    picture_->addAction(copy);
    auto *saveItem = new QAction(tr("Save as &PNG..."), picture_);
    saveItem->setObjectName(QStringLiteral("PreviewSaveItem"));
    picture_->addAction(saveItem);

    connect(textEdit_, &QPlainTextEdit::textChanged, this, &TextPreview::TextEdited);
    connect(scale_, &QSpinBox::valueChanged, this, &TextPreview::Relayout);
    connect(page_, &QComboBox::currentIndexChanged, this, &TextPreview::Relayout);
    // Inverting changes the colour table alone. The bits stay as they are, so a repaint is enough
    // and nothing is laid out again.
    connect(inverse_, &QCheckBox::toggled, this, [this] {
        ApplyColours();
        picture_->update();
    });
    connect(save, &QPushButton::clicked, this, &TextPreview::SavePicture);
    connect(saveItem, &QAction::triggered, this, &TextPreview::SavePicture);
    connect(copy, &QAction::triggered, this, &TextPreview::CopyPicture);
    picture_->pressed = [this](QPoint at) {
        const int32_t glyph = CellAt(grid_, Scale(), at.x(), at.y());
        // grid_ dates from the last layout, so the glyph is checked against the font's present
        // count before it is passed on.
        if (glyph >= 0 && glyph < doc_.ChrCount)
            emit glyphPicked(glyph);
    };
}

const QImage &TextPreview::Picture() const { return picture_->Image(); }

int32_t TextPreview::Scale() const { return scale_->value(); }

CodePage TextPreview::Page() const
{
    // The index is -1 when nothing is selected; that falls back to the first page.
    const int index = page_->currentIndex();
    return index >= 0 && index < static_cast<int>(std::size(kPages)) ? kPages[index] : CodePage::Pc437;
}

void TextPreview::ShowBeside(const QWidget *mainWindow)
{
    // The place is chosen once for each TextPreview object. Later calls leave the window where the
    // user moved it.
    if (!placed_) {
        placed_ = true;
        if (!RestoreGeometry())
            PlaceBeside(mainWindow);
    }
    show();
    raise();
    activateWindow();
}

// Nothing here watches the document, so the owner has to call this after each change to the font.
void TextPreview::FontChanged()
{
    if (isVisible())
        Relayout();
    // A hidden window is brought up to date when it is shown.
}

void TextPreview::TextEdited()
{
    // UCS-4 gives one code for each character, even those that take two QChars, such as U+1F600.
    // The codes are kept, so a new scale or width needs no second reading of the editor.
    const QList<uint> codes = textEdit_->toPlainText().toUcs4();
    text_.assign(codes.begin(), codes.end());
    Relayout();
}

// A viewport 600 pixels wide at scale 2 holds 600 / 16 = 37 columns. One narrower than a single
// cell still gets 1 column, and the picture then scrolls sideways.
int32_t TextPreview::WrapColumns() const { return std::max(1, scroll_->viewport()->width() / (8 * Scale())); }

void TextPreview::Relayout()
{
    // Hidden, the window does no layout work; showEvent calls this again.
    if (!isVisible())
        return;
    // Remembered before the picture's size changes: a scroll bar that then appears may resize the
    // viewport, and eventFilter compares against this value.
    wrapColumns_ = WrapColumns();
    const int32_t scale = Scale();
    // One row of cells at the widest, as the image stores it (rows padded to 4 bytes).
    const qsizetype rowOfCells = qsizetype{8} * scale * ((qsizetype{wrapColumns_} * scale + 3) / 4 * 4);
    // For 37 columns at scale 2 a pixel line takes 74 bytes, padded to 76, and a row of cells has
    // 16 lines: 1216 bytes. The limit divided by that gives the rows, at least 1 even if that row
    // alone exceeds the limit. The upper bound keeps the cast within 32 bits.
    const auto maxRows = static_cast<int32_t>(std::clamp<qsizetype>(kMaxPictureBytes / rowOfCells, 1, 1 << 20));
    grid_ = LayOutText(text_, doc_.ChrCount, Page(), wrapColumns_, maxRows);
    page_->setEnabled(doc_.ChrCount == 256);
    cutNote_->setText(tr("Only the first %1 rows of the text fit in the picture.").arg(grid_.rows));
    cutNote_->setVisible(grid_.cut);
    Redraw();
}

// Draws grid_ at the present scale, so the grid must be laid out first. The image is reused while
// its size stays the same, which is the usual case when a glyph is edited.
void TextPreview::Redraw()
{
    const int32_t scale = Scale();
    const QSize size(PictureWidth(grid_, scale), PictureHeight(grid_, scale));
    QImage &image = picture_->Image();
    if (image.size() != size) {
        image = QImage(size, QImage::Format_Mono);
        // QImage leaves new pixels uninitialised; 0 makes them all paper. The colour table belongs
        // to the image too, so a new one has to be given it again.
        image.fill(0);
        ApplyColours();
        picture_->setFixedSize(size);
    }
    // bits() detaches the image from copies sharing its data, so a picture put on the clipboard
    // earlier keeps its pixels. Lines are padded, hence the stride is passed along.
    DrawTextPicture(grid_, doc_.FontBuf.data(), doc_.ChrCount, scale, image.bits(), image.bytesPerLine());
    picture_->update();
}

// Sets the colours for the image as it is now; Redraw calls this again whenever it makes a new
// one.
void TextPreview::ApplyColours()
{
    // Bit 1 is ink: the inverse picture only swaps the two colours.
    const bool inverse = inverse_->isChecked();
    picture_->Image().setColorTable({inverse ? kInk : kPaper, inverse ? kPaper : kInk});
}

void TextPreview::CopyPicture() { QGuiApplication::clipboard()->setImage(Picture()); }

void TextPreview::SavePicture()
{
    SaveDialogRequest request;
    request.title = tr("Save picture");
    request.filters = QStringList{tr("PNG pictures (*.png)"), tr("All files (*)")};
    request.defaultSuffix = QStringLiteral("png");
    // Suggests the file last saved from this window. lastSaved_ is set only after a successful
    // write, so a cancelled or failed save leaves the suggestion alone.
    request.initialName = lastSaved_.isEmpty() ? QStringLiteral("preview.png") : lastSaved_;
    const QString chosen = seam::SaveFileName(this, request);
    if (chosen.isEmpty())
        return;
    const std::string path = QFile::encodeName(chosen).toStdString();
    if (FileExists(path) && !seam::AskYesNo(this, QStringLiteral("File already exists. Overwrite?"),
                                             QStringLiteral("Warning"), MsgIcon::Question))
        return;

    // The PNG is encoded in memory first, so a failed encoding never touches a file already at
    // that path.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Filled by whichever step fails, the encoding or the writing, and shown in the one error
    // message below.
    std::string reason;
    bool written = false;
    if (!Picture().save(&buffer, "PNG"))
        reason = tr("The picture cannot be encoded as PNG.").toStdString();
    else
        written = WriteFileAtomically(path.c_str(), reinterpret_cast<const uint8_t *>(png.constData()),
                                      static_cast<size_t>(png.size()), &reason);
    if (!written) {
        seam::Message(this,
                      QStringLiteral("Cannot save \"%1\":\n%2").arg(chosen, QString::fromLocal8Bit(reason.c_str())),
                      QStringLiteral("Error"), MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    lastSaved_ = chosen;
}

void TextPreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt already reports the window as visible here, so Relayout does not return early.
    Relayout();  // the font, or the width, may have changed while hidden
}

void TextPreview::hideEvent(QHideEvent *event)
{
    // Closing the window hides it too, so its place is also kept then.
    SaveGeometry();
    QWidget::hideEvent(event);
}

bool TextPreview::eventFilter(QObject *watched, QEvent *event)
{
    // The picture wraps at the width it is shown in.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize && WrapColumns() != wrapColumns_)
        Relayout();
    return QWidget::eventFilter(watched, event);
}

void TextPreview::PlaceBeside(const QWidget *mainWindow)
{
    resize(kPreferredSize);
    // With no window to stand beside, only the size is set and the position is left to the window
    // system.
    if (mainWindow == nullptr || mainWindow->screen() == nullptr)
        return;
    // The frame counts the title bar and borders, and the available area leaves out task bars and
    // docks, so the gap is measured between what is really seen.
    const QRect main = mainWindow->frameGeometry();
    const QRect screen = mainWindow->screen()->availableGeometry();
    const QSize least = minimumSizeHint().expandedTo(QSize(240, 200));
    const int gap = kGapToMainWindow;

    // The room on each side of the main window, in the order tried.
    struct Side {
        QRect room;
        bool vertical;  // above or below: aligned with the main window's left edge
        bool before;    // left or above: the window ends at the room's far edge
    };
    // QRect edges are inclusive. With main.right() = 1000 and a screen ending at 1919, the
    // right-hand room runs from 1009 to 1919, 911 pixels. A main window filling the screen gives
    // rooms of no or negative size, which the test below skips.
    const Side sides[] = {
        {QRect(QPoint(main.right() + 1 + gap, screen.top()), screen.bottomRight()), false, false},
        {QRect(screen.topLeft(), QPoint(main.left() - 1 - gap, screen.bottom())), false, true},
        {QRect(QPoint(screen.left(), main.bottom() + 1 + gap), screen.bottomRight()), true, false},
        {QRect(screen.topLeft(), QPoint(screen.right(), main.top() - 1 - gap)), true, true},
    };
    for (const Side &side : sides) {
        const QRect &room = side.room;
        if (room.width() < least.width() || room.height() < least.height())
            continue;
        const QSize size = kPreferredSize.boundedTo(room.size());
        QPoint at;
        if (side.vertical) {
            // The size was cut to the room, so the upper bound is never below the lower one, as
            // std::clamp requires. In a room from 0 to 1919 a 600 wide window goes no further
            // right than 1320.
            at.setX(std::clamp(main.left(), room.left(), room.right() + 1 - size.width()));
            at.setY(side.before ? room.bottom() + 1 - size.height() : room.top());
        } else {
            // On the left, with main.left() = 1000, the room ends at 991; a 600 wide window then
            // starts at 392 and leaves the 8 pixel gap.
            at.setX(side.before ? room.right() + 1 - size.width() : room.left());
            at.setY(std::clamp(main.top(), room.top(), room.bottom() + 1 - size.height()));
        }
        resize(size);
        move(at);
        return;
    }
    // No room beside it: over the main window's right part, on the screen.
    const QSize size = kPreferredSize.boundedTo(screen.size());
    // The window is centred on the main window's right edge, then pushed back onto the screen: an
    // edge at 1000 and a width of 600 give x = 701.
    move(std::clamp(main.right() + 1 - size.width() / 2, screen.left(), screen.right() + 1 - size.width()),
         std::clamp(main.top(), screen.top(), screen.bottom() + 1 - size.height()));
    resize(size);
}

void TextPreview::SaveGeometry() const
{
    QSettings settings(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(kSettingsApplication));
    settings.setValue(QString::fromLatin1(kGeometryKey), saveGeometry());
}

bool TextPreview::RestoreGeometry()
{
    const QSettings settings(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(kSettingsApplication));
    const QByteArray geometry = settings.value(QString::fromLatin1(kGeometryKey)).toByteArray();
    // False on a first run, or when Qt rejects the stored bytes; ShowBeside then picks a place
    // itself.
    return !geometry.isEmpty() && restoreGeometry(geometry);
}
