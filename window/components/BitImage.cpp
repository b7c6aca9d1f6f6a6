#include "window/components/BitImage.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "window/components/ComponentRegistry.h"
#include "window/components/DibAccess.h"
#include "window/components/MessageSeam.h"


namespace {

// The six methods, shared by both classes: they differ only in the picture,
// the window that owns the message boxes and the caption prefix.
class DibMethods {
public:
    DibMethods(QImage &picture, QWidget *owner, const char *className, const char *defaultCaption)
        : picture_(picture), owner_(owner), className_(className), defaultCaption_(defaultCaption) {}

    void ShowError(const char *text) const
    {
        const int code = errno;  // taken before anything else can touch it
        const char *caption = text != nullptr ? text : defaultCaption_;
        seam::Message(owner_, QString::fromLocal8Bit(std::strerror(code)), QString::fromLocal8Bit(caption),
                      MsgIcon::Information, MsgButtons::Ok);
    }

    unsigned char *GetBits() const
    {
        return picture_.format() == QImage::Format_Mono ? GetMonoBits() : GetDibBits();
    }

    void SetBits(const unsigned char *bits) const
    {
        if (picture_.format() == QImage::Format_Mono && bits != nullptr)
            SetMonoBits(bits);
        else
            SetDibBits(bits);
    }

    // The general path for any picture, through the DIB calls.
    unsigned char *GetDibBits() const
    {
        dib::HeaderBlock block;
        Query(block);  // a failed query leaves the image size 0
        BITMAPINFOHEADER &h = block.header;
        if (h.biSizeImage == 0)
            return nullptr;
        auto *bits = static_cast<unsigned char *>(std::malloc(h.biSizeImage));
        if (bits == nullptr)
            return nullptr;
        const int rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
        if (h.biHeight > 0)
            h.biHeight = -h.biHeight;  // top row first
        if (dib::GetDIBits(picture_, 0, rows, bits, block) == 0)
            Fail("GetBits");
        return bits;
    }

    void SetDibBits(const unsigned char *bits) const
    {
        dib::HeaderBlock block;
        const int rows = Query(block);
        if (!Described(block))
            return;
        if (rows == 0)
            Fail("SetBits - GetDIBits 1");
        BITMAPINFOHEADER &h = block.header;
        if (h.biHeight > 0)
            h.biHeight = -h.biHeight;
        // The read fills the header's colour table with the picture's own, so
        // the caller's indices keep their meaning; its pixels are not used.
        // Small pictures (the thumbnail's 32 bytes) read into the stack.
        unsigned char local[256];
        void *scratch = h.biSizeImage <= sizeof(local) ? local : std::malloc(h.biSizeImage);
        if (scratch == nullptr)
            return;
        const int lines = dib::GetDIBits(picture_, 0, rows, scratch, block);
        if (lines == 0)
            Fail("SetBits - GetDIBits 2");
        const int written = dib::SetDIBits(picture_, 0, lines, bits, block);
        if (scratch != local)
            std::free(scratch);
        if (written == 0)
            Fail("SetBits - SetDIBits");
    }

    tagRGBQUAD *GetPal() const
    {
        dib::HeaderBlock block;
        Query(block);
        const int bitCount = block.header.biBitCount;
        if (!Described(block) || bitCount > 8)
            return nullptr;
        const int n = 1 << bitCount;
        auto *pal = static_cast<tagRGBQUAD *>(std::malloc(sizeof(tagRGBQUAD) * n));
        if (pal == nullptr)
            return nullptr;
        if (dib::GetDIBColorTable(picture_, 0, n, pal) == 0)
            Fail("GetPal - GetDIBColorTable");
        return pal;
    }

    void SetPal(const tagRGBQUAD *pal) const
    {
        dib::HeaderBlock block;
        const int rows = Query(block);
        if (!Described(block))
            return;
        if (rows == 0)
            Fail("SetPal - GetDIBits 1");
        const int bitCount = block.header.biBitCount;
        if (bitCount > 8)
            return;
        if (dib::SetDIBColorTable(picture_, 0, 1 << bitCount, pal) == 0)
            Fail("SetPal - SetDIBColorTable");
    }

    BITMAPINFOHEADER *GetBMIH() const
    {
        dib::HeaderBlock block;
        Query(block);
        auto *copy = new (std::nothrow) BITMAPINFOHEADER;
        if (copy != nullptr)
            std::memcpy(copy, &block.header, sizeof(BITMAPINFOHEADER));
        return copy;
    }

private:
    // A 1-bit picture already holds its rows in the DIB's layout, top row
    // first, and no step of the general path can fail for it: its rows are
    // copied straight, without the header query. This is the thumbnail's path,
    // 256 times a paint.
    unsigned char *GetMonoBits() const
    {
        const QSize size = picture_.size();
        const int rowBytes = dib::RowBytes(size.width(), 1), pixelBytes = (size.width() + 7) / 8;
        // calloc: the padding the picture never wrote reads as zeros.
        auto *bits = static_cast<unsigned char *>(std::calloc(size.height(), rowBytes));
        if (bits == nullptr)
            return nullptr;
        const uchar *from = picture_.constBits();
        const qsizetype stride = picture_.bytesPerLine();
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(bits + static_cast<size_t>(y) * rowBytes, from + stride * y, pixelBytes);
        return bits;
    }

