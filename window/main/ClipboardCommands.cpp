// TForm1 handlers: Cut, Copy and Paste, through the document's one-glyph
// clipboard and the system clipboard. On the system clipboard glyphs are the
// program's own type (codes, bytes, characters: another running editor takes
// them whole), a picture (a paint program takes it: 8 x 8 cells, 16 to a
// row, black ink on white) and hex rows as text.

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>

#include "core/GlyphClip.h"
#include "core/GlyphTransforms.h"
#include "window/components/MessageSeam.h"
#include "window/main/EditHistory.h"
#include "window/main/MainWindow.h"

using namespace rastrel;

namespace {

const QString kGlyphType = QStringLiteral("application/x-rastrel-glyphs");
constexpr int kPictureColumns = 16;

QImage PictureOf(const GlyphClip &clip)
{
    const int count = static_cast<int>(clip.glyphs.size());
    const int columns = std::min(count, kPictureColumns);
    const int rows = (count + kPictureColumns - 1) / kPictureColumns;
    QImage picture(8 * columns, 8 * rows, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int i = 0; i < count; ++i)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (clip.glyphs[static_cast<size_t>(i)].bytes[static_cast<size_t>(y)] & (0x80 >> x))
                    picture.setPixel(8 * (i % kPictureColumns) + x, 8 * (i / kPictureColumns) + y, qRgb(0, 0, 0));
    return picture;
}

// A picture from anywhere as glyph cells, 8 x 8 pixels each, row by row; a
// pixel is ink when it is dark and not transparent. Only the cells a font
// could take are read, however large the picture.
bool ClipOfPicture(const QImage &picture, GlyphClip &clip, QString &problem)
{
    const int columns = picture.width() / 8, rows = picture.height() / 8;
    if (columns == 0 || rows == 0) {
        problem = QStringLiteral("The picture on the clipboard is %1 x %2 pixels, smaller than one glyph (8 x 8).")
                      .arg(picture.width())
                      .arg(picture.height());
        return false;
    }
    const int64_t cells = std::min<int64_t>(int64_t(columns) * rows, int64_t(kMaxClipGlyphs));
    for (int64_t i = 0; i < cells; ++i) {
        ClipGlyph glyph;
        const int left = 8 * static_cast<int>(i % columns), top = 8 * static_cast<int>(i / columns);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const QRgb pixel = picture.pixel(left + x, top + y);
                if (qAlpha(pixel) >= 128 && qGray(pixel) < 128)
                    glyph.bytes[static_cast<size_t>(y)] |= static_cast<uint8_t>(0x80 >> x);
            }
        glyph.code = static_cast<int32_t>(i);
        clip.glyphs.push_back(glyph);
    }
    return true;
}

// What the system clipboard holds as glyphs: true with them; false with a
// problem to show, or with none when it holds nothing of the kind.
bool SystemClip(GlyphClip &clip, QString &problem)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr)
        return false;
    // Asked once: every question to a clipboard owner that does not answer
    // (a program stopped or closing) waits Qt's five seconds, and
    // hasFormat or hasImage ask again for each type they look for.
    const QStringList types = data->formats();
    if (types.contains(kGlyphType)) {
        // Judged where Qt put it: a damaged clipboard may hold any amount.
        const QByteArray payload = data->data(kGlyphType);
        std::string error;
        if (DecodeClip(std::string_view(payload.constData(), static_cast<size_t>(payload.size())), clip, error))
            return true;
        problem = QStringLiteral("Cannot paste: %1.").arg(QString::fromStdString(error));
        return false;
    }
    const bool picture = std::any_of(types.begin(), types.end(),
                                     [](const QString &type) {
                                         return type.startsWith(QLatin1String("image/")) ||
                                                type == QLatin1String("application/x-qt-image");  // set in this process
                                     });
    if (picture) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (image.isNull()) {
            problem = QStringLiteral("Cannot paste: the picture on the clipboard cannot be read (it is damaged, "
                                     "or too large to hold).");
            return false;
        }
        return ClipOfPicture(image, clip, problem);
    }
    return false;
}

}  // namespace

void TForm1::PutOnClipboard(GlyphRange range)
{
    // The window's own mark, told apart from any other editor's; a random
    // number rather than an address, which other programs may read.
    if (clipOrigin_.empty())
        clipOrigin_ = std::to_string(QCoreApplication::applicationPid()) + '/' +
                      std::to_string(QRandomGenerator::global()->generate64());
    GlyphClip clip = ClipOf(doc_, range);
    clip.origin = lastClipId_ = clipOrigin_ + '/' + std::to_string(++clipCount_);
    auto *data = new QMimeData;
    data->setData(kGlyphType, QByteArray::fromStdString(EncodeClip(clip)));
    data->setImageData(PictureOf(clip));
    data->setText(QString::fromStdString(ClipHexRows(clip)));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TForm1::CuttoclipboardCtrlX1Click()
{
    const GlyphRange range = Selected(doc_);
    PutOnClipboard(range);
    if (range.Count() == 1) {
        Edit(tr("Cut char"), StepScope::Glyph, [this] {
            CutChr(doc_);
            return true;
        });
        return;
    }
    Edit(tr("Cut"), StepScope::Glyph, [this, range] {
        TransformRange(doc_, ClearGlyph, range);
        return true;
    });
}

void TForm1::CopytoclipboardCtrlC1Click()
{
    const GlyphRange range = Selected(doc_);
    if (range.Count() == 1)
        CopyChr(doc_);
    PutOnClipboard(range);
}

void TForm1::PastefromclipboardCtrlP1Click()
{
    GlyphClip clip;
    QString problem;
    const bool fromSystem = SystemClip(clip, problem);
    if (!problem.isEmpty()) {
        seam::Message(this, problem, QStringLiteral("Error"), MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    // Nothing from elsewhere, or this window's own one glyph: the one-glyph
    // clipboard. A picture, or a clip that names no origin, is never ours.
    if (!fromSystem || (!clip.origin.empty() && clip.origin == lastClipId_ && clip.glyphs.size() == 1)) {
        Edit(tr("Paste char"), StepScope::Glyph, [this] {
            PasteChr(doc_);
            return true;
        });
        return;
    }
    const size_t room = static_cast<size_t>(doc_.ChrCount - doc_.CurChr);
    const size_t taken = std::min(room, clip.glyphs.size());
    Edit(clip.glyphs.size() == 1 ? tr("Paste char") : tr("Paste"), StepScope::Glyph, [&] {
        for (size_t i = 0; i < taken; ++i)
            std::copy(clip.glyphs[i].bytes.begin(), clip.glyphs[i].bytes.end(),
                      Glyph(doc_, doc_.CurChr + static_cast<int32_t>(i)));
        // What came in is selected, ready for a transform.
        doc_.SelFirst = doc_.CurChr;
        doc_.SelLast = doc_.CurChr + static_cast<int32_t>(taken) - 1;
        return true;
    });
    if (taken < clip.glyphs.size())
        seam::Message(this,
                      (clip.glyphs.size() - taken == 1
                           ? QStringLiteral("%1 of the %2 glyphs on the clipboard would lie past the end of the font; "
                                            "it was left out.")
                           : QStringLiteral("%1 of the %2 glyphs on the clipboard would lie past the end of the "
                                            "font; they were left out."))
                          .arg(clip.glyphs.size() - taken)
                          .arg(clip.glyphs.size()),
                      QStringLiteral("Information"), MsgIcon::Information, MsgButtons::Ok);
}
