// TextPreview, the text preview window: any text set in the font being edited, redrawn on every change.

#include "window/dialogs/TextPreview.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDataStream>
#include <QSignalBlocker>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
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
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <new>
#include <optional>

#include "core/FontDocument.h"
#include "core/FontFile.h"
#include "core/TextPicture.h"
#include "window/components/FormHelpers.h"
#include "window/components/MessageSeam.h"
#include "window/components/WindowPlacement.h"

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

// How many device pixels show one font pixel of a picture drawn at `scale`:
// the scale at the screen's ratio, down to a whole number, at least 1. On a
// screen of 1.5 device pixels a pixel, a blow-up of the picture would give
// font pixels alternately 1 and 2 device pixels wide.
int DevicePixelsPerFontPixel(int32_t scale, qreal ratio)
{
    return std::max(1, static_cast<int>(std::floor(scale * ratio + 1e-6)));
}

bool WholeRatio(qreal ratio) { return ratio == std::floor(ratio); }

QPointF Rounded(QPointF p) { return QPointF(std::round(p.x()), std::round(p.y())); }

// The text box takes only plain text from the clipboard or a drop, and asks
// for it once. Qt's own insert asks the owner of the clipboard for several
// formats in turn; when that owner does not answer (a program stopped or
// still closing), the text box of Qt 6.4 crashes after the wait.
// The most characters the text box holds: far more than the picture's rows
// show, and few enough that a paste of megabytes cannot exhaust memory in
// the text box's layout.
constexpr qsizetype kMaxPreviewCharacters = qsizetype{1} << 18;

class PreviewTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

    // Told how many characters of a paste were left out.
    std::function<void(qsizetype left, qsizetype given)> pasteCut;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override { return source != nullptr; }
    void insertFromMimeData(const QMimeData *source) override
    {
        QString text = source != nullptr ? source->text() : QString();
        if (text.isEmpty())
            return;
        const QTextCursor cursor = textCursor();
        // The document counts the end of its last block as a character.
        const qsizetype held = document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
        qsizetype room = std::max<qsizetype>(0, kMaxPreviewCharacters - held);
        if (text.size() > room) {
            // Never half a character: a pair of UTF-16 units stays whole.
            if (room > 0 && text[room - 1].isHighSurrogate())
                --room;
            const qsizetype given = text.toUcs4().size();
            text.truncate(room);
            if (pasteCut)
                pasteCut(given - text.toUcs4().size(), given);
        }
        if (!text.isEmpty())
            textCursor().insertText(text);
    }
};

}  // namespace

// The picture: the 1-bit image, shown with every font pixel the same whole
// number of device pixels, and clicks.
class PreviewPicture : public QWidget {
public:
    explicit PreviewPicture(QWidget *parent) : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);  // Ctrl+C copies the picture once it has the focus
        setContextMenuPolicy(Qt::ActionsContextMenu);
    }

    QImage &Image() { return image_; }
    const QImage &Image() const { return image_; }
    std::function<void(QPoint)> pressed;  // with the point in picture pixels

    // The image now holds a picture of `scale` pixels a font pixel: the
    // widget takes the size it is shown at.
    void Shown(int32_t scale)
    {
        scale_ = scale;
        const qreal ratio = devicePixelRatioF();
        if (WholeRatio(ratio)) {
            setFixedSize(image_.size());
        } else {
            const QSize device = DeviceSize();
            setFixedSize(static_cast<int>(std::ceil(device.width() / ratio)),
                         static_cast<int>(std::ceil(device.height() / ratio)));
        }
        update();
    }

    // Whole font columns that fit in `width` pixels of this widget's screen.
    int32_t ColumnsIn(int width, int32_t scale) const
    {
        const qreal ratio = devicePixelRatioF();
        if (WholeRatio(ratio))
            return width / (8 * scale);
        return static_cast<int32_t>(width * ratio) / (8 * DevicePixelsPerFontPixel(scale, ratio));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const qreal ratio = devicePixelRatioF();
        if (WholeRatio(ratio))
            PaintPictureSize(event->rect());
        else
            PaintDeviceSize(event->rect(), ratio);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && pressed)
            pressed(PicturePoint(ExactMousePosition(*this, *event)));
    }

