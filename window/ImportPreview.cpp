/*
 * Reads the held file bytes anew for each set of options and shows the resulting glyphs, with the
 * reader's error or notes below them. Show stores the result, builds an unscaled picture from it,
 * sets the note and schedules a repaint. paintEvent only enlarges that picture, so no glyphs
 * appear until Show has run.
 */
#include "window/ImportPreview.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kColumns = 16;
constexpr int kCell = 9;   // 8 pixels of glyph and one of paper
constexpr int kScale = 2;  // the preview's pixels per font pixel

}  // namespace

ImportPreview::ImportPreview(const rastrel::FormatDescriptor &format, std::vector<uint8_t> bytes, QWidget *parent)
    : QWidget(parent), format_(format), bytes_(std::move(bytes))
{
    setObjectName(QStringLiteral("ImportPreview"));
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("PreviewNote"));
    note_->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    // Without margins the spacing starts at the widget's top left corner, where paintEvent puts
    // the picture.
    layout->setContentsMargins(0, 0, 0, 0);
    // Room for 256 glyphs whatever the count, so the dialog keeps its size.
    layout->addSpacing(256 / kColumns * kCell * kScale);
    layout->addWidget(note_);
    layout->addStretch(1);
}

QSize ImportPreview::sizeHint() const
{
    // The width is the picture's, 16 * 9 * 2 = 288; the layout supplies the height.
    return {kColumns * kCell * kScale, QWidget::sizeHint().height()};
}

void ImportPreview::Show(const rastrel::OptionValues &options)
{
    result_ = rastrel::ReadFont(format_, bytes_.data(), bytes_.size(), options);
    DrawGlyphs();
    QString note;
    if (!result_.ok) {
        note = QString::fromStdString(result_.error);
    } else {
        for (const std::string &line : result_.notes)
            note += (note.isEmpty() ? QString() : QStringLiteral("; ")) + QString::fromStdString(line);
    }
    note_->setText(note);
    update();
    emit shown();
}

void ImportPreview::DrawGlyphs()
{
    const int count = result_.ok ? result_.font.count : 0;
    // Rounds up, so 96 glyphs take 6 rows. A failed read counts 0 glyphs and still gets one blank
    // row below, as a QImage of height 0 would be null.
    const int rows = (count + kColumns - 1) / kColumns;
    picture_ = QImage(kColumns * kCell, std::max(rows, 1) * kCell, QImage::Format_RGB32);
    picture_.fill(Qt::white);
    for (int glyph = 0; glyph < count; ++glyph) {
        const int left = (glyph % kColumns) * kCell, top = (glyph / kColumns) * kCell;
        for (int y = 0; y < 8; ++y) {
            const uint8_t row = result_.font.bytes[static_cast<size_t>(8 * glyph + y)];
            // Bit 7 is the leftmost pixel; the ninth column and row of a cell stay white.
            for (int x = 0; x < 8; ++x)
                if (row & (0x80 >> x))
                    picture_.setPixel(left + x, top + y, qRgb(0, 0, 0));
        }
    }
}

void ImportPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!picture_.isNull())
        painter.drawImage(QRect(0, 0, picture_.width() * kScale, picture_.height() * kScale), picture_);
}
