/*
 * Shows what an export would produce while its options are being chosen. ShowOptions is the way
 * in: it encodes the font with the given options, then shows the result as a picture if Qt can
 * load it, and otherwise as text or a hex dump, with a note on what is left out. For a format that
 * packs glyphs into bytes it also hands the byte layout to a small 8 x 8 diagram, which finds each
 * pixel's place by running the real glyph encoder.
 */
#include "window/dialogs/ExportPreview.h"

#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

using namespace rastrel;

namespace {

constexpr int kCell = 18;    // one pixel of the picture
constexpr int kMargin = 16;  // room for the byte numbers

// Byte and bit of pixel (row, column): the one bit its ink sets.
void Where(const ByteLayout &layout, int row, int column, int &byte, int &bit)
{
    // A glyph with a single inked pixel is encoded and the output searched for the set bit, so the
    // diagram follows the encoder without repeating its rules. Row 2, column 3 gives glyph[2] =
    // 0x10; if rows are stored in order with the left pixel highest, the answer is byte 2, bit 4.
    // This relies on the encoder leaving one bit set: with none, byte and bit would both end at 8.
    uint8_t glyph[8] = {};
    glyph[row] = static_cast<uint8_t>(0x80 >> column);
    const GlyphBytes bytes = EncodeGlyph(glyph, layout);
    for (byte = 0; byte < 8; ++byte)
        for (bit = 0; bit < 8; ++bit)
            if ((bytes[static_cast<size_t>(byte)] >> bit) & 1)
                return;
}

bool IsText(const std::vector<uint8_t> &bytes)
{
    // A single byte outside these ranges makes the whole output binary. Empty output counts as
    // text and yields an empty view.
    return std::all_of(bytes.begin(), bytes.end(),
                       [](uint8_t b) { return b == '\n' || b == '\t' || b == '\r' || (b >= 32 && b < 127); });
}

// The output as text: lines as written, or a hex dump where it is binary.
QString Start(const std::vector<uint8_t> &bytes, int lines)
{
    QStringList out;
    if (IsText(bytes)) {
        size_t start = 0;
        while (start < bytes.size() && out.size() < lines) {
            // The line runs up to, but not including, its newline. "A\n\nB" gives "A", an empty
            // line and "B"; a newline at the very end adds no further line, because start then
            // equals the size.
            size_t end = start;
            while (end < bytes.size() && bytes[end] != '\n')
                ++end;
            out << QString::fromLatin1(reinterpret_cast<const char *>(bytes.data() + start), static_cast<int>(end - start));
            start = end + 1;
        }
    } else {
        for (size_t at = 0; at < bytes.size() && out.size() < lines; at += 16) {
            // A six-digit hex offset, then up to 16 bytes: the second line starts with 000010. The
            // last line may be shorter.
            QString line = QStringLiteral("%1 ").arg(at, 6, 16, QLatin1Char('0'));
            for (size_t i = at; i < at + 16 && i < bytes.size(); ++i)
                line += QStringLiteral(" %1").arg(bytes[i], 2, 16, QLatin1Char('0'));
            out << line;
        }
    }
    return out.join(QLatin1Char('\n'));
}

}  // namespace

ByteLayoutPicture::ByteLayoutPicture(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ByteLayoutPicture"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);  // the picture has one size
    setToolTip(QStringLiteral("Each pixel's byte (the shaded band, numbered at the edge) and its bit"));
}

void ByteLayoutPicture::SetLayout(const ByteLayout &layout)
{
    layout_ = layout;
    update();
}

// 16 + 8 * 18 + 1 = 161 pixels each way. The extra pixel holds the right and bottom outline of the
// last cells, which drawRect puts one pixel past the cell.
QSize ByteLayoutPicture::sizeHint() const { return {kMargin + 8 * kCell + 1, kMargin + 8 * kCell + 1}; }

void ByteLayoutPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont small = font();
    small.setPixelSize(10);
    painter.setFont(small);
    // Tells whether a byte covers a column or a row, and so whether the numbers go along the top
    // or down the left edge.
    const bool columns = layout_.scan == ScanOrder::Columns || layout_.scan == ScanOrder::ColumnsRtl;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            int byte = 0, bit = 0;
            Where(layout_, row, column, byte, bit);
            const QRect cell(kMargin + column * kCell, kMargin + row * kCell, kCell, kCell);
            // Bands from light to darker in the order the bytes come.
            painter.fillRect(cell, QColor::fromHsv(210, 30 + 20 * byte, 255 - 8 * byte));
            // Red marks the top bit, so the end at which each byte starts stands out.
            painter.setPen(bit == 7 ? Qt::red : Qt::black);
            painter.drawText(cell, Qt::AlignCenter, QString::number(bit));
            painter.setPen(Qt::gray);
            painter.drawRect(cell);
            // The byte's number at the edge its row or column starts from.
            painter.setPen(Qt::black);
            if (columns && row == 0)
                painter.drawText(QRect(cell.left(), 0, kCell, kMargin), Qt::AlignCenter, QString::number(byte));
            if (!columns && column == 0)
                painter.drawText(QRect(0, cell.top(), kMargin, kCell), Qt::AlignCenter, QString::number(byte));
        }
}

ExportPreview::ExportPreview(const FormatDescriptor &format, const Font &font, const std::string &path,
                             QWidget *parent)
    : QWidget(parent), format_(format), font_(font), path_(path)
{
    setObjectName(QStringLiteral("ExportPreview"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    OutputView = new QPlainTextEdit(this);
    OutputView->setObjectName(QStringLiteral("OutputView"));
    OutputView->setReadOnly(true);
    OutputView->setLineWrapMode(QPlainTextEdit::NoWrap);
    OutputView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const QFontMetrics metrics(OutputView->font());
    OutputView->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('0')) * 60,
                               metrics.lineSpacing() * (kLines + 1));
    // The picture stands beside the output, not below it, so that the
    // dialog stays low enough for a screen 720 pixels high.
    auto *outputRow = new QHBoxLayout;
    outputRow->addWidget(OutputView, 1);
    // A sheet larger than the room scrolls rather than shrinks, so each of
    // its pixels stays whole.
    PictureArea = new QScrollArea(this);
    PictureArea->setObjectName(QStringLiteral("PictureArea"));
    // The same minimum as the text view it takes turns with; ShowPicture also works out its
    // enlargement from this size.
    PictureArea->setMinimumSize(OutputView->minimumSize());
    PictureArea->setAlignment(Qt::AlignCenter);
    PictureView = new QLabel;
    PictureView->setObjectName(QStringLiteral("PictureView"));
    PictureView->setToolTip(QStringLiteral("The picture as it is written"));
    // The scroll area takes ownership of the label, which is why it was made without a parent.
    PictureArea->setWidget(PictureView);
    PictureArea->hide();
    outputRow->addWidget(PictureArea, 1);
    auto *pictureColumn = new QVBoxLayout;
    LayoutPicture = new ByteLayoutPicture(this);
    LayoutCaption = new QLabel(this);
    LayoutCaption->setObjectName(QStringLiteral("LayoutCaption"));
    LayoutCaption->setWordWrap(true);
    // A fixed width makes a long caption wrap under the diagram instead of widening the column.
    LayoutCaption->setFixedWidth(LayoutPicture->sizeHint().width());
    LayoutCaption->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    pictureColumn->addWidget(LayoutPicture);
    pictureColumn->addWidget(LayoutCaption, 1);
    outputRow->addLayout(pictureColumn);
    layout->addLayout(outputRow);
    LeftOutNote = new QLabel(this);
    LeftOutNote->setObjectName(QStringLiteral("LeftOutNote"));
    LeftOutNote->setWordWrap(true);
    layout->addWidget(LeftOutNote);
}