private:
    QSize DeviceSize() const
    {
        const int perFontPixel = DevicePixelsPerFontPixel(scale_, devicePixelRatioF());
        return {image_.width() / scale_ * perFontPixel, image_.height() / scale_ * perFontPixel};
    }

    // The device pixel of the widget's corner, where the window's backing
    // store starts, may fall between two: painting and clicks round it alike.
    QPointF DeviceOrigin() const { return QPointF(mapTo(window(), QPoint(0, 0))) * devicePixelRatioF(); }

    QPoint PicturePoint(QPointF position) const
    {
        const qreal ratio = devicePixelRatioF();
        if (WholeRatio(ratio))
            return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
        const QPointF origin = DeviceOrigin();
        const QPointF device = position * ratio + origin - Rounded(origin);
        const int perFontPixel = DevicePixelsPerFontPixel(scale_, ratio);
        return {static_cast<int>(std::floor(device.x())) * scale_ / perFontPixel,
                static_cast<int>(std::floor(device.y())) * scale_ / perFontPixel};
    }

    // On a screen of whole device pixels a pixel: only the part asked for is
    // turned into screen pixels, by a byte table, and Qt's blow-up is exact.
    // The picture may be far larger than the window, and Qt's own conversion
    // of a 1-bit image costs several times a plain copy.
    void PaintPictureSize(const QRect &asked)
    {
        const QRect area = asked & image_.rect();
        if (area.isEmpty())
            return;
        const QRgb colours[2] = {image_.color(0), image_.color(1)};
        if (colours[0] != tableColours_[0] || colours[1] != tableColours_[1]) {
            for (int value = 0; value < 256; ++value)
                for (int bit = 0; bit < 8; ++bit)
                    byteTable_[value][bit] = colours[(value >> (7 - bit)) & 1];
            tableColours_[0] = colours[0];
            tableColours_[1] = colours[1];
        }
        QImage screen(area.size(), QImage::Format_RGB32);
        const int left = area.left(), right = area.right() + 1;
        const int firstWhole = (left + 7) / 8, endWhole = right / 8;  // bytes wholly inside
        for (int y = 0; y < area.height(); ++y) {
            const uchar *bits = image_.constScanLine(area.top() + y);
            QRgb *out = reinterpret_cast<QRgb *>(screen.scanLine(y)) - left;
            auto single = [&](int x) { out[x] = colours[(bits[x >> 3] >> (7 - (x & 7))) & 1]; };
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

    // On a fractional screen: the device pixels asked for, each font pixel
    // the same whole number of them, drawn one to one.
    void PaintDeviceSize(const QRect &asked, qreal ratio)
    {
        const QSize device = DeviceSize();
        const QRect area = QRect(QPoint(static_cast<int>(std::floor(asked.left() * ratio)) - 1,
                                        static_cast<int>(std::floor(asked.top() * ratio)) - 1),
                                 QPoint(static_cast<int>(std::ceil((asked.right() + 1) * ratio)),
                                        static_cast<int>(std::ceil((asked.bottom() + 1) * ratio)))) &
                           QRect(QPoint(0, 0), device);
        if (area.isEmpty())
            return;
        const int perFontPixel = DevicePixelsPerFontPixel(scale_, ratio);
        const QRgb colours[2] = {image_.color(0), image_.color(1)};
        QImage screen(area.size(), QImage::Format_RGB32);
        for (int y = 0; y < area.height(); ++y) {
            const uchar *bits = image_.constScanLine((area.top() + y) * scale_ / perFontPixel);
            auto *out = reinterpret_cast<QRgb *>(screen.scanLine(y));
            for (int x = 0; x < area.width(); ++x) {
                const int px = (area.left() + x) * scale_ / perFontPixel;
                out[x] = colours[(bits[px >> 3] >> (7 - (px & 7))) & 1];
            }
        }
        QPainter painter(this);
        const QPointF origin = painter.deviceTransform().map(QPointF(0, 0));
        painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        painter.drawImage(QPointF(area.topLeft()) + Rounded(origin) - origin, screen);
    }

    QImage image_;
    int32_t scale_ = 1;  // picture pixels a font pixel
    QRgb byteTable_[256][8] = {};  // the 8 screen pixels of each picture byte
    QRgb tableColours_[2] = {0, 0};  // the colours the table was built for (never both 0)
};

TextPreview::TextPreview(const FontDocument &doc, QWidget *parent) : QWidget(parent, Qt::Tool), doc_(doc)
{
    setObjectName(QStringLiteral("TextPreview"));
    setWindowTitle(tr("Text preview"));
    BuildControls();
    TextEdited();
}

TextPreview::~TextPreview()
{
    if (isVisible())
        SaveGeometry();
}

void TextPreview::BuildControls()
{
    auto *textEdit = new PreviewTextEdit(QString::fromUtf8(kDefaultText));
    textEdit->pasteCut = [this](qsizetype left, qsizetype given) {
        seam::Message(this,
                      (left == 1 ? QStringLiteral("%1 of the %2 characters pasted was left out: a paste fills the "
                                                  "preview up to %3.")
                                 : QStringLiteral("%1 of the %2 characters pasted were left out: a paste fills the "
                                                  "preview up to %3."))
                          .arg(left)
                          .arg(given)
                          .arg(kMaxPreviewCharacters),
                      QStringLiteral("Information"), MsgIcon::Information, MsgButtons::Ok);
    };
    textEdit_ = textEdit;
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
    scroll_->setWidget(picture_);
    scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll_->viewport()->installEventFilter(this);

    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("PreviewSplitter"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(top);
    splitter->addWidget(scroll_);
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
    connect(inverse_, &QCheckBox::toggled, this, [this] {
        ApplyColours();
        picture_->update();
    });
    connect(save, &QPushButton::clicked, this, &TextPreview::SavePicture);
    connect(saveItem, &QAction::triggered, this, &TextPreview::SavePicture);
    connect(copy, &QAction::triggered, this, &TextPreview::CopyPicture);
    picture_->pressed = [this](QPoint at) {  // in picture pixels
        const int32_t glyph = CellAt(grid_, Scale(), at.x(), at.y());
        if (glyph >= 0 && glyph < doc_.ChrCount)
            emit glyphPicked(glyph);
    };
}

const QImage &TextPreview::Picture() const { return picture_->Image(); }

int32_t TextPreview::Scale() const { return scale_->value(); }

CodePage TextPreview::Page() const
{
    const int index = page_->currentIndex() - (tableOffered_ ? 1 : 0);
    if (index == -1)
        return CodePage::FontTable;
    return index >= 0 && index < static_cast<int>(std::size(kPages)) ? kPages[index] : CodePage::Pc437;
}

// A font with a Unicode table of its own offers it first, and takes it on
// coming in; without one, the choice goes.
void TextPreview::OfferFontTable()
{
    const bool hasTable = !doc_.Unicode.empty();
    if (hasTable == tableOffered_)
        return;
    const QSignalBlocker quiet(page_);
    tableOffered_ = hasTable;
    if (hasTable) {
        page_->insertItem(0, tr("The font's own table"));
        page_->setCurrentIndex(0);
    } else {
        page_->removeItem(0);
    }
}

void TextPreview::ShowBeside(const QWidget *mainWindow)
{
    if (!placed_) {
        placed_ = true;
        if (!RestoreGeometry(mainWindow))
            PlaceBeside(mainWindow);
    }
    show();
    raise();
    activateWindow();
}

void TextPreview::FontChanged()
{
    if (isVisible())
        Relayout();
    // A hidden window is brought up to date when it is shown.
}

void TextPreview::TextEdited()
{
    try {
        const QList<uint> codes = textEdit_->toPlainText().toUcs4();
        text_.assign(codes.begin(), codes.end());
        Relayout();
    } catch (const std::bad_alloc &) {
        // What the memory at hand cannot hold is not drawn, and said.
        text_.clear();
        text_.shrink_to_fit();
        grid_ = {};
        cutNote_->setText(tr("The text is too long for the memory at hand; the picture shows none of it."));
        cutNote_->setVisible(true);
        Redraw();
    }
}

int32_t TextPreview::WrapColumns() const
{
    return std::max(1, picture_->ColumnsIn(scroll_->viewport()->width(), Scale()));
}

void TextPreview::Relayout()
{
    if (!isVisible())
        return;
    wrapColumns_ = WrapColumns();
    const int32_t scale = Scale();
    // One row of cells at the widest, as the image stores it (rows padded to 4 bytes).
    const qsizetype rowOfCells = qsizetype{8} * scale * ((qsizetype{wrapColumns_} * scale + 3) / 4 * 4);
    const auto maxRows = static_cast<int32_t>(std::clamp<qsizetype>(kMaxPictureBytes / rowOfCells, 1, 1 << 20));
    OfferFontTable();
    grid_ = LayOutText(text_, doc_.ChrCount, Page(), wrapColumns_, maxRows, &doc_.Unicode);
    page_->setEnabled(doc_.ChrCount == 256 || tableOffered_);
    cutNote_->setText(tr("Only the first %1 rows of the text fit in the picture.").arg(grid_.rows));
    cutNote_->setVisible(grid_.cut);
    Redraw();
}

void TextPreview::Redraw()
{
    const int32_t scale = Scale();
    const QSize size(PictureWidth(grid_, scale), PictureHeight(grid_, scale));
    QImage &image = picture_->Image();
    if (image.size() != size) {
        image = QImage(size, QImage::Format_Mono);
        if (image.isNull()) {
            // Out of memory, or past what an image can hold: say so rather
            // than draw into nothing.
            picture_->Shown(scale);
            cutNote_->setText(tr("The picture of %1 \u00D7 %2 pixels is too large to show.")
                                  .arg(size.width())
                                  .arg(size.height()));
            cutNote_->show();
            return;
        }
        image.fill(0);
        ApplyColours();
    }
    DrawTextPicture(grid_, doc_.FontBuf.data(), doc_.ChrCount, scale, image.bits(), image.bytesPerLine());
    picture_->Shown(scale);
}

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
    // The dialog opens where the last picture went, offering its name; the
    // path is kept as the system's bytes, whatever the folder is called.
    request.initialPath = lastSaved_.isEmpty() ? QByteArrayLiteral("preview.png") : lastSaved_;
    request.initialName = QFile::decodeName(request.initialPath);
    const QByteArray chosen = seam::SaveFileName(this, request);
    if (chosen.isEmpty())
        return;
    const std::string path = chosen.toStdString();
    if (FileExists(path) && !seam::AskYesNo(this, QStringLiteral("File already exists. Overwrite?"),
                                             QStringLiteral("Warning"), MsgIcon::Question))
        return;

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    std::string reason;
    bool written = false;
    if (Picture().isNull() || !Picture().save(&buffer, "PNG"))
        reason = tr("The picture cannot be encoded as PNG.").toStdString();
    else
        written = WriteFileAtomically(path.c_str(), reinterpret_cast<const uint8_t *>(png.constData()),
                                      static_cast<size_t>(png.size()), &reason);
    if (!written) {
        seam::Message(this,
                      QStringLiteral("Cannot save \"%1\":\n%2")
                          .arg(QFile::decodeName(chosen), QString::fromLocal8Bit(reason.c_str())),
                      QStringLiteral("Error"), MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    lastSaved_ = chosen;
}

void TextPreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Relayout();  // the font, or the width, may have changed while hidden
}

void TextPreview::hideEvent(QHideEvent *event)
{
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
    if (mainWindow == nullptr || mainWindow->screen() == nullptr)
        return;
    // Sizes here are of frames: this window will get a frame like the main
    // window's, and the whole of it must be on the screen.
    const QRect main = mainWindow->frameGeometry();
    const QMargins margins = FrameMarginsOf(main, mainWindow->geometry());
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QSize least = minimumSizeHint().expandedTo(QSize(240, 200));
    const QRect placed =
        ::PlaceBeside(main, ShownArea(mainWindow), kPreferredSize + frame, least + frame, kGapToMainWindow);
    resize(placed.size() - frame);
    move(placed.topLeft());  // a window's position is its frame's
}

void TextPreview::SaveGeometry() const
{
    QSettings settings(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(kSettingsApplication));
    settings.setValue(QString::fromLatin1(kGeometryKey), saveGeometry());
}

namespace {

// The frame a saved place holds, from the head of QWidget::saveGeometry's
// form: a magic number, a version, then the frame's rectangle. Nothing for
// what is not such a place.
std::optional<QRect> SavedFrame(const QByteArray &saved)
{
    QDataStream in(saved);
    in.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0, minor = 0;
    QRect frame;
    in >> magic >> major >> minor >> frame;
    if (in.status() != QDataStream::Ok || magic != 0x1D9D0CB || major < 1)
        return std::nullopt;
    return frame;
}

}  // namespace

bool TextPreview::RestoreGeometry(const QWidget *mainWindow)
{
    const QSettings settings(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(kSettingsApplication));
    const QByteArray saved = settings.value(QString::fromLatin1(kGeometryKey)).toByteArray();
    // The settings file may be damaged or made by hand, and Qt takes a saved
    // size of billions nearly as it comes (a picture of gigabytes): the place
    // is kept only as far as a screen shows it. It is judged before Qt
    // restores it, as Qt pulls a place on no screen to a screen's edge.
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QSize least = minimumSizeHint().expandedTo(minimumSize());
    const std::optional<QRect> frame = SavedFrame(saved);
    if (!frame || FitOnScreens(*frame, QMargins(), least, screens).isNull() || !restoreGeometry(saved))
        return false;
    QMargins margins;
    if (mainWindow != nullptr)
        margins = FrameMarginsOf(mainWindow->frameGeometry(), mainWindow->geometry());
    const QRect fitted = FitOnScreens(geometry(), margins, least, screens);
    if (fitted.isNull()) {
        setWindowState(Qt::WindowNoState);  // a saved full screen goes with the place
        return false;
    }
    if (fitted != geometry())
        setGeometry(fitted);
    return true;
}