    void SetMonoBits(const unsigned char *bits) const
    {
        const QSize size = picture_.size();
        const int rowBytes = dib::RowBytes(size.width(), 1), pixelBytes = (size.width() + 7) / 8;
        uchar *to = picture_.bits();
        const qsizetype stride = picture_.bytesPerLine();
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(to + stride * y, bits + static_cast<size_t>(y) * rowBytes, pixelBytes);
    }

    // The header query that opens every method: a zeroed header of size 40
    // filled in by a read of no rows. Returns the row count, 0 on failure.
    int Query(dib::HeaderBlock &block) const
    {
        std::memset(&block.header, 0, sizeof(block.header));
        block.header.biSize = sizeof(BITMAPINFOHEADER);
        return dib::GetDIBits(picture_, 0, 0, nullptr, block);
    }

    // A picture the header query cannot describe (no picture at all, or a
    // format with no DIB counterpart such as 8-bit grey) has no rows or
    // colours to exchange: the calls give nothing and report nothing.
    static bool Described(const dib::HeaderBlock &block) { return block.header.biBitCount != 0; }

    void Fail(const char *what) const
    {
        const int code = errno;
        const std::string caption = std::string(className_) + " - " + what;
        errno = code;
        ShowError(caption.c_str());
    }

    QImage &picture_;
    QWidget *owner_;
    const char *className_;
    const char *defaultCaption_;
};

DibMethods Methods(TBitImage &image, QImage &picture)
{
    return DibMethods(picture, &image, "TBitImage", "GetLastError- BitImage");
}

DibMethods Methods(QImage &picture)
{
    return DibMethods(picture, nullptr, "TBitBitmap", "GetLastError- BitBitmap");
}

}  // namespace

// TBitImage

TBitImage::TBitImage(QWidget *owner) : QWidget(owner) { setObjectName(QStringLiteral("BitImage")); }

void TBitImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    if (ratio == std::floor(ratio) || picture_.isNull()) {
        painter.drawImage(0, 0, picture_);  // a blow-up by a whole number is exact
        return;
    }
    // On a fractional screen a blow-up makes the picture's pixels alternately
    // 1 and 2 device pixels wide (at 1.5). Each is drawn the same whole number
    // of device pixels instead, the picture centred in its place, one to one
    // from the device pixel nearest the widget's corner.
    const int perPixel = std::max(1, static_cast<int>(std::floor(ratio)));
    const QImage shown = picture_.scaled(picture_.size() * perPixel);
    const QSizeF room = QSizeF(picture_.size()) * ratio;
    const QPointF corner(std::floor((room.width() - shown.width()) / 2),
                         std::floor((room.height() - shown.height()) / 2));
    const QPointF origin = painter.deviceTransform().map(QPointF(0, 0));
    const QPointF rounded(std::round(origin.x()), std::round(origin.y()));
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(corner + rounded - origin, shown);
}

void TBitImage::ShowError(const char *text) { Methods(*this, picture_).ShowError(text); }
unsigned char *TBitImage::GetBits() { return Methods(*this, picture_).GetBits(); }
tagRGBQUAD *TBitImage::GetPal() { return Methods(*this, picture_).GetPal(); }
BITMAPINFOHEADER *TBitImage::GetBMIH() { return Methods(*this, picture_).GetBMIH(); }

void TBitImage::SetBits(unsigned char *bits)
{
    Methods(*this, picture_).SetBits(bits);
    Refresh();
}

void TBitImage::SetPal(tagRGBQUAD *pal)
{
    Methods(*this, picture_).SetPal(pal);
    Refresh();
}

void TBitImage::Refresh()
{
    // Repaints at once when shown; a hidden image has nothing to show.
    if (isVisible())
        repaint();
}

// TBitBitmap

TBitBitmap::TBitBitmap() = default;

void TBitBitmap::ShowError(const char *text) { Methods(picture_).ShowError(text); }
unsigned char *TBitBitmap::GetBits() { return Methods(picture_).GetBits(); }
void TBitBitmap::SetBits(unsigned char *bits) { Methods(picture_).SetBits(bits); }
tagRGBQUAD *TBitBitmap::GetPal() { return Methods(picture_).GetPal(); }
void TBitBitmap::SetPal(tagRGBQUAD *pal) { Methods(picture_).SetPal(pal); }
BITMAPINFOHEADER *TBitBitmap::GetBMIH() { return Methods(picture_).GetBMIH(); }

namespace Bitimage {

void Register() { RegisterComponents(QStringLiteral("Custom"), {&TBitImage::staticMetaObject}); }

}  // namespace Bitimage