void ExportPreview::ShowOptions(const OptionValues &chosen)
{
    // With a path the options are first adapted to that file name. Everything below must use this
    // result, not `chosen`, or the notes and the diagram could disagree with the output.
    const OptionValues options = path_.empty() ? chosen : ForFileName(format_, path_, chosen);
    const WriteResult written = WriteFont(format_, font_, options);
    writes_ = written.ok;
    // A picture the program writes (a sheet) is shown as a picture.
    QImage picture;
    // If Qt cannot load the bytes, the picture stays null and the hex dump is shown instead. Text
    // is never tried, as Qt can read some text formats, such as XPM, as pictures.
    if (written.ok && !IsText(written.bytes))
        picture.loadFromData(written.bytes.data(), static_cast<int>(written.bytes.size()));
    ShowPicture(picture);
    OutputView->setPlainText(written.ok ? Start(written.bytes, kLines)
                                        : QString::fromStdString(InDialogTerms(written.error)));
    // Lines of output stay as written; a reason is read whole.
    OutputView->setLineWrapMode(written.ok ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    // What the file will not hold: codes asked for past the font's, a table.
    std::vector<std::string> leftOut = written.ok ? written.notes : std::vector<std::string>();
    // Asked even when writing failed; an empty answer adds nothing to the note.
    if (std::string table = WhatIsLeftOut(format_, font_, options); !table.empty())
        leftOut.push_back(std::move(table));
    QStringList sentences;
    for (const std::string &line : leftOut) {
        const QString text = QString::fromStdString(InDialogTerms(line));
        sentences << text.left(1).toUpper() + text.mid(1) + QLatin1Char('.');
    }
    LeftOutNote->setText(sentences.join(QLatin1Char(' ')));
    LeftOutNote->setVisible(!sentences.isEmpty());
    // There are two ways to have no diagram: the format has no layout function, or the function
    // returns nothing for these options. Defaults are filled in first, so it also sees options
    // that were not chosen.
    const std::optional<ByteLayout> packed =
        format_.layout != nullptr ? format_.layout(WithDefaults(format_, OptionSide::Write, options)) : std::nullopt;
    LayoutPicture->setVisible(packed.has_value());
    LayoutCaption->setVisible(packed.has_value());
    if (!packed)
        return;
    LayoutPicture->SetLayout(*packed);
    LayoutCaption->setText(QString::fromStdString(DescribeLayout(*packed)));
}

// In whole device pixels, enlarged by the largest whole factor the room takes.
void ExportPreview::ShowPicture(const QImage &picture)
{
    const bool shown = !picture.isNull();
    // Just one of the two views is visible at a time, and they share the same place in the row.
    PictureArea->setVisible(shown);
    OutputView->setVisible(!shown);
    if (!shown)
        return;
    const qreal ratio = devicePixelRatioF();
    // Room in device pixels, taken from the minimum size, which does not depend on the layout
    // having run.
    const QSize room = PictureArea->minimumSize() * ratio;
    // Integer division rounds down, so the enlarged picture fits both ways: a room of 480 x 300
    // and a picture of 128 x 64 give min(3, 4) = 3, hence 384 x 192. A picture larger than the
    // room gets 0 here, which is raised to 1, and the area scrolls. The early return for a null
    // picture keeps the divisors from being zero.
    const int factor = std::max(1, std::min(room.width() / picture.width(), room.height() / picture.height()));
    QPixmap pixmap = QPixmap::fromImage(
        picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // Makes one pixmap pixel one device pixel; without it, a scale of 2 would show the picture at
    // twice the size reckoned above.
    pixmap.setDevicePixelRatio(ratio);
    PictureView->setPixmap(pixmap);
    // The scroll area does not resize its widget by default, so the label must take the new
    // pixmap's size itself or it would keep the previous one.
    PictureView->adjustSize();
}
