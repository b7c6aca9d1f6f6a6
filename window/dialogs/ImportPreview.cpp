#include "window/dialogs/ImportPreview.h"

#include <algorithm>

#include <QLabel>
#include <QPixmap>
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
    glyphs_ = new QLabel(this);
    glyphs_->setObjectName(QStringLiteral("PreviewGlyphs"));
    // Room for 256 glyphs whatever the count, so the dialog keeps its size.
    glyphs_->setFixedSize(kColumns * kCell * kScale, 256 / kColumns * kCell * kScale);
    glyphs_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("PreviewNote"));
    note_->setWordWrap(true);
    // The note above the glyphs: it says why OK is off, and must not fall
    // below the fold of a small screen under the room kept for 256 glyphs.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(note_);
    layout->addWidget(glyphs_);
}

void ImportPreview::Show(const rastrel::OptionValues &options)
{
    result_ = rastrel::ReadFont(format_, bytes_.data(), bytes_.size(), options);
    ShowGlyphs();
    QString note;
    if (!result_.ok) {
        note = QString::fromStdString(rastrel::InDialogTerms(result_.error));
    } else {
        for (const std::string &line : result_.notes)
            note += (note.isEmpty() ? QString() : QStringLiteral("; ")) +
                    QString::fromStdString(rastrel::InDialogTerms(line));
    }
    note_->setText(note);
}

// In whole device pixels, as many for each font pixel as fit kScale
// logical ones; nothing when the file cannot be read (the note says why).
void ImportPreview::ShowGlyphs()
{
    if (!result_.ok) {
        glyphs_->clear();
        return;
    }
    const QImage glyphs = Glyphs();
    const qreal ratio = devicePixelRatioF();
    const int factor = std::max(1, static_cast<int>(kScale * ratio));
    QPixmap pixmap =
        QPixmap::fromImage(glyphs.scaled(glyphs.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(ratio);
    glyphs_->setPixmap(pixmap);
}

QImage ImportPreview::Glyphs() const
{
    const int count = result_.font.count;  // shown only for a read that worked
    const int rows = std::max((count + kColumns - 1) / kColumns, 1);
    QImage picture(kColumns * kCell, rows * kCell, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int glyph = 0; glyph < count; ++glyph) {
        const int left = (glyph % kColumns) * kCell, top = (glyph / kColumns) * kCell;
        for (int y = 0; y < 8; ++y) {
            const uint8_t row = result_.font.bytes[static_cast<size_t>(8 * glyph + y)];
            for (int x = 0; x < 8; ++x)
                if (row & (0x80 >> x))
                    picture.setPixel(left + x, top + y, qRgb(0, 0, 0));
        }
    }
    return picture;
}
